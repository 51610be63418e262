#include "audit/invoices/detail_line.h"

#include <charconv>

#include "audit/error_list.h"

namespace audit {

namespace {

using namespace common::invoice;
using namespace rules::invoice_code;

enum Column : uint8_t {
    Format,
    RegistrationNo,
    Serial,
    Period,
    Field1,
    Field2,
    Field3,
    Amount,
    LevyType,
    Tax,
    DeductionCode,
    SpecialRate,
    SummaryMark,
    CustomsMode,
    Position,
    OtherInvoice,
    kColumnCount
};

struct ColumnForm {
    qsizetype width;
    /// The first character is kept for the mark, so that marked and unmarked values line up.
    bool aligned;
};

// clang-format off
constexpr std::array<ColumnForm, kColumnCount> kColumnForms = {
    {{8, false}, {14, true}, {12, false}, {8, true}, {14, true}, {13, true}, {16, true}, {17, true},
     {8, true}, {15, true}, {7, true}, {8, true}, {8, true}, {8, true}, {8, false}, {10, false}}};
// clang-format on

/// What a column shows: a view of the record, or of what `Cells` keeps, behind the mark it may have.
struct Cell {
    char16_t mark = 0;  ///< '*' or '!'.
    QStringView text;

    qsizetype Size() const { return text.size() + (mark != 0 ? 1 : 0); }
    /// Also when the field's own text begins with one.
    bool StartsWithMark() const {
        return mark != 0 || (!text.isEmpty() && (text.front() == u'*' || text.front() == u'!'));
    }
    QString ToString() const { return mark != 0 ? QChar(mark) + text.toString() : text.toString(); }
};

/// Room for the digits of a line number, and its sign.
constexpr size_t kLineNumberLength = std::numeric_limits<int>::digits10 + 2;

/// The cells of a line, and the text of those that the record does not hold as they are shown. Its cells
/// point into it, so it stays where it was made.
struct Cells {
    Cells() = default;
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;

    std::array<Cell, kColumnCount> cells;
    std::array<char16_t, kLineNumberLength> lineNumber{};
    QString kept;

    Cell& operator[](size_t column) { return cells[column]; }
    const Cell& operator[](size_t column) const { return cells[column]; }
};

/// The columns that each code marks.
const QMultiHash<int64_t, Column>& MarkedColumns() {
    // clang-format off
    static const QMultiHash<int64_t, Column> kColumns = {
        {kFormat, Format},
        {kRegistrationNo, RegistrationNo},
        {kSerialNo, Serial},
        {kPeriod, Period},
        {kBuyer, Field1}, {kRangeEnd, Field1}, {kBuyerNotInBusiness, Field1}, {kBuyerZeros, Field1},
        {kRangeEndNotDigits, Field1}, {kBuyerNotDigits, Field1},
        {kSeller, Field2}, {kSummaryCount, Field2}, {kAverageTax, Field2}, {kSellerNotInBusiness, Field2},
        {kSummaryCountAndCustomsNo, Field2}, {kCustomsSummaryCount, Field2}, {kSellerNotDigits, Field2},
        {kTrack, Field3}, {kInvoiceNo, Field3}, {kOtherVoucher, Field3}, {kCustomsNo, Field3},
        {kVoucherMissing, Field3}, {kSummaryCountAndCustomsNo, Field3}, {kCustomsNoLength, Field3},
        {kVoucherDoubleByte, Field3}, {kCarrierNo, Field3}, {kInvoiceOrCarrier, Field3},
        {kDuplicatePurchase, Field3}, {kInvoiceNoNotDigits, Field3},
        {kTaxBase, Amount}, {kUnusedWithAmount, Amount}, {kAmountNotDigits, Amount},
        {kLevyType, LevyType}, {kCustomsLevyType, LevyType},
        {kTax, Tax}, {kTaxOfLevyType, Tax}, {kAverageTax, Tax}, {kTaxNotAllowed, Tax}, {kTaxOffByOne, Tax},
        {kTaxOffByTen, Tax}, {kUnusedWithAmount, Tax}, {kTaxNotDigits, Tax}, {kTaxMissing, Tax},
        {kDeductionCode, DeductionCode},
        {kSpecialRate, SpecialRate},
        {kSummaryMark, SummaryMark}, {kSummaryMarkNotAllowed, SummaryMark},
        {kCustomsMode, CustomsMode},
    };
    // clang-format on
    return kColumns;
}

/// `MarkFieldText` on a cell.
void MarkCell(Cell& cell, bool blocking) {
    const char16_t mark = FindingMark(blocking);
    if (cell.mark == 0 && cell.text.startsWith(u'*')) {
        cell = {.mark = mark, .text = cell.text.sliced(1)};
    } else if (cell.mark == u'*' || (cell.mark == 0 && !cell.text.startsWith(u'!'))) {
        cell.mark = mark;
    }
}

void FillCells(Cells& cells, const InvoiceLine& line, int lineNumber, const QString& otherInvoice) {
    const int format = line.Format();
    const bool customs = rules::IsCustomsFormat(format);
    const bool counted = line.IsSummary() && (format == 22 || (format >= 25 && format <= 27));
    std::array<char, kLineNumberLength> digits{};
    const char* const digitsEnd = std::to_chars(digits.begin(), digits.end(), lineNumber).ptr;
    std::copy(digits.cbegin(), digitsEnd, cells.lineNumber.begin());
    const std::array<QStringView, kColumnCount> texts = {
        line[FORMAT_CD],
        line[VAT_LOSN_X9],
        line[SERIAL_NO_N7],
        line[DATA_YYMM_X5],
        line[P_FIELD1],
        customs || counted ? line[P_FIELD2].first(InvoiceLine::kCountLength) : line[P_FIELD2],
        customs ? line.CustomsNo() : line[P_FIELD3],
        line[SALE_AMT_N12],
        line[LEVY_TP],
        line[BUSI_TAX_N10],
        line[CREDIT_DED_CD],
        line[SP_TAX_RATE],
        line[SUMY_MK],
        line[PCTS_MODE],
        QStringView(cells.lineNumber.data(), digitsEnd - digits.data()),
        otherInvoice};
    std::ranges::transform(texts, cells.cells.begin(), [](QStringView text) { return Cell{.text = text}; });
}

void MarkInvoiceField(int64_t code, const InvoiceLine& line, Cells& cells) {
    const bool blocking = IsBlocking(code, line);
    if (code == kSummaryRest || code == kSummaryCountAndRest) {
        // The two halves of the field are shown apart.
        Cell rest = {.text = line[P_FIELD2].sliced(InvoiceLine::kCountLength)};
        MarkCell(rest, blocking);
        if (code == kSummaryCountAndRest) {
            MarkCell(cells[Field2], blocking);
        }
        cells.kept = " " + cells[Field2].ToString() + " " + rest.ToString();
        cells[Field2] = {.text = cells.kept};
        return;
    }
    if (code == kSummaryCount) {
        // A mark is no blank, and stays.
        Cell& count = cells[Field2];
        count.text = count.mark != 0 ? common::TrimRight(count.text) : common::Trim(count.text);
    }
    for (auto [column, end] = MarkedColumns().equal_range(code); column != end; ++column) {
        MarkCell(cells[*column], blocking);
    }
}

/// On a listed record, the BAN of any other business than the audited one is pointed out, too.
void MarkForeignBan(const InvoiceLine& line, const rules::TBanRec& business, Cells& cells) {
    const bool paysForBranches = business.TOHEAD_MK == u"Y" && business.PAID_MK == u"1";
    if (paysForBranches || line.OwnBan() == business.BAN) {
        return;
    }
    const int format = line.Format();
    if (rules::IsSalesFormat(format)) {
        MarkCell(cells[Field2], false);
    } else if (rules::IsPurchaseFormat(format) && !rules::IsCustomsFormat(format)) {
        MarkCell(cells[Field1], false);
    }
}

/// Each cell takes its width, or its length when longer. A blank goes before an aligned cell without a mark;
/// what it pushes past the cell's room is cut off.
qsizetype LineLength(const Cells& cells) {
    qsizetype length = 2;
    for (size_t column = 0; column < kColumnCount; ++column) {
        length += std::max(kColumnForms[column].width, cells[column].Size());
    }
    return length;
}

/// Writes the cells into the line's `LineLength` characters from `out` on, which are blank.
void WriteLine(const Cells& cells, char16_t* out) {
    out += 2;
    for (size_t column = 0; column < kColumnCount; ++column) {
        const Cell& cell = cells[column];
        const ColumnForm& form = kColumnForms[column];
        char16_t* const end = out + std::max(form.width, cell.Size());
        if (form.aligned && !cell.StartsWithMark()) {
            ++out;
        }
        if (cell.mark != 0 && out < end) {
            *out++ = cell.mark;
        }
        std::copy_n(cell.text.utf16(), std::min<qsizetype>(cell.text.size(), end - out), out);
        out = end;
    }
}

/// ASCII, as nearly every line is, is its own UTF-8.
void AppendUtf8(QByteArray& bytes, std::span<const char16_t> text) {
    char16_t units = 0;
    for (const char16_t unit : text) {
        units |= unit;
    }
    if (units >= 0x80) {
        bytes.append(QStringView(text.data(), std::ssize(text)).toUtf8());
        return;
    }
    const qsizetype start = bytes.size();
    bytes.resize(start + std::ssize(text));
    std::ranges::transform(text, bytes.data() + start, [](char16_t unit) { return static_cast<char>(unit); });
}

}  // namespace

void AppendErrorListLine(QByteArray& lines, const InvoiceLine& line, int lineNumber,
                         const RecordFindings& findings, const rules::TBanRec& business) {
    Cells cells;
    FillCells(cells, line, lineNumber, findings.otherInvoice);
    MarkForeignBan(line, business, cells);
    for (const int64_t code : findings.codes) {
        MarkInvoiceField(code, line, cells);
    }
    constexpr qsizetype kUsualLength = 192;
    QVarLengthArray<char16_t, kUsualLength> text(LineLength(cells));
    std::ranges::fill(text, u' ');
    WriteLine(cells, text.data());
    AppendUtf8(lines, text);
    lines.append("\r\n");
}

}  // namespace audit
