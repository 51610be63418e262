#include "transfer/import/importer.h"

#include <future>
#include <system_error>

#include "common/failure_heading.h"
#include "common/text.h"
#include "database/index_rebuild.h"
#include "database/row_counts.h"
#include "database/schema/definition.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "platform/prompter.h"
#include "platform/sql_bulk_load.h"
#include "transfer/media_files.h"

namespace transfer {
namespace {

using components::RecordFile;
using database::SqlRow;

QString WithBan(const char* text, const QString& ban) {
    return QString(text).replace("%1", ban);
}

/// The primary key of a table of the period database, as the schema makes it.
QStringList KeyOf(const QString& table) {
    for (const database::Table& defined : database::PeriodSchema()) {
        if (defined.name == table) {
            return defined.key;
        }
    }
    return {};
}

/// The values of a row's key as the database compares them, which ignores blanks at the end of a text.
QStringList KeyValues(const SqlRow& row, const QStringList& columns) {
    QStringList values;
    for (const QString& column : columns) {
        values << common::TrimRight(row.Text(column)).toString();
    }
    return values;
}

/// The values as one text, parted by a control character, which no key holds.
QString KeyText(const QStringList& values) {
    return values.join(QChar(u'\x1F'));
}

/// The first record of a file that has a key, and the key as a message names it.
struct KeyedRecord {
    int record = 0;
    QString named;
};

/// Numbers the rows of each business on from its last stored one, so that no key clashes. The businesses
/// that the file covers share the sequence of its own business, as a head office numbers its file.
class Serials {
public:
    Serials(QString ban, QStringList covered) : ban_(std::move(ban)), covered_(std::move(covered)) {}

    /// Of the business itself, or of the file's business when the file covers it.
    QString SequenceOf(const QString& ban) const { return covered_.contains(ban) ? ban_ : ban; }
    void Continue(const QString& sequence, int64_t last) { last_[sequence] = last; }
    int64_t Next(const QString& ban) { return ++last_[SequenceOf(ban)]; }

private:
    QString ban_;
    QStringList covered_;
    std::map<QString, int64_t> last_;
};

/// The import of one file.
class FileImport {
public:
    FileImport(const ImportKind& kind, const QString& folder, const QString& ban)
        : kind_(kind),
          ban_(ban),
          path_(MediaPath(folder, ban, kind.layout)),
          group_(kind.coversBranches ? FilingGroup(ban) : QStringList{ban}),
          businesses_(kind.coversBranches ? group_ : QStringList{}),
          fromClause_(QString(" FROM %1 WHERE %2").arg(kind.table, kind.condition)),
          keyColumns_(kind.serialColumn ? QStringList{} : KeyOf(kind.table)) {}

    ImportResult Run(ReplaceAnswers& answers) {
        if (kind_.withoutBasicData && !database::LoadBanRec(ban_)) {
            throw Refusal(WithBan(kind_.withoutBasicData, ban_));
        }
        LoadedFile file;
        if (!components::HoldsNoRecord(path_)) {
            file = kind_.load(path_, ban_);
            if (!file) {
                return {ImportOutcome::Unreadable};
            }
            if (kind_.convert) {
                file = kind_.convert(*file);
                if (!file) {
                    return {ImportOutcome::Declined};
                }
            }
        }
        // Before any question, whose Yes would delete the stored rows for nothing, or for a file that fails.
        Checked checked = file ? Check(*file) : Checked{};
        if (!checked.badLines.empty()) {
            return {.outcome = ImportOutcome::Refused, .badLines = std::move(checked.badLines)};
        }
        if (checked.rows == 0) {
            TellNoRecord(path_);
            return {ImportOutcome::Empty};
        }
        const std::optional<std::set<QString>> kept = Answer(answers);
        if (!kept) {
            return {ImportOutcome::Declined};
        }
        return Store(*file, *kept);
    }

private:
    /// What the check of a file found.
    struct Checked {
        int64_t rows = 0;  ///< that it would store
        std::vector<QStringList> badLines;
    };

    /// Makes every row as the store will, and counts those that it would store. Throws, naming the
    /// record, for one that the store would refuse.
    Checked Check(const RecordFile& file) {
        platform::Progress progress(kind_.subject + ("[" + ban_ + "]檢查中..."), file.RecordCount());
        described_ = db_.Columns(kind_.table);
        RowMaker maker = Maker();
        maker.checking = true;
        Checked checked;
        for (const components::Record& record : file) {
            try {
                const std::optional<SqlRow> row = RowOf(record, maker, nullptr);
                if (row) {
                    NoteBusiness(row->Text("BAN"), maker);
                }
                if (row && Fits(*row, maker)) {
                    NoteKey(*row, maker.recordNumber);
                    ++checked.rows;
                }
            } catch (const platform::Error&) {
                RethrowForRecord(maker.recordNumber);
            }
            progress.Advance();
        }
        checked.badLines = std::move(maker.badLines);
        return checked;
    }

    /// Whether the table holds the row as it is. A kind that tells every bad line adds it to them; the
    /// others refuse the file at the first.
    bool Fits(const SqlRow& row, RowMaker& maker) const {
        const QString misfit = maker.MisfitOf(row);
        if (misfit.isEmpty()) {
            return true;
        }
        if (!kind_.tellsEveryBadLine) {
            throw Refusal(QString("第%1筆資料的%2，請修正後重新匯入!").arg(maker.recordNumber).arg(misfit));
        }
        maker.badLines.push_back({QString("行<%1>%2。").arg(maker.recordNumber).arg(misfit)});
        return false;
    }

    /// Two rows of one key would be refused as the second is stored, after the question. Where the rows are
    /// not numbered afresh, the check finds them first.
    void NoteKey(const SqlRow& row, int record) {
        if (keyColumns_.isEmpty()) {
            return;
        }
        const QStringList values = KeyValues(row, keyColumns_);
        const auto [first, isNew] = keys_.try_emplace(KeyText(values));
        if (isNew) {
            first->second = {.record = record, .named = NamedKey(values)};
            return;
        }
        throw Refusal(QString("第%1筆資料的%2與第%3筆資料相同，匯入資料發生重複，請先整理好資料再執行匯入!")
                          .arg(record)
                          .arg(first->second.named)
                          .arg(first->second.record));
    }

    /// The key as a message names it: BAN「12345675」、FLG_TMS「1」.
    QString NamedKey(const QStringList& values) const {
        QStringList named;
        for (qsizetype index = 0; index < keyColumns_.size(); ++index) {
            named << keyColumns_[index] + "「" + values[index] + "」";
        }
        return named.join(u'、');
    }

    /// The first record whose key a stored row of the business holds already, so that adding the file to
    /// that business's rows cannot succeed.
    std::optional<KeyedRecord> StoredClash(const QString& ban) {
        if (!kind_.mayAppend || keyColumns_.isEmpty()) {
            return std::nullopt;
        }
        std::optional<KeyedRecord> clash;
        for (const SqlRow& stored : db_.Query("SELECT " + keyColumns_.join(", ") + fromClause_, {ban})) {
            const auto found = keys_.find(KeyText(KeyValues(stored, keyColumns_)));
            if (found != keys_.end() && (!clash || found->second.record < clash->record)) {
                clash = found->second;
            }
        }
        return clash;
    }

    /// Asks about every business of the file that has rows, until one is declined, which declines the
    /// file. Otherwise the businesses whose stored rows stay; those of the others are replaced.
    std::optional<std::set<QString>> Answer(ReplaceAnswers& answers) {
        std::set<QString> kept;
        for (const QString& ban : businesses_) {
            if (!db_.Exists("SELECT 1" + fromClause_, {ban})) {
                continue;
            }
            if (!answers.contains(ban)) {
                answers[ban] = Ask(ban, StoredClash(ban));
            }
            if (answers[ban] == ReplaceAnswer::Decline) {
                return std::nullopt;
            }
            if (answers[ban] == ReplaceAnswer::Append) {
                kept.insert(ban);
            }
        }
        return kept;
    }

    /// Enter and Escape change nothing: adding the file to the stored rows is a choice of its own, offered
    /// only where it can succeed.
    ReplaceAnswer Ask(const QString& ban, const std::optional<KeyedRecord>& clash) const {
        using platform::Button;
        const QString question = WithBan(kind_.question, ban);
        if (!kind_.mayAppend) {
            return platform::MsgYesNoDestructive(question) ? ReplaceAnswer::Replace : ReplaceAnswer::Decline;
        }
        if (clash) {
            return AskWithoutAdding(question, *clash);
        }
        const Button answer = platform::MsgCustom(
            {.text = question + "\r「覆蓋」以檔案資料取代原有資料，「附加」將檔案資料加在原有資料之後，"
                                "「取消」不匯入，原有資料未變動。",
             .kind = platform::MessageKind::Confirmation,
             .buttons = {Button::Yes, Button::No, Button::Cancel},
             .buttonCaptions = {"覆蓋", "附加", "取消"},
             .destructive = true});
        if (answer == Button::Yes) {
            return ReplaceAnswer::Replace;
        }
        return answer == Button::No ? ReplaceAnswer::Append : ReplaceAnswer::Decline;
    }

    /// Added to the stored rows, the file would hold a key twice: the question names its record and offers
    /// only the replace.
    static ReplaceAnswer AskWithoutAdding(const QString& question, const KeyedRecord& clash) {
        using platform::Button;
        const Button answer =
            platform::MsgCustom({.text = question +
                                         QString("\r檔案第%1筆資料的%2與原有資料相同，無法附加。")
                                             .arg(clash.record)
                                             .arg(clash.named) +
                                         "\r「覆蓋」以檔案資料取代原有資料，「取消」不匯入，原有資料未變動。",
                                 .kind = platform::MessageKind::Confirmation,
                                 .buttons = {Button::Yes, Button::Cancel},
                                 .buttonCaptions = {"覆蓋", "取消"},
                                 .destructive = true});
        return answer == Button::Yes ? ReplaceAnswer::Replace : ReplaceAnswer::Decline;
    }

    /// What one way of storing the rows stored.
    struct Stored {
        int64_t rows = 0;
        std::map<QString, int64_t> byBusiness;

        void Add(const SqlRow& row) {
            ++rows;
            ++byBusiness[row.Text("BAN")];
        }
    };

    ImportResult Store(const RecordFile& file, const std::set<QString>& kept) {
        platform::Progress progress(kind_.subject + ("[" + ban_ + "]匯入中..."), file.RecordCount());
        const QStringList columns = Maker().ColumnNames();
        std::optional<platform::SqlBulkLoad> load;

        // Before the transaction, which ends first.
        const database::IndexRebuild rebuild(db_, kind_.table, file.RecordCount(),
                                             [&] { progress.SetPosition(file.RecordCount()); });
        if (!kind_.storedOneByOne && platform::SqlBulkLoad::IsWorthIt(file.RecordCount())) {
            try {
                load.emplace(db_, kind_.table, columns);
            } catch (const platform::SqlError&) {
                // Stored one by one.
            }
        }
        database::SqlTransaction transaction(db_);
        database::BulkWrite counts(db_, kind_.table);
        QStringList replaced;
        std::ranges::copy_if(businesses_, std::back_inserter(replaced),
                             [&](const QString& ban) { return !kept.contains(ban); });
        DeleteOldRows(replaced);
        std::ranges::for_each(replaced, [&](const QString& ban) { counts.Empty(ban); });
        const Serials serials = LastSerials();
        std::optional<Stored> stored =
            load ? StoreInBulk(file, *load, serials, counts, progress) : std::nullopt;
        if (!stored) {
            progress.SetPosition(0);
            stored = StoreEach(file, columns, serials, counts, progress);
        }
        counts.Finish();
        transaction.Commit();
        return {.outcome = kept.empty() ? ImportOutcome::Stored : ImportOutcome::Appended,
                .storedRows = stored->rows,
                .businesses = Businesses(*stored, kept)};
    }

    RowMaker Maker() const {
        RowMaker maker(kind_.layout, described_, ban_, group_);
        if (kind_.serialColumn) {
            maker.Ignore(kind_.serialColumn);
        }
        return maker;
    }

    /// The record's row, numbered by `serials` when there are any; nothing for a record that is left out.
    std::optional<SqlRow> RowOf(const components::Record& record, RowMaker& maker, Serials* serials) const {
        ++maker.recordNumber;
        std::optional<SqlRow> row = kind_.toRow(record, maker);
        if (row && kind_.serialColumn) {
            row->Set(kind_.serialColumn, serials ? serials->Next(row->Text("BAN")) : 0);
        }
        return row;
    }

    /// A row may name a business other than the file's: it is asked about and replaced as the file's own,
    /// and refused as the file's would be without basic data.
    void NoteBusiness(const QString& ban, RowMaker& maker) {
        if (businesses_.contains(ban)) {
            return;
        }
        if (kind_.withoutBasicData && !maker.Business(ban)) {
            throw Refusal(QString("第%1筆資料\r\n").arg(maker.recordNumber) +
                          WithBan(kind_.withoutBasicData, ban));
        }
        businesses_ << ban;
    }

    Stored StoreEach(const RecordFile& file, const QStringList& columns, Serials serials,
                     database::BulkWrite& counts, platform::Progress& progress) const {
        const QString insert =
            QString("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(kind_.table, columns.join(", "), platform::SqlPlaceholders(columns.size()));
        RowMaker maker = Maker();
        Stored stored;
        database::RowTally tally(kind_.table);
        for (const components::Record& record : file) {
            try {
                if (const std::optional<SqlRow> row = RowOf(record, maker, &serials)) {
                    db_.Execute(insert, row->Values());
                    tally.Add(*row);
                    stored.Add(*row);
                }
            } catch (const platform::Error&) {
                RethrowForRecord(maker.recordNumber);
            }
            progress.Advance();
        }
        counts.Add(std::move(tally));
        return stored;
    }

    /// Makes the rows of a bulk load, a part at a time, on a thread of its own where the kind allows it.
    class PartMaker {
    public:
        using Part = platform::SqlBulkLoad::Part;

        PartMaker(const FileImport& import, const RecordFile& file, Serials serials,
                  const platform::SqlBulkLoad& load)
            : import_(import),
              maker_(import.Maker()),
              next_(file.begin()),
              end_(file.end()),
              serials_(std::move(serials)),
              load_(load),
              tally_(import.kind_.table) {
            if (import.kind_.rowsOnAnyThread) {
                maker_.KnowEveryBusiness();
            }
        }

        /// The next part, made while the caller stores the one before.
        std::future<std::optional<Part>> Start() {
            const auto make = [this] { return Make(); };
            if (import_.kind_.rowsOnAnyThread) {
                try {
                    return std::async(std::launch::async, make);
                } catch (const std::system_error&) {
                    // No thread to be had: the part is made when it is wanted.
                }
            }
            return std::async(std::launch::deferred, make);
        }

        /// Between parts.
        bool AtEnd() const { return next_ == end_; }
        int RecordsRead() const { return maker_.recordNumber; }
        /// After the last part.
        Stored Made() const { return made_; }
        database::RowTally& Tally() { return tally_; }

    private:
        /// Nothing when a row does not suit the bulk load or a record fails.
        std::optional<Part> Make() {
            Part part = load_.NewPart();
            for (; next_ != end_ && !part.IsFull(); ++next_) {
                try {
                    const std::optional<SqlRow> row = import_.RowOf(*next_, maker_, &serials_);
                    if (!row) {
                        continue;  // left out
                    }
                    if (!part.Add(row->Values())) {
                        return std::nullopt;
                    }
                    tally_.Add(*row);
                    made_.Add(*row);
                } catch (const platform::Error&) {
                    return std::nullopt;  // The rows are then stored one by one, which tells why.
                }
            }
            return part;
        }

        const FileImport& import_;
        RowMaker maker_;
        RecordFile::Iterator next_;
        RecordFile::Iterator end_;
        Serials serials_;
        const platform::SqlBulkLoad& load_;
        Stored made_;
        database::RowTally tally_;
    };

    /// Nothing, with nothing stored, when a row does not suit the bulk load or the engine refuses a part:
    /// the rows are then stored one by one, which tells which record failed and why.
    std::optional<Stored> StoreInBulk(const RecordFile& file, platform::SqlBulkLoad& load,
                                      const Serials& serials, database::BulkWrite& counts,
                                      platform::Progress& progress) {
        database::SqlTransaction attempt(db_);
        try {
            PartMaker maker(*this, file, serials, load);
            for (std::future<std::optional<PartMaker::Part>> next = maker.Start();;) {
                const std::optional<PartMaker::Part> part = next.get();
                if (!part) {
                    return std::nullopt;
                }
                const bool last = maker.AtEnd();
                const int read = maker.RecordsRead();
                if (!last) {
                    next = maker.Start();
                }
                load.Store(*part);
                progress.SetPosition(read);
                if (last) {
                    break;
                }
            }
            attempt.Commit();
            counts.Add(std::move(maker.Tally()));  // only once the rows are there to stay
            return maker.Made();
        } catch (const platform::Error&) {
            return std::nullopt;
        }
    }

    void DeleteOldRows(const QStringList& bans) {
        for (const QString& ban : bans) {
            try {
                db_.Execute("DELETE" + fromClause_, {ban});
            } catch (const platform::SqlError& error) {
                throw Refusal(WithBan(kind_.deleteFailure, ban).replace("%2", error.Message()));
            }
        }
    }

    /// What the file did to each of its businesses, with the rows that each holds counted once the new rows
    /// are committed. The engine removes deleted rows only when a reader passes them after the delete has
    /// committed: this reading of the replaced ones, while the wait window is up, spares the next reader, a
    /// window that lists the rows, from a wait as long as the import's.
    std::vector<BusinessRows> Businesses(const Stored& stored, const std::set<QString>& kept) {
        std::vector<BusinessRows> businesses;
        for (const QString& ban : businesses_) {
            const auto made = stored.byBusiness.find(ban);
            businesses.push_back({.ban = ban,
                                  .stored = made == stored.byBusiness.end() ? 0 : made->second,
                                  .replaced = !kept.contains(ban),
                                  .held = db_.Scalar("SELECT COUNT(*)" + fromClause_, {ban}).Int()});
        }
        return businesses;
    }

    /// After the old rows have gone.
    Serials LastSerials() {
        Serials serials(ban_, group_);
        if (!kind_.serialColumn) {
            return serials;
        }
        const QString last = QString("SELECT MAX(%1)").arg(kind_.serialColumn) + fromClause_;
        for (const QString& ban : businesses_) {
            if (serials.SequenceOf(ban) == ban) {
                serials.Continue(ban, db_.Scalar(last, {ban}).Int());
            }
        }
        return serials;
    }

    const ImportKind& kind_;
    QString ban_;
    QString path_;
    QStringList group_;
    /// The group of a head office's file, then every other business that a row of the file names, in the
    /// order of the file. A file that carries no row of the business in its name leaves that one's rows.
    QStringList businesses_;
    QString fromClause_;
    /// The table's key, unless the rows are numbered afresh, which keeps every key apart.
    QStringList keyColumns_;
    /// The key of each row that the file would store, and the first record that has it.
    std::map<QString, KeyedRecord> keys_;
    std::vector<platform::SqlColumn> described_;  ///< The table's columns, as the database holds them.
    database::SqlConnection& db_ = database::dmQAV().dbQavWin;
};

}  // namespace

ImportResult ImportFile(const ImportKind& kind, const QString& folder, const QString& ban,
                        ReplaceAnswers& answers) {
    try {
        return FileImport(kind, folder, ban).Run(answers);
    } catch (const components::ERowRefused&) {
        if (kind.sizeErrorIsFailure) {
            throw;
        }
        return {ImportOutcome::Unreadable};
    } catch (const Refusal& refusal) {
        if (kind.refusalIsError) {
            platform::MsgError(refusal.Message());
        } else {
            platform::ShowMessage(refusal.Message());
        }
        return {ImportOutcome::Refused};
    }
}

ImportResult ImportFile(const ImportKind& kind, const QString& folder, const QString& ban) {
    ReplaceAnswers answers;
    return ImportFile(kind, folder, ban, answers);
}

ImportResult ImportFileWithReason(const ImportKind& kind, const QString& folder, const QString& ban) {
    ReplaceAnswers answers;
    try {
        return FileImport(kind, folder, ban).Run(answers);
    } catch (const components::ERowRefused&) {
        return {ImportOutcome::Unreadable};
    } catch (const platform::Error& error) {
        const QString heading = common::FailureHeading(error);
        return {.outcome = ImportOutcome::Refused,
                .reason = heading.isEmpty() ? error.Message() : heading + "\r" + error.Message()};
    }
}

void TellNoRecord(const QString& path) {
    platform::MsgWarning(components::NoRecordText(path));
}

void RethrowForRecord(int recordNumber) {
    const QString place = QString("匯入第%1筆資料時, 發生錯誤.\r\n").arg(recordNumber);
    try {
        throw;
    } catch (const Refusal&) {
        throw;
    } catch (const platform::DuplicateKey&) {
        throw platform::DuplicateKey(place + "匯入資料發生重複，請先整理好資料再執行匯入");
    } catch (const platform::SqlError& error) {
        throw platform::SqlError(place + error.Message());
    } catch (const platform::Error& error) {
        throw platform::Error(place + error.Message());
    }
}

}  // namespace transfer
