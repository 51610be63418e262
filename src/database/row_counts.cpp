/*
 * Keeps row counts and sums per business and part in a table of their own, which generated
 * triggers update with each written row. A bulk load silences the triggers through a variable of
 * its transaction: `RowTally` counts the rows in memory, and `BulkWrite::Finish` adds the tallies
 * to the kept counts or recounts from the rows. Parts and sums are therefore worked out both in
 * SQL and here, and the two must agree. A `BulkWrite` has to exist before the load writes its
 * first row, and `Finish` has to run before the commit.
 */
#include "database/row_counts.h"

#include <algorithm>
#include <variant>

namespace database {
namespace {

using platform::SqlConnection;

QString TriggerName(const Table& table) {
    return table.name + "_ROWS";
}

QString UncountedName(const Table& table) {
    return "UNCOUNTED " + table.name;
}

/// The part of the row whose values the columns hold after `prefix` ("NEW.", "OLD." or "").
QString PartOf(const Table& table, const QString& prefix) {
    // NULL and empty text share the part "", so that a row without a value is still counted
    // somewhere. `RowTally::PartOf` has to follow the same rule.
    return table.countedBy.isEmpty() ? "''"
                                     : QString("COALESCE(LEFT(%1%2, 1), '')").arg(prefix, table.countedBy);
}

QString SummandOf(const Table& table, const QString& prefix) {
    return table.summed.isEmpty() ? "0" : QString("COALESCE(%1%2, 0)").arg(prefix, table.summed);
}

/// Takes the counts of the businesses that `where` selects from their rows.
void Recount(SqlConnection& db, const Table& table, const QString& where, const platform::SqlParams& params) {
    const QString part = PartOf(table, "");
    const QString sum = table.summed.isEmpty() ? "0" : "COALESCE(SUM(" + table.summed + "), 0)";
    // The delete binds the table's name ahead of the parameters of `where`; the insert carries the
    // name in its text and takes `params` alone.
    platform::SqlParams named{table.name};
    named.insert(named.end(), params.begin(), params.end());
    // The condition runs against the count table here and against the counted table below, so it
    // may name only columns that both have, such as BAN. Without this delete, the insert would
    // meet the keys of the old counts.
    db.Execute(QString("DELETE FROM %1 WHERE TABLE_NAME = ? AND %2").arg(kRowCountTable, where), named);
    db.Execute(QString("INSERT INTO %1 (TABLE_NAME, BAN, PART, ROWS_N, SUM_N)"
                       " SELECT '%2', BAN, %3, COUNT(*), %4 FROM %2 WHERE %5 GROUP BY BAN, %3")
                   .arg(kRowCountTable, table.name, part, sum, where),
               params);
}

}  // namespace

// A row without a business, which only a table that could not get its key holds, is counted nowhere.
QString CountingTriggerBody(const Table& table) {
    const auto where = [&](const QString& row) {
        return QString("WHERE TABLE_NAME = '%1' AND BAN = %2.BAN AND PART = %3")
            .arg(table.name, row, PartOf(table, row + '.'));
    };
    const auto change = [&](const QString& row, const QString& sign) {
        return QString("UPDATE %1 SET ROWS_N = ROWS_N %2 1, SUM_N = SUM_N %2 %3 %4;")
            .arg(kRowCountTable, sign, SummandOf(table, row + '.'), where(row));
    };
    // An update that leaves business, part and summand alone ends early. Otherwise the old row is
    // taken off and the new one added: moving a row with summand 50 from part "2" to "3" lowers
    // "2" by one row and 50, and raises "3" by the same. The first row of a part finds no count to
    // update, which ROW_COUNT shows, and inserts it.
    return QString(
               "AS\n"
               "BEGIN\n"
               "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', '%1') IS NOT NULL) THEN EXIT;\n"
               "  IF (UPDATING AND NEW.BAN = OLD.BAN AND %2 = %3 AND %4 = %5) THEN EXIT;\n"
               "  IF (NOT INSERTING) THEN\n"
               "    %6\n"
               "  IF (NOT DELETING AND NEW.BAN IS NOT NULL) THEN\n"
               "  BEGIN\n"
               "    %7\n"
               "    IF (ROW_COUNT = 0) THEN\n"
               "      INSERT INTO %8 (TABLE_NAME, BAN, PART, ROWS_N, SUM_N) VALUES ('%9', NEW.BAN, %2, 1, "
               "%4);\n"
               "  END\n"
               "END")
        .arg(UncountedName(table), PartOf(table, "NEW."), PartOf(table, "OLD."), SummandOf(table, "NEW."),
             SummandOf(table, "OLD."), change("OLD", "-"), change("NEW", "+"), kRowCountTable, table.name);
}

std::map<QString, KeptCount> KeptCounts(SqlConnection& db, const QString& table, const QString& ban) {
    std::map<QString, KeptCount> counts;
    for (const platform::SqlRow& row :
         db.Query(QString("SELECT PART, ROWS_N, SUM_N FROM %1 WHERE TABLE_NAME = ? AND BAN = ?")
                      .arg(kRowCountTable),
                  {table, ban})) {
        counts[row.Text("PART")] = {row.Int("ROWS_N"), row.Int("SUM_N")};
    }
    return counts;
}

int64_t KeptCountOf(SqlConnection& db, const QString& table, const QString& ban, const QString& prefix) {
    return db
        .Scalar(
            QString("SELECT SUM(ROWS_N) FROM %1 WHERE TABLE_NAME = ? AND BAN = ? AND PART STARTING WITH ?")
                .arg(kRowCountTable),
            {table, ban, prefix})
        .Int();
}

const Table* CountedTable(const QString& name) {
    // Built once and kept until the program ends, so tallies and bulk writes can hold a pointer
    // into it.
    static const Schema schema = PeriodSchema();
    const auto found = std::ranges::find(schema, name, &Table::name);
    // A table without a `listOrder` is one whose rows are not counted.
    return found == schema.end() || found->listOrder.isEmpty() ? nullptr : &*found;
}

Table RowCountTable() {
    // The key allows one count per table, business and part, so an update by the trigger touches
    // one row at most.
    return {.name = kRowCountTable,
            .key = {"TABLE_NAME", "BAN", "PART"},
            .columns = {Text("TABLE_NAME", 31), Text("BAN", 8), Text("PART", 1),
                        Required(Defaulted(Number("ROWS_N SUM_N"), "0"))}};
}

void KeepRowCounts(SqlConnection& db, const Table& table) {
    const QString body = CountingTriggerBody(table);
    const platform::SqlValue present = db.Scalar(
        "SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?", {TriggerName(table)});
    // The same body means that the trigger has been keeping the counts, so the costly recount is
    // skipped.
    if (present.Text() == body) {
        return;
    }
    platform::SqlTransaction transaction(db);
    db.Execute(QString("CREATE OR ALTER TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE %3")
                   .arg(TriggerName(table), table.name, body));
    Recount(db, table, "BAN IS NOT NULL", {});
    transaction.Commit();
}

BulkWrite::BulkWrite(SqlConnection& db, const QString& table) : db_(db), table_(CountedTable(table)) {
    // The variable belongs to the transaction, so the caller's must already be running here.
    SetCounting(false);
}

BulkWrite::~BulkWrite() {
    try {
        SetCounting(true);
    } catch (const platform::Error&) {
        // The connection is gone, and with it the transaction that was not counted.
    }
}

void RowTally::Add(const platform::SqlRow& row) {
    // The trigger leaves out rows without a business too.
    if (table_ == nullptr || !row.Has("BAN") || row.IsNull("BAN")) {
        return;
    }
    const QString ban = row.Text("BAN");
    if (uncounted_.contains(ban)) {
        return;
    }
    const std::optional<QString> part = PartOf(row);
    const std::optional<int64_t> summand = SummandOf(row);
    // One doubtful value takes the whole business out of the tally, along with what was counted so
    // far, since a partial count would pass for a full one. Its later rows are skipped by the test
    // above.
    if (!part || !summand || ban.endsWith(u' ')) {
        uncounted_.insert(ban);
        counts_.erase(ban);
        return;
    }
    KeptCount& count = counts_[ban][*part];
    ++count.rows;
    count.sum += *summand;
}

std::optional<QString> RowTally::PartOf(const platform::SqlRow& row) const {
    const QString& column = table_->countedBy;
    if (column.isEmpty() || !row.Has(column) || row.IsNull(column)) {
        return QString();
    }
    // The database would convert a value of another type to text first, so its first character is
    // left to the database.
    const auto* text = std::get_if<QString>(&row.Value(column).Raw());
    if (text == nullptr) {
        return std::nullopt;
    }
    // A character outside the basic plane takes two UTF-16 units but is one character to LEFT, so
    // the pair is kept together.
    const QString part = text->left(!text->isEmpty() && text->front().isHighSurrogate() ? 2 : 1);
    // A blank part is the empty one to the database, which also ignores blanks at the end.
    return part == u" " ? std::nullopt : std::optional(part);
}

std::optional<int64_t> RowTally::SummandOf(const platform::SqlRow& row) const {
    const QString& column = table_->summed;
    if (column.isEmpty() || !row.Has(column) || row.IsNull(column)) {
        return 0;
    }
    // A value of another type, such as text, is not converted here but sends the business to a
    // recount.
    const auto* whole = std::get_if<int64_t>(&row.Value(column).Raw());
    return whole == nullptr ? std::nullopt : std::optional(*whole);
}

void BulkWrite::Empty(const QString& ban) {
    // The database takes it for the business without the blanks too, which a tally keeps apart.
    (ban.endsWith(u' ') ? touched_ : emptied_).insert(ban);
}

void BulkWrite::Add(RowTally tally) {
    // A business that one tally gave up is recounted from its rows, even if another tally has
    // counts for it.
    touched_.merge(tally.uncounted_);
    for (const auto& [ban, parts] : tally.counts_) {
        for (const auto& [part, count] : parts) {
            added_[ban][part] += count;
        }
    }
}

void BulkWrite::Finish() {
    // A second run would add the tallies to counts that already include them.
    if (table_ == nullptr || std::exchange(finished_, true)) {
        return;
    }
    std::set<QString> tallied = emptied_;
    for (const auto& added : added_) {
        tallied.insert(added.first);
    }
    for (const QString& ban : tallied) {
        if (!touched_.contains(ban)) {
            // The trigger was silent, so the kept counts are still those from before the load: 10
            // rows with sum 500 and a tally of 3 rows with sum 40 give 13 and 540, or 3 and 40 if
            // the business was emptied first.
            Keep(ban, CountsOf(ban));
        }
    }
    for (const QString& ban : touched_) {
        Recount(db_, *table_, "BAN = ?", {ban});
    }
    // Rows written later in the same transaction are counted by the trigger again.
    SetCounting(true);
}

std::map<QString, KeptCount> BulkWrite::CountsOf(const QString& ban) {
    std::map<QString, KeptCount> counts;
    const auto add = [&counts](const QString& part, const KeptCount& count) {
        // Kept apart, the two would collide in the key when `Keep` inserts them.
        counts[part == u" " ? QString() : part] += count;  // one part to the database
    };
    if (!emptied_.contains(ban)) {
        for (const auto& [part, count] : KeptCounts(db_, table_->name, ban)) {
            add(part, count);
        }
    }
    if (const auto added = added_.find(ban); added != added_.end()) {
        for (const auto& [part, count] : added->second) {
            add(part, count);
        }
    }
    return counts;
}

void BulkWrite::Keep(const QString& ban, const std::map<QString, KeptCount>& counts) {
    db_.Execute(QString("DELETE FROM %1 WHERE TABLE_NAME = ? AND BAN = ?").arg(kRowCountTable),
                {table_->name, ban});
    for (const auto& [part, count] : counts) {
        // A part that came to nothing needs no row, as the trigger inserts one when it finds none.
        if (count.rows != 0 || count.sum != 0) {
            db_.Execute(
                QString("INSERT INTO %1 (TABLE_NAME, BAN, PART, ROWS_N, SUM_N) VALUES (?, ?, ?, ?, ?)")
                    .arg(kRowCountTable),
                {table_->name, ban, part, count.rows, count.sum});
        }
    }
}

void BulkWrite::SetCounting(bool counting) {
    if (table_ != nullptr) {
        // The trigger tests the variable for NULL, so it has to be cleared; any other value would
        // keep counting off.
        db_.Scalar("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', ?, ?) FROM RDB$DATABASE",
                   {UncountedName(*table_), counting ? platform::SqlValue() : platform::SqlValue("1")});
    }
}

}  // namespace database
