/*
 * Loads, merges and saves the single row that holds both direct-deduction schedules, and offers
 * helpers for testing their formulas. The column names from ApportionmentCells and
 * ForeignServiceCells define a blank schedule, and loading and saving both work through that same
 * set. Each screen can therefore save its own cells without losing those of the other.
 */
#include "declarations/schedule.h"

#include "common/amounts.h"
#include "common/work_period.h"
#include "database/declaration_queries.h"
#include "declarations/apportionment.h"
#include "declarations/foreign_services.h"
#include "declarations/tax_return.h"
#include "platform/prompter.h"

namespace declarations {

QString ScheduleOwner::ApplicantLine() const {
    // A mark of "0" is a single business. For the others the text depends on whether this is the
    // consolidated return.
    const char* filing = business.PAID_MK == "0"
                             ? "單一機構"
                             : common::TotalPaidTexts.at(FLG_TMS == kConsolidatedFiling ? 1 : 0);
    return QString("統一編號->%1；稅籍編號->%2；營業人名稱->%3；註記欄->%4")
        .arg(business.BAN, business.LOSN, business.Name.trimmed(), filing);
}

int64_t SumOfCells(const ScheduleCells& cells, const QStringList& columns) {
    int64_t sum = 0;
    for (const QString& column : columns) {
        // at() throws for a column that is not among the cells, so callers need a complete set.
        sum += cells.at(column);
    }
    return sum;
}

Formula SumFormula(const ScheduleCells& cells, const QString& total, const QStringList& parts,
                   const QString& text) {
    // The total comes first among the cells involved and is also the one to go back to when the
    // sum is wrong.
    return {cells.at(total) == SumOfCells(cells, parts), text, QStringList{total} + parts, total};
}

ScheduleCells BlankSchedule() {
    ScheduleCells cells;
    for (const QString& column : ApportionmentCells() + ForeignServiceCells()) {
        cells[column] = 0;
    }
    return cells;
}

std::optional<ScheduleCells> LoadSchedule(const ScheduleOwner& owner) {
    const std::optional<platform::SqlRow> row = database::dmQAV().dbQavWin.Find(kScheduleTable, owner.Key());
    if (!row) {
        return std::nullopt;
    }
    // The blank schedule supplies the column names to read from the row.
    ScheduleCells cells = BlankSchedule();
    for (auto& [column, amount] : cells) {
        amount = row->Int(column);
    }
    return cells;
}

void SaveSchedule(const ScheduleOwner& owner, const ScheduleCells& cells) {
    platform::SqlRow row = owner.Key();
    row.Set("DATA_YYMM_X5", common::gWorkPeriod);
    row.Set("VAT_LOSN_X9", owner.business.LOSN);
    row.Set("NO_CREDIT_RATE", owner.ratio);
    // Goes through all columns of both schedules and takes the given amount where there is one,
    // else the stored one, else 0. A given cell whose name belongs to neither schedule is ignored.
    for (const auto& [column, stored] : LoadSchedule(owner).value_or(BlankSchedule())) {
        row.Set(column, cells.contains(column) ? cells.at(column) : stored);
    }
    database::dmQAV().dbQavWin.Upsert(kScheduleTable, row);
}

int64_t ChooseRatio(const ScheduleOwner& owner) {
    const int64_t stored = database::GetNoCreditRate(owner.business.BAN, owner.FLG_TMS);
    // A negative stored ratio is replaced without a question. With 30 stored and 40 on the return
    // the user is asked, and answering No keeps 30.
    const bool replace = stored < 0 || stored == owner.ratio ||
                         platform::MsgYesNoDestructive(
                             QString("不得扣抵比率與原輸入不同，舊值為；%1 % \r是否取代舊值？").arg(stored));
    return replace ? owner.ratio : stored;
}

}  // namespace declarations
