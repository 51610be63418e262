/*
 * Finds the invoice numbers of a business's books that no sales row covers and stores each gap as
 * a voucher row. For each book, ReadUsedRuns fetches the covered ranges, FindGaps computes the
 * rest without touching the database, and SaveBlankInvoiceRows inserts the result in one
 * transaction. Database errors are handled per book, so the loop reaches the next one.
 */
#include "invoices/blank_invoices.h"

#include <algorithm>

#include "common/log.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/entry_lookups.h"
#include "invoices/voucher.h"
#include "platform/progress.h"
#include "platform/prompter.h"

namespace invoices {

namespace {

using database::dmQAV;
using platform::SqlRow;

// Keeps the order in which the query returns the rows, and FindGaps relies on that being
// ascending. A row whose first number cannot be read is skipped.
std::vector<NumberRun> ReadUsedRuns(const SqlRow& book, const NumberRun& numbers) {
    std::vector<NumberRun> used;
    for (const SqlRow& row :
         database::FindSalesInRange({book.Text("BAN"), book.Text("INVO_TRACK"), InvoiceNumber(numbers.first),
                                     InvoiceNumber(numbers.last)})) {
        if (const std::optional<int64_t> begin = common::TryToInt(row.Text("INVO_B_NO"))) {
            // A missing or unreadable end means a single number, and so does an end below the
            // beginning: 120 with end 110 counts as 120 to 120.
            const int64_t end = common::TryToInt(row.Text("INVO_E_NO")).value_or(*begin);
            used.push_back({*begin, std::max(*begin, end), row.Text("DATA_YYMM_X5")});
        }
    }
    return used;
}

void SaveBlankInvoiceRows(const database::TBanRec& business, const SqlRow& book,
                          const std::vector<NumberRun>& gaps) {
    // The gaps of a book are stored together or not at all: an exception before Commit undoes the
    // rows already inserted.
    platform::SqlTransaction transaction(dmQAV().dbQavWin);
    // Asked for once; the loop then counts up by itself, one serial number per row.
    int64_t serial = database::GetBuySaleNewSeqNo(business.BAN);
    for (const NumberRun& gap : gaps) {
        // A gap of one number has an empty end and no mark; a longer one has its last number and
        // the mark "A".
        const bool single = gap.first == gap.last;
        dmQAV().dbQavWin.Insert(kVoucherTable, {{"BAN", business.BAN},
                                                {"SERIAL_NO_N7", serial++},
                                                {"SELLER_BAN", business.BAN},
                                                {"VAT_LOSN_X9", business.LOSN},
                                                {"FORMAT_CD", book.Text("FORMAT_CD")},
                                                {"DATA_YYMM_X5", gap.month},
                                                {"INVO_TRACK", book.Text("INVO_TRACK")},
                                                {"INVO_B_NO", InvoiceNumber(gap.first)},
                                                {"INVO_E_NO", single ? QString() : InvoiceNumber(gap.last)},
                                                {"SUMY_MK", single ? "" : "A"},
                                                {"LEVY_TP", "D"},
                                                {"SALE_AMT_N12", 0},
                                                {"BUSI_TAX_N10", 0},
                                                {"BUYER_BAN", ""},
                                                {"OTH_VOUCH_NO", ""},
                                                {"SP_TAX_RATE", " "},
                                                {"PCTS_MODE", " "},
                                                {"CREATE_DATE", common::gRocToday}});
    }
    transaction.Commit();
}

void CreateEmptyInvoice2(const database::TBanRec& business, const SqlRow& book) {
    // Names the stage for the user: the text changes once the gaps are known, so a failed insert
    // is told apart from a failed lookup. The details go to the log only.
    const char* failure = "產製過程有誤: in CreateEmptyInvoice2\r";
    try {
        const NumberRun numbers{common::ToInt(book.Text("INVO_B_NO")), common::ToInt(book.Text("INVO_E_NO")),
                                common::gWorkPeriod};
        const std::vector<NumberRun> gaps = FindGaps(numbers, ReadUsedRuns(book, numbers));
        failure = "發票產製過程有誤";
        if (!gaps.empty()) {
            SaveBlankInvoiceRows(business, book, gaps);
        }
    } catch (const platform::Error& error) {
        common::WriteLog("空白發票 " + book.Text("INVO_TRACK") + book.Text("INVO_B_NO") + ": " +
                         error.Message());
        platform::MsgError(failure);
    }
}

}  // namespace

// `next` is the lowest number not yet known to be covered. For a book of 100 to 149 with 100 to
// 109 and 120 to 129 used, it moves to 110, the second run yields the gap 110 to 119 and moves it
// to 130, and 130 to 149 remains as the last gap. Without runs the whole book is one gap.
std::vector<NumberRun> FindGaps(const NumberRun& book, const std::vector<NumberRun>& used) {
    std::vector<NumberRun> gaps;
    int64_t next = book.first;
    for (const NumberRun& run : used) {
        if (run.first > next) {
            gaps.push_back({next, run.first - 1, book.month});
        }
        // Never moves back: after a run of 100 to 119, a run of 105 to 110 inside it leaves `next`
        // at 120 instead of resetting it to 111.
        next = std::max(next, run.last + 1);
    }
    // False when a run reaches the book's last number or goes beyond it.
    if (next <= book.last) {
        gaps.push_back({next, book.last, used.empty() ? book.month : used.back().month});
    }
    return gaps;
}

void CreateBlankInvoices(const database::TBanRec& business) {
    const platform::SqlRows books = dmQAV().dbQavWin.Query(
        "SELECT * FROM QAVDB1_BUY_INVO WHERE BAN = ? ORDER BY INVO_TRACK, INVO_B_NO", {business.BAN});
    if (books.empty()) {
        // Without books there is nothing to fill, and a button that does nothing would leave the user
        // guessing.
        platform::ShowMessage("統一編號" + business.BAN +
                              "尚未登錄營業人購買發票資料，無法產出空白發票明細。\r"
                              "請先至「營業人購買發票設定檔維護」登錄本期購買的發票，再執行本功能。");
        return;
    }
    platform::Progress progress("空白發票產製中...", std::ssize(books));
    for (const SqlRow& book : books) {
        // Also counts as progress when the book failed, since the call handles its database errors
        // itself.
        CreateEmptyInvoice2(business, book);
        progress.Advance();
    }
}

}  // namespace invoices
