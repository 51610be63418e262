/*
 * Decides whether a keyed-in run of invoice numbers may be saved as bought books, and finds who
 * already owns such numbers. CheckBook runs the checks in a fixed order and hands back the first
 * verdict that is not allowed. The range checks read the texts through Numbers, while
 * FindBookOwner asks the database for a stored book that overlaps the range. DuplicateBookText
 * repeats that search to word its message.
 */
#include "invoices/invoice_books.h"

#include "common/text.h"
#include "database/data_module.h"
#include "platform/prompter.h"

namespace invoices {

namespace {

using common::IsBlank;
using common::TryToInt;

constexpr int kNumbersInBook = 50;
constexpr int kNumbersInRoll = 250;

// Unreadable first and last numbers become 0, so two of them give a Count of 1; CheckData
// therefore tests the texts themselves. An unreadable book size counts as 50.
struct Numbers {
    explicit Numbers(const InvoiceBook& book)
        : first(TryToInt(book.beginNo).value_or(0)),
          last(TryToInt(book.endNo).value_or(0)),
          perBook(TryToInt(book.bindingCount).value_or(kNumbersInBook)) {}

    int64_t Count() const { return last - first + 1; }

    int64_t first;
    int64_t last;
    int64_t perBook;
};

Verdict CheckBindingCount(const InvoiceBook& book) {
    const int64_t count = Numbers(book).perBook;
    if (book.format.code == u"32") {
        return count == kNumbersInBook || count == kNumbersInRoll
                   ? Verdict()
                   : Refuse("需50或250個發票號碼為一本", "PACK_NUM");
    }
    if (book.format.bindingCount == kNumbersInRoll) {
        return count == kNumbersInRoll ? Verdict() : Refuse("需250個發票號碼為一捲", "PACK_NUM");
    }
    return count == kNumbersInBook ? Verdict() : Refuse("需50個發票號碼為一本", "PACK_NUM");
}

/// The last number has to end a book, unless the book is still in use.
Verdict CheckINVO(const InvoiceBook& book) {
    if (IsBlank(book.format.code) || IsBlank(book.endNo)) {
        return {};
    }
    if (book.endNo <= book.beginNo) {
        return Refuse("發票訖號不可以小於起號!", "INVO_E_NO");
    }
    const Numbers numbers(book);
    // A size of zero would make the remainder below a division by zero. CheckBindingCount refuses
    // each size but 50 and 250, so this return is a refusal.
    if (numbers.perBook <= 0) {
        return CheckBindingCount(book);
    }
    // With 50 to a book, 12345649 ends one, since 12345650 divides by 50.
    const bool endsBook = (numbers.last + 1) % numbers.perBook == 0;
    bool fits = true;
    if (book.overMonth == kBookUsedUp) {
        fits = endsBook && numbers.Count() % numbers.perBook == 0;
    } else if (book.overMonth == kBookCarriedOver) {
        // Only the tail of one book may be left: 12345620 to 12345649 is 30 numbers and passes, a
        // full 50 does not.
        fits = endsBook && numbers.Count() < numbers.perBook;
    }
    return fits ? Verdict() : Refuse("發票訖號範圍輸入有誤!", "INVO_E_NO");
}

/// The first number has to begin a book, unless the book was carried over.
Verdict CheckData(const InvoiceBook& book) {
    const Numbers numbers(book);
    if (!TryToInt(book.beginNo) || !TryToInt(book.endNo) || numbers.Count() <= 0) {
        return Refuse("發票起號及訖號必需輸入無誤", "INVO_B_NO");
    }
    if (IsBlank(book.format.code) || IsBlank(book.bindingCount) || IsBlank(book.track)) {
        return Refuse("格式，字軌，裝訂數為必要輸入條件");
    }
    if (Verdict count = CheckBindingCount(book); !count.allowed) {
        return count;
    }
    // A code of OVER_MONTH other than the three known ones stays refused.
    bool fits = false;
    if (book.overMonth == kBookUsedUp || book.overMonth == kBookNotUsedUp) {
        fits = numbers.first % numbers.perBook == 0;
    } else if (book.overMonth == kBookCarriedOver) {
        fits = numbers.Count() <= numbers.perBook;
    }
    return fits ? Verdict() : Refuse("發票起號範圍輸入有誤!", "INVO_B_NO");
}

Verdict CheckConfirmed(const InvoiceBook& book) {
    return !book.replaces || ConfirmUpdate() ? Verdict() : Refused();
}

Verdict CheckTrackOnSale(const InvoiceBook& book) {
    const bool accepted = BookTracks(book.format).contains(book.track) ||
                          platform::MsgYesNoDestructive("輸入的發票字軌不在字軌選單中 ,是否強迫存檔?");
    return accepted ? Verdict() : Refused("INVO_TRACK");
}

QString BoughtByAnotherText(const QString& owner) {
    return "發票號碼重覆輸入，已存在於統編 " + owner + " 的發票資料中．";
}

Verdict CheckNotBought(const InvoiceBook& book) {
    const std::optional<QString> owner = FindBookOwner(book);
    if (!owner) {
        return {};
    }
    return Refuse(*owner == book.ban ? "發票號碼重覆輸入" : BoughtByAnotherText(*owner), "INVO_B_NO");
}

Verdict CheckOverMonthGiven(const InvoiceBook& book) {
    return IsBlank(book.overMonth) ? Refuse("跨月使用不可為空白", "OVER_MONTH") : Verdict();
}

}  // namespace

std::optional<QString> FindBookOwner(const InvoiceBook& book) {
    // A replaced book must not clash with its own stored row, so the query leaves out the row with
    // this key.
    const BookKey own = book.replaces.value_or(BookKey());
    // Two ranges overlap when each begins no later than the other ends. For 150 to 199, a stored
    // 100 to 149 fails the second test, and a stored 100 to 199 meets both.
    const QString query =
        "SELECT BAN FROM QAVDB1_BUY_INVO WHERE INVO_TRACK = ? AND INVO_B_NO <= ? AND INVO_E_NO >= ?"
        " AND NOT (INVO_TRACK = ? AND INVO_B_NO = ?)";
    const QString order = " ORDER BY INVO_B_NO";
    // Left to itself, the engine walks the key in that order and reads every book of the track that begins
    // before the numbers. The plan has it meet, in both indexes at once, only the books whose start and end
    // both qualify, and sort those few.
    const QString bothIndexes =
        " PLAN SORT (QAVDB1_BUY_INVO INDEX (PK_QAVDB1_BUY_INVO, QAVDB1_BUY_INVO_INDEX02))";
    // Without a first number, the last one alone is looked up, as a range of one.
    const platform::SqlParams params{
        book.track, book.endNo, IsBlank(book.beginNo) ? book.endNo : book.beginNo, own.track, own.beginNo};
    platform::SqlConnection& db = database::dmQAV().dbQavWin;
    std::optional<platform::SqlRow> row;
    try {
        row = db.First(query + bothIndexes + order, params);
    } catch (const platform::SqlError&) {
        row = db.First(query + order, params);  // A table whose rows clash has no key, and so not that index.
    }
    return row ? std::optional(row->Text("BAN")) : std::nullopt;
}

Verdict CheckBook(const InvoiceBook& book) {
    // The first refusal ends the loop, so a last number that does not fit is refused before the
    // user is asked anything. CheckINVO lets a blank last number pass, and CheckData catches it at
    // the end.
    for (const auto check :
         {CheckINVO, CheckConfirmed, CheckTrackOnSale, CheckNotBought, CheckOverMonthGiven, CheckData}) {
        if (Verdict verdict = check(book); !verdict.allowed) {
            return verdict;
        }
    }
    return {};
}

QString DuplicateBookText(const InvoiceBook& book) {
    // When no overlapping book is found, the business itself is taken as the owner.
    const QString owner = FindBookOwner(book).value_or(book.ban);
    const QString cause = owner == book.ban ? "此筆資料可能已經存在," : BoughtByAnotherText(owner);
    return "鍵值重複，修改失敗!\r" + cause + "\r請更正輸入的發票資料";
}

}  // namespace invoices
