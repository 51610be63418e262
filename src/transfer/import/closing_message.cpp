/*
 * Builds the closing text of an import run from the results of its files. RunCount adds up stored
 * rows by table and business, while Fates keeps one entry for each business and turns it into a
 * line. Both depend on results arriving in the order of the files, since a later one can supersede
 * an earlier count.
 */
#include "transfer/import/closing_message.h"

namespace transfer {
namespace {

QString Because(const QString& reason) {
    return reason.isEmpty() ? QString() : "原因：" + reason;
}

}  // namespace

QString WithCount(const QString& closing, int64_t storedRows) {
    return closing + QString("\r共匯入%1筆資料。").arg(storedRows);
}

QString NotImported(const QString& ban, const QStringList& left, const QString& reason) {
    const QString what = left.isEmpty() ? ban : ban + "的" + left.join("、");
    return QString("\r統一編號：%1未匯入，原有資料未變動。").arg(what) + Because(reason);
}

bool IsAdded(const ImportResult& result) {
    return result.outcome == ImportOutcome::Stored || result.outcome == ImportOutcome::Appended;
}

bool TellsHeldRows(const ImportKind& kind, const ImportResult& result) {
    return IsAdded(result) && (kind.mayAppend || result.businesses.size() > 1);
}

void RunCount::Add(const ImportKind& kind, const ImportResult& result) {
    for (const BusinessRows& business : result.businesses) {
        int64_t& rows = rows_[{kind.table, business.ban}];
        // Stored 100, then 20 appended gives 120; a replacing file with 30 then gives 30. A new
        // key starts at 0.
        rows = business.replaced ? business.stored : rows + business.stored;
    }
}

int64_t RunCount::Rows() const {
    int64_t rows = 0;
    for (const auto& [business, stored] : rows_) {
        rows += stored;
    }
    return rows;
}

void Fates::Changed(const ImportKind& kind, const ImportResult& result) {
    const bool tells = TellsHeldRows(kind, result);
    for (const BusinessRows& business : result.businesses) {
        // Looked up with find, because Of would add an entry, and Text would then report the
        // business as not imported.
        const auto known = fates_.find(business.ban);
        // Once told, a count is kept up to date by every later file.
        if (tells || (known != fates_.end() && known->second.held)) {
            Of(business.ban).held = business.held;
        }
    }
}

// Leaves held alone, so that a count from another file, earlier or later, still appears beside the
// reason.
void Fates::Unchanged(const QString& ban, const QString& reason) {
    Fate& fate = Of(ban);
    fate.ownFileLeftOut = true;
    fate.reason = reason;
}

QString Fates::Text() const {
    QString text;
    for (const QString& ban : order_) {
        const Fate& fate = fates_.at(ban);
        // Tests whether a count was recorded, not its value: a business that holds 0 rows still
        // gets its count.
        if (!fate.held) {
            text += NotImported(ban, {}, fate.reason);
        } else if (fate.ownFileLeftOut) {
            text += QString("\r統一編號：%1的檔案未匯入，現有%2筆資料。").arg(ban).arg(*fate.held) +
                    Because(fate.reason);
        } else {
            text += QString("\r統一編號：%1現有%2筆資料。").arg(ban).arg(*fate.held);
        }
    }
    return text;
}

Fates::Fate& Fates::Of(const QString& ban) {
    // The map sorts by key, so order_ records each business once, when it first comes up.
    if (!fates_.contains(ban)) {
        order_ << ban;
    }
    return fates_[ban];
}

}  // namespace transfer
