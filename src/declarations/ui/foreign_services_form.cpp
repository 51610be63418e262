/*
 * Lays out the entry grid for the tax on foreign services and keeps its two totals in step with
 * the cells they are summed from. The constructor works in a fixed order: headings, cells, the
 * handlers on those cells, and last Open(), when all of them are in place. ScheduleForm does the
 * rest of the screen's work and asks FormulasToSave for the relations between the cells, which are
 * also checked when the user finishes the round of cells.
 */
#include "declarations/ui/foreign_services_form.h"

#include "declarations/foreign_services.h"
#include "declarations/ui/direct_printing.h"

namespace declarations {
namespace {

constexpr int kHeadingRows = 2;
// One grid row for each tax rate. The same number is the row span of the caption and of the cells
// that hold one value for all rates, so a line added to kForeignServiceLines stretches them too.
constexpr int kRateRows = kForeignServiceLines.size();
constexpr int kPaymentLength = 12;
constexpr int kTaxLength = 10;

}  // namespace

TFrmQAVWS134B::TFrmQAVWS134B(ScheduleOwner owner)
    : ScheduleForm(std::move(owner),
                   {.title = kForeignServicesTitle,
                    .help = {"403D2", "403申報書說明檔"},
                    .saved = "存檔成功!",
                    .deleteWarning = "[進項稅額分攤名細] 資料會一並刪除!\r"
                                     "若只要刪除附表二之資料，請用清除鍵清除畫面資料後，以修改方式存檔!",
                    .closeQuestion = "是否確認離開？\r資料尚未存檔請先按新增或修改鍵存檔後再離開!"}) {
    AddHeadings();
    AddAmounts();
    // AddAmounts must have run, because KeepSum hangs its handlers on cells that exist.
    KeepSum(kPaymentsCell, PaymentParts());
    KeepSum(kTaxPayableCell, TaxPayableParts());

    // The cells are one group, which is left by going on from its last cell to its first.
    Cell(kForeignServiceLines.back().sharedTax).OnExit = [this] {
        // Focus on the first cell means the user has gone once round the group. Leaving the last
        // cell for any other place asks nothing.
        if (HasFocusIn({kPaymentsCell})) {
            AskToCorrect(FormulasToSave());
        }
    };
    Panel().AddShortCut(Qt::Key_F6, [this] { PrintForeignServices(Owner().business.BAN); });
    Open();
}

void TFrmQAVWS134B::AddHeadings() {
    RuledGrid& grid = Grid();
    grid.SetWidths({0, 0, 1, 1, 1, 1, 1, 1, 1});
    grid.AddHeading({0, 0, kHeadingRows}, "項目");
    grid.AddHeading({0, 1, kHeadingRows}, "稅率")->setWordWrap(false);
    grid.AddHeading({0, 2, 1, 4}, "購買國外勞務給付額");
    grid.AddHeading({0, 6, 1, 3}, "應納營業稅稅額");
    int column = 2;
    for (const char* heading : {"合計\n(1)=(2)+(3)+(4)", "供免稅營業用\n(2)", "供共同使用\n(3)",
                                "供課稅營業用\n(4)", "合計\n(5)=(6)+(7)", "供免稅營業用\n(6)＝(2)×稅率",
                                "供共同使用\n(7)=(3)x不得扣抵\n稅額比例x稅率"}) {
        grid.AddHeading({1, column++}, heading);
    }
    grid.AddCaption({kHeadingRows, 0, kRateRows}, "購買\n國外\n勞務");
    int row = kHeadingRows;
    for (const ForeignServiceLine& line : kForeignServiceLines) {
        // The rate is looked up by the line's code, so the headings show the same rates that
        // FormulasToSave calculates with.
        grid.AddHeading({row++, 1}, QString("%1%").arg(database::dmQAV().taxRates.at(line.rateCode)));
    }
}

// The helpers share column and letter by reference, so the order of the calls at the end decides
// both where a cell stands and which letter it bears. With three rates the exempt amounts get a to
// c, the shared amounts d to f, the exempt taxes g to i and the shared taxes j to l, the letters
// that the notes of the printed schedule use.
void TFrmQAVWS134B::AddAmounts() {
    int column = 2;
    char letter = 'a';
    const auto addSingle = [&](const char* name, int length, const QString& label, const QString& mark) {
        AddCell({kHeadingRows, column++, kRateRows}, {.name = name, .label = label, .maxLength = length},
                mark);
    };
    const auto addPerRate = [&](const char* ForeignServiceLine::*name, int length) {
        int row = kHeadingRows;
        for (const ForeignServiceLine& line : kForeignServiceLines) {
            const QString mark(QChar::fromLatin1(letter++));
            AddCell({row++, column}, {.name = line.*name, .label = mark + "欄", .maxLength = length}, mark);
        }
        ++column;
    };
    addSingle(kPaymentsCell, kPaymentLength, "給付額合計", "74");
    addPerRate(&ForeignServiceLine::exemptAmount, kPaymentLength);
    addPerRate(&ForeignServiceLine::sharedAmount, kPaymentLength);
    addSingle(kTaxableUseCell, kPaymentLength, "供課稅營業用", {});
    addSingle(kTaxPayableCell, kTaxLength, "應納營業稅稅額合計", "76");
    addPerRate(&ForeignServiceLine::exemptTax, kTaxLength);
    addPerRate(&ForeignServiceLine::sharedTax, kTaxLength);
}

void TFrmQAVWS134B::KeepSum(const QString& total, const QStringList& parts) {
    for (const QString& part : parts) {
        // The lambda outlives this call, so it copies total and parts although they came in as
        // references. While IsShowing() holds, the total keeps its own value. A cell has one
        // OnChange, so a part listed under two totals would follow just the one set last.
        Cell(part).OnChange = [=, this] {
            if (!IsShowing()) {
                Cell(total).SetInteger(SumOfCells(Cells(), parts));
            }
        };
    }
}

Formulas TFrmQAVWS134B::FormulasToSave() const {
    return ForeignServiceFormulas(Cells(), Owner().ratio, database::dmQAV().taxRates);
}

}  // namespace declarations
