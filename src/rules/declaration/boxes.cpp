/*
 * Turns static tables of box numbers, columns, widths and wording into the box lists of the forms,
 * and converts between DATA_TP texts and form kinds. MakeBoxes picks the rows of kBoxRows that
 * belong to a form, and MakeBox completes each with the caption and formula that the form words in
 * its own way. AllBoxes and BoxesOf build their lists once, on the first call, and hand out
 * references, so FindBox can return a pointer that stays valid while the program runs.
 * Columns::Sum stands apart and does the signed additions that the column rules are written in.
 */
#include "rules/declaration/boxes.h"

#include <algorithm>
#include <map>

namespace rules {
namespace {

// Sets of forms.
constexpr unsigned k401 = 1U << static_cast<int>(FormKind::Form401);
// Each form is the bit at the position of its FormKind value: k401 is 2, k403 is 8 and k404 is 16.
// A row applies to a form when `forms & form` is not zero, so kGeneral, 2 | 8 = 10, matches 401
// and 403 but not 404.
constexpr unsigned k403 = 1U << static_cast<int>(FormKind::Form403);
constexpr unsigned k404 = 1U << static_cast<int>(FormKind::Form404);
constexpr unsigned kGeneral = k401 | k403;
constexpr unsigned kSpecial = k403 | k404;
constexpr unsigned kAll = k401 | k403 | k404;

// Row captions.
constexpr auto kTriplicate = "三聯式發票、電子計算機發票";
constexpr auto kRegister = "收銀機發票(三聯式)及電子發票";
constexpr auto kDuplicate = "二聯式發票、收銀機發票(二聯式)";
constexpr auto kNoInvoice = "免用發票";
constexpr auto kReturns = "減:退回及折讓";
constexpr auto kTotal = "合計";
constexpr auto kInvoiceCopy = "統一發票扣抵聯(包括一般稅額計算之電子計算機發票扣抵聯)";
constexpr auto kRegisterCopy = "三聯式收銀機發票扣抵聯及一般稅額計算之電子發票";
constexpr auto kOtherVoucher = "載有稅額之其他憑證(包括二聯式收銀機發票)";
constexpr auto kCustomsVoucher = "海關代徵營業稅繳納證扣抵聯";
constexpr auto kPurchaseReturns = "減:退出、折讓及海關退還溢繳稅款";
constexpr auto kAllPurchases = "進項總金額(包括不得扣抵憑證及普通收據)";
constexpr auto kBanking = "銀行業、保險業經營銀行、保險本業收入 5%";
constexpr auto kOtherFinance403 = "銀行業、保險業及信託投資業經營前項以外專屬金融本業收入 2%";
constexpr auto kOtherFinance404 = "其他專屬本業收入(不含銀行業、保險業經營銀行、保險本業收入) 2%";
constexpr auto kForeignFinance = "第11條各業專屬本業勞務(不含銀行業、保險業經營銀行、保險本業收入) 2%";
constexpr auto kForeignOther = "其他(含銀行業、保險業經營銀行、保險本業收入) 5%";
constexpr auto kForeignServices = "購買國外勞務";
constexpr auto kBondedSales = "保稅區營業人按進口報關程序銷售貨物至我國境內課稅區之免開立統一發票銷售額";

// Headings.
constexpr auto kSales = "銷售額";
constexpr auto kTax = "稅額";
constexpr auto kZeroRated = "零稅率銷售額";
constexpr auto kExempt = "免稅銷售額";
constexpr auto kPayment = "給付金額";
constexpr auto kExpenseAmount = "進貨及費用金額";
constexpr auto kExpenseTax = "進貨及費用稅額";
constexpr auto kAssetAmount = "固定資產金額";
constexpr auto kAssetTax = "固定資產稅額";

// Heading and line come last and have defaults, so a row may stop after its caption, as box 27
// does. A row with a line number but no heading must still give "" in between, as box 25 does.
struct BoxRow {
    int number;
    const char* column;
    unsigned forms;
    int width;
    const char* caption;
    const char* heading = "";
    int line = 0;
};

// The rows must stay in ascending order, because MakeBoxes keeps their order and its callers are
// promised sorted lists. Numbers must be unique, since FindBox stops at the first match, and below
// Columns::kCount, since LoadColumns uses them as indexes. The column checks find the amount of a
// tax box at the number just before it, so such pairs must stay adjacent: 28 and 29, 78 and 79.
// Box 117 is missing on purpose: LoadColumns computes it from 48 and 49.
constexpr BoxRow kBoxRows[] = {
    {1, "VEV3_TXL_S_AMT", kGeneral, 12, kTriplicate, kSales},
    {2, "VEV3_TXL_TAX", kGeneral, 10, kTriplicate, kTax},
    {4, "VEV3_XMP_S_AMT", k403, 12, kTriplicate, kExempt},
    {5, "CV3_TXL_S_AMT", kGeneral, 12, kRegister, kSales},
    {6, "CV3_TXL_TAX", kGeneral, 10, kRegister, kTax},
    {7, "NO_CS_Z_TAX_S_AMT", kGeneral, 12, "非經海關出口應附證明文件者", kZeroRated},
    {8, "CV3_XMP_S_AMT", k403, 12, kRegister, kExempt},
    {9, "VCV2_TXL_S_AMT", kGeneral, 12, kDuplicate, kSales},
    {10, "VCV2_TXL_TAX", kGeneral, 10, kDuplicate, kTax},
    {12, "VCV2_XMP_S_AMT", k403, 12, kDuplicate, kExempt},
    {13, "N_NV_TXL_S_AMT", kGeneral, 12, kNoInvoice, kSales},
    {14, "N_NV_TXL_TAX", kGeneral, 10, kNoInvoice, kTax},
    {15, "CS_Z_TAX_S_AMT", kGeneral, 12, "經海關出口免附證明文件者", kZeroRated},
    {16, "N_NV_XMP_S_AMT", k403, 12, kNoInvoice, kExempt},
    {17, "RTN_TXL_S_AMT", kGeneral, 12, kReturns, kSales},
    {18, "RTN_TXL_TAX", kGeneral, 10, kReturns, kTax},
    {19, "RTN_ZTX_S_AMT", kGeneral, 12, kReturns, kZeroRated},
    {20, "RTN_XMP_S_AMT", k403, 12, kReturns, kExempt},
    {21, "TXL_S_AMT_TOT", kGeneral, 12, kTotal, kSales, 1},
    {22, "TXL_TAX_TOT", kGeneral, 10, kTotal, kTax, 2},
    {23, "ZTX_S_AMT_TOT", kGeneral, 12, kTotal, kZeroRated, 3},
    {24, "XMP_S_AMT_TOT", k403, 12, kTotal, kExempt, 4},
    {25, "SALE_AMT_TOTAL", kGeneral, 12, "銷售額總計", "", 7},
    {26, "SALE_LND_AMT", k403, 12, "土地", "", 8},
    {27, "SALE_OTH_FA_S12", kGeneral, 12, "固定資產"},
    {28, "INVO_PE_AMT", kGeneral, 12, kInvoiceCopy, kExpenseAmount},
    {29, "INVO_PE_TAX", kGeneral, 10, kInvoiceCopy, kExpenseTax},
    {30, "INVO_FA_AMT", kGeneral, 12, kInvoiceCopy, kAssetAmount},
    {31, "INVO_FA_TAX", kGeneral, 10, kInvoiceCopy, kAssetTax},
    {32, "CV3_PE_AMT", kGeneral, 12, kRegisterCopy, kExpenseAmount},
    {33, "CV3_PE_TAX", kGeneral, 10, kRegisterCopy, kExpenseTax},
    {34, "CV3_FA_AMT", kGeneral, 12, kRegisterCopy, kAssetAmount},
    {35, "CV3_FA_TAX", kGeneral, 10, kRegisterCopy, kAssetTax},
    {36, "OTH_PE_AMT", kGeneral, 12, kOtherVoucher, kExpenseAmount},
    {37, "OTH_PE_TAX", kGeneral, 10, kOtherVoucher, kExpenseTax},
    {38, "OTH_FA_AMT", kGeneral, 12, kOtherVoucher, kAssetAmount},
    {39, "OTH_FA_TAX", kGeneral, 10, kOtherVoucher, kAssetTax},
    {40, "RTN_PE_AMT", kGeneral, 12, kPurchaseReturns, kExpenseAmount},
    {41, "RTN_PE_TAX", kGeneral, 10, kPurchaseReturns, kExpenseTax},
    {42, "RTN_FA_AMT", kGeneral, 12, kPurchaseReturns, kAssetAmount},
    {43, "RTN_FA_TAX", kGeneral, 10, kPurchaseReturns, kAssetTax},
    {44, "PE_AMT_TOT", kGeneral, 12, kTotal, kExpenseAmount},
    {45, "PE_TAX_TOT", kGeneral, 10, kTotal, kExpenseTax, 9},
    {46, "FA_AMT_TOT", kGeneral, 12, kTotal, kAssetAmount},
    {47, "FA_TAX_TOT", kGeneral, 10, kTotal, kAssetTax, 10},
    {48, "PE_PRS_T_AMT", kGeneral, 12, kAllPurchases, kExpenseAmount},
    {49, "FA_PRS_T_AMT", kGeneral, 12, kAllPurchases, kAssetAmount},
    {50, "NO_CREDIT_RATE", k403, 3, "不得扣抵比率", "", 11},
    {51, "PT_CRD_PURCHS", k403, 10, "得扣抵之進項稅額", "", 12},
    {52, "SP_ED_P_25_S_AMT", kSpecial, 12, "特種飲食業 25%", kSales},
    {53, "SP_ED_P_25_TAX", kSpecial, 10, "特種飲食業 25%", kTax},
    {54, "SP_ED_P_15_S_AMT", kSpecial, 12, "特種飲食業 15%", kSales},
    {55, "SP_ED_P_15_TAX", kSpecial, 10, "特種飲食業 15%", kTax},
    {56, "FIP_INVO_S_AMT", kSpecial, 12, kOtherFinance403, kSales},
    {57, "FIP_INVO_TAX", kSpecial, 10, kOtherFinance403, kTax},
    {58, "FIP_NISP_S_AMT", k404, 12, "非專屬本業收入 5%", kSales},
    {59, "FIP_NISP_TAX", k404, 10, "非專屬本業收入 5%", kTax},
    {60, "REINS_RVNU_S_AMT", kSpecial, 12, "再保收入 1%", kSales},
    {61, "REINS_RVNU_TAX", kSpecial, 10, "再保收入 1%", kTax},
    {62, "EXEMP_RVNU_S_AMT", kSpecial, 12, "免稅收入", kSales},
    {63, "SP_RTN_S_AMT", kSpecial, 12, kReturns, kSales},
    {64, "SP_RTN_S_TAX", kSpecial, 10, kReturns, kTax},
    {65, "SP_S_AMT_TOT", kSpecial, 12, kTotal, kSales, 5},
    {66, "SP_TAX_TOT", kSpecial, 10, kTotal, kTax, 6},
    {67, "FRN_INS_RVNU_AMT", k404, 12, "外國保險業再保費收入 1%", kPayment},
    {68, "FRN_INS_RVNU_TAX", k404, 10, "外國保險業再保費收入 1%", kTax},
    {69, "FRN_ELEVEN_INDUS_AMT", k404, 12, kForeignFinance, kPayment},
    {70, "FRN_ELEVEN_INDUS_TAX", k404, 10, kForeignFinance, kTax},
    {71, "FRN_OTH_AMT", k404, 12, kForeignOther, kPayment},
    {72, "FRN_OTH_TAX", k404, 10, kForeignOther, kTax},
    {73, "IM_EXE", kGeneral, 12, "進口免稅貨物"},
    {74, "IM_SERV_PRS_AMT", kAll, 12, kForeignServices, kPayment, 13},
    {75, "IM_SERV_PRS_TAX", k403, 10, kForeignServices, "營業稅額", 14},
    {76, "IM_SRV_PYBL_TAX", kSpecial, 10, kForeignServices, "應納稅額", 18},
    {78, "CS_COLL_PE_AMT", kGeneral, 12, kCustomsVoucher, kExpenseAmount},
    {79, "CS_COLL_PE_TAX", kGeneral, 10, kCustomsVoucher, kExpenseTax},
    {80, "CS_COLL_FA_AMT", kGeneral, 12, kCustomsVoucher, kAssetAmount},
    {81, "CS_COLL_FA_TAX", kGeneral, 10, kCustomsVoucher, kAssetTax},
    {84, "SP_BK_5_AMT", kSpecial, 12, kBanking, kSales},
    {85, "SP_BK_5_TAX", kSpecial, 10, kBanking, kTax},
    {101, "TXL_TAX_TOT1", kGeneral, 10, "1.本期(月)銷項稅額合計"},
    {103, "PYBL_SERV_TAX1", k403, 10, "3.購買國外勞務應納稅額"},
    {104, "SP_TAX_TOT1", k403, 10, "4.特種稅額計算之應納稅額"},
    {105, "SUPLE_TAX_S10", k403, 10, "5.中途歇業年底調整補徵應繳稅額(詳附表)"},
    {106, "TOT_S10", k403, 10, "6.小計(1+3+4+5)"},
    {107, "PT_CRD_PURCHS_TOT", kGeneral, 10, "7.得扣抵進項稅額合計"},
    {108, "LP_ACU_DTN_CREDIT", kGeneral, 10, "8.上期(月)累積留抵稅額"},
    {109, "SH_REF", k403, 10, "9.中途歇業或年底調整應退稅額(詳附表)"},
    {110, "TOT1_S10", kGeneral, 10, "10.小計(7+8)"},
    {111, "FLG_TAX_S10", kAll, 10, "11.本期(月)應實繳稅額(1-10)"},
    {112, "DTN_CREDIT_TAX_S10", kGeneral, 10, "12.本期(月)申報留抵稅額(10-1)"},
    {113, "REF_LIMIT_TOT", kGeneral, 10, "13.得退稅限額合計"},
    {114, "ZSP_SH_REF", kGeneral, 10, "14.本期(月)應退稅額"},
    {115, "ZSP_ACU_DTN_CREDIT", kGeneral, 10, "15.本期(月)累積留抵稅額(12-14)"},
    {116, "NO_USE_INV_AMT", kGeneral, 12, kBondedSales},
};

/// Where a form words a box differently from the table above.
struct CaptionRow {
    int number;
    unsigned forms;
    const char* caption;
};

// Only the caption is replaced; column, width and heading still come from kBoxRows. Box 111 keeps
// the table's wording on form 401 and has one row each for 403 and 404. If two rows matched the
// same box and form, the later one would win.
constexpr CaptionRow kCaptionRows[] = {
    {27, k403, "其他固定資產"},
    {56, k404, kOtherFinance404},
    {57, k404, kOtherFinance404},
    {74, k404, kTotal},
    {76, k404, kTotal},
    {110, k403, "10.小計(7+8+9)"},
    {111, k403, "11.本期(月)應實繳稅額(6-10)"},
    {111, k404, "本期應實繳稅額(6)+(18)"},
    {112, k403, "12.本期(月)申報留抵稅額(10-6)"},
};

// `number` is the box that carries the hint, and `group` the boxes to highlight. The group has no
// signs: box 21 lists 17 as a plain number although the formula subtracts it, so a group cannot be
// passed to Columns::Sum as its terms.
struct FormulaRow {
    int number;
    unsigned forms;
    const char* hint;
    std::vector<int> group;
};

// The rows hold vectors, so they are built on the first call instead of being constexpr like the
// other tables. They only inform the user: ColumnChecker has its rules in code and does not read
// them, so a changed formula must be changed in both places. Each pair of box and form has at most
// one row.
const std::vector<FormulaRow>& FormulaRows() {
    static const std::vector<FormulaRow> rows = {
        {21, kGeneral, "公式:21=1+5+9+13-17", {21, 1, 5, 9, 13, 17}},
        {22, kGeneral, "公式:22=2+6+10+14-18", {22, 2, 6, 10, 14, 18}},
        {23, k401, "公式:23=7+15-19", {23, 7, 15, 19}},
        {23, k403, "公式:23=7+15-19 ", {23, 7, 15, 19}},
        {24, k403, "公式:24=4+8+12+16-20 ", {24, 4, 8, 12, 16, 20}},
        {25, k401, "公式:25=21+23 -> (7)=(1)+(3)", {25, 21, 23}},
        {25, k403, "公式:25=21+23+24+65 ", {25, 21, 23, 24, 65}},
        {44, kGeneral, "公式:44=28+32+36+78-40", {44, 28, 32, 36, 78, 40}},
        {45, kGeneral, "公式:45=29+33+37+79-41 ", {45, 29, 33, 37, 79, 41}},
        {46, kGeneral, "公式:46=30+34+38+80-42", {46, 30, 34, 38, 80, 42}},
        {47, kGeneral, "公式:47=31+35+39+81-43 ", {47, 31, 35, 39, 81, 43}},
        {48, k401, "公式:48>=44 ", {}},
        {48, k403, "公式:48>=44 ", {48, 44}},
        {49, kGeneral, "公式:49>=46 ", {49, 46}},
        {50, k403, "50.=(24.+65.-26.)/(25.-26.)", {50, 24, 65, 26, 25}},
        {51, k403, "51.= ( 45.+47. ) * ( 1-50. )", {51, 45, 47, 50}},
        {65, kSpecial, "公式:65=52+54+56+58+60+62-63 ", {65, 52, 54, 56, 58, 60, 62, 63}},
        {66, k403, "公式:66=53+55+57+59+61-64 ", {66, 53, 55, 57, 59, 61, 64}},
        {66, k404, "公式 : 66=53+55+57+59+61-64", {66, 53, 55, 57, 59, 61, 64}},
        {74, k404, "", {67, 69, 71, 74}},
        {76, k403, "公式:76=75*50<->(15)=(14)*(11)", {76, 75, 50}},
        {76, k404, "", {68, 70, 72, 76}},
        {101, kGeneral, "公式:101=22", {101, 22}},
        {103, k403, "公式:103=76 ", {103, 76}},
        {104, k403, "公式:104=66 ", {104, 66}},
        {106, k403, "公式:106=101+103+104+105", {106, 101, 103, 104, 105}},
        {107, k401, "公式:107=45+47", {107, 45, 47}},
        {107, k403, "公式:107=51 ", {107, 51}},
        {110, k401, "公式:110=107+108", {110, 107, 108}},
        {110, k403, "公式:110=107+108+109 ", {110, 107, 108, 109}},
        {111, k401, "公式:111=101-110 且不為負值", {111, 110, 101}},
        {111, k403, "公式:111=106-110", {111, 106}},
        {111, k404, "", {111, 76, 66}},
        {112,
         k401,
         "當112為零時，113，114，115應均為零，當112不為零時，公式:112=110-101且不為負值",
         {112, 110, 101}},
        {112, k403, "當112為零時，113，114，115應均為零，當112不為零時，公式:112=110-106", {112, 110}},
        {113, kGeneral, "公式:113=23*5%+47 ", {113, 23, 47}},
        {114,
         kGeneral,
         "稅額欄:112 欄<113 欄時，114 欄應<=112 欄，112欄>113 欄時，114 欄應<=113 欄",
         {112, 113, 114}},
        {115, kGeneral, "公式:115=112-114", {112, 114, 115}},
    };
    return rows;
}

constexpr int kShortEntryLength = 10;
// These boxes are 12 wide in the declaration file but accept only 10 typed characters. This holds
// on whichever form they appear, so box 74 is shortened on all three.
constexpr std::array kShortEntryBoxes = {67, 69, 71, 73, 74};
// These boxes refuse a minus sign on forms 401 and 403. Form 404 has no such limit, so its box 111
// may be negative.
constexpr std::array kUnsignedGeneralBoxes = {50, 105, 108, 111, 112, 113, 114, 115};

/// The box as the form `form` has it; 0 asks for what all forms share.
Box MakeBox(const BoxRow& row, unsigned form) {
    Box box;
    box.number = row.number;
    box.column = row.column;
    box.caption = row.caption;
    box.heading = row.heading;
    box.line = row.line;
    box.width = row.width;
    box.entryLength = std::ranges::count(kShortEntryBoxes, row.number) > 0 ? kShortEntryLength : row.width;
    // The form 0 of AllBoxes is not k404, so that list follows the stricter rule of the general
    // forms.
    box.mayBeNegative = form == k404 || std::ranges::count(kUnsignedGeneralBoxes, row.number) == 0;
    // With form 0 no row can match, here or in the formula loop below. The boxes of AllBoxes
    // therefore keep the table's captions and have empty hints and groups.
    for (const CaptionRow& other : kCaptionRows) {
        if (other.number == row.number && (other.forms & form) != 0) {
            box.caption = other.caption;
        }
    }
    for (const FormulaRow& formula : FormulaRows()) {
        if (formula.number == row.number && (formula.forms & form) != 0) {
            box.hint = formula.hint;
            box.formulaGroup = formula.group;
        }
    }
    return box;
}

// Form 0 takes every row. Otherwise a row is taken when its set contains the form: box 4, which is
// k403 only, is left out for k401.
std::vector<Box> MakeBoxes(unsigned form) {
    std::vector<Box> boxes;
    for (const BoxRow& row : kBoxRows) {
        if (form == 0 || (row.forms & form) != 0) {
            boxes.push_back(MakeBox(row, form));
        }
    }
    return boxes;
}

}  // namespace

// Compares with the texts that DataTpOf produces, so both directions share one mapping. Spaces
// around the text are ignored: " 3 " gives Form403. An empty text, "2" or "403" gives Other.
FormKind FormKindOf(QStringView DATA_TP) {
    for (const FormKind kind : {FormKind::Form401, FormKind::Form403, FormKind::Form404}) {
        if (DATA_TP.trimmed() == DataTpOf(kind)) {
            return kind;
        }
    }
    return FormKind::Other;
}

// The text is the numeric value of the enumerator, so renumbering FormKind would change what is
// read and written as DATA_TP.
QString DataTpOf(FormKind kind) {
    return kind == FormKind::Other ? QString() : QString::number(static_cast<int>(kind));
}

// Form403 has the DATA_TP "3", which gives "403".
QString GetDeclFormName(FormKind kind) {
    return kind == FormKind::Other ? QString() : "40" + DataTpOf(kind);
}

// The sign belongs to the box number, not to its amount: with 100 in box 7 and 30 in box 19, {7,
// -19} gives 70. An empty list gives 0. A number beyond the last column throws std::out_of_range
// from the subscript operator.
int64_t Columns::Sum(const std::vector<int>& terms) const {
    int64_t sum = 0;
    for (const int term : terms) {
        sum += term < 0 ? -(*this)[-term] : (*this)[term];
    }
    return sum;
}

// The box is stored under 116 but printed as 82, a number that no row of kBoxRows uses, so the two
// cannot be confused on paper. Use `number` for lookups and indexes, and this only for display.
int Box::PrintedNumber() const {
    constexpr int kBondedSalesOnPaper = 82;
    return number == kBondedSalesBox ? kBondedSalesOnPaper : number;
}

const std::vector<Box>& AllBoxes() {
    static const std::vector<Box> boxes = MakeBoxes(0);
    return boxes;
}

// Other has an empty entry so that `at` finds every FormKind and callers need no special case. A
// new form needs its own entry here, or `at` throws. All the lists are built together on the first
// call, whichever form is asked for.
const std::vector<Box>& BoxesOf(FormKind kind) {
    static const std::map<FormKind, std::vector<Box>> forms = {
        {FormKind::Other, {}},
        {FormKind::Form401, MakeBoxes(k401)},
        {FormKind::Form403, MakeBoxes(k403)},
        {FormKind::Form404, MakeBoxes(k404)},
    };
    return forms.at(kind);
}

// Null is a normal answer that callers must expect: box 24 is missing on form 401, and Other has
// no boxes at all. The pointer leads into the static list, so the caller must not delete it.
const Box* FindBox(FormKind kind, int number) {
    const std::vector<Box>& boxes = BoxesOf(kind);
    const auto found = std::ranges::find(boxes, number, &Box::number);
    return found == boxes.end() ? nullptr : &*found;
}

}  // namespace rules
