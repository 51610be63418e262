#pragma once

#include "components/record_file.h"
#include "transfer/import/row_maker.h"

// Reads the file of one business into the period database. What differs between the files is an
// `ImportKind`. The file is loaded, every row of it is made and checked, and every question is answered
// before anything changes; the old rows give way to the new ones in one transaction. A row that names its
// business may name another than the file's, whose rows are then asked about and replaced as the file's own.
namespace transfer {

/// Nothing when the user has been told why, or has declined.
using LoadedFile = std::optional<components::RecordFile>;

/// How one kind of file is read. In the texts "%1" is the BAN.
struct ImportKind {
    const components::RecordLayout& layout;
    /// Names the data in the wait window.
    const char* subject = nullptr;
    const char* table = nullptr;
    /// Selects the rows of one business.
    const char* condition = "BAN = ?";
    /// The column that numbers the rows, going on from those that stay.
    const char* serialColumn = nullptr;
    /// The file of a head office that files for its branches replaces their rows too.
    bool coversBranches = false;

    /// Refuses the file when its business, or one that a row names, has no basic data; null when none needs
    /// it.
    const char* withoutBasicData = nullptr;
    /// A row that its table cannot hold joins the kind's `RowMaker::badLines` instead of refusing the file
    /// at once.
    bool tellsEveryBadLine = false;
    /// A `Refusal` is shown in an error box instead of a plain one.
    bool refusalIsError = false;
    /// A line that fails its row check is thrown on, after the loader's own message, instead of ending the
    /// file quietly.
    bool sizeErrorIsFailure = false;
    LoadedFile (*load)(const QString& path, const QString& ban) = nullptr;

    const char* question = "統一編號：%1資料重複，是否覆蓋資料？";
    /// The question also offers to add the file to the old rows.
    bool mayAppend = false;
    /// Brings an older layout up to date, before the rows are checked.
    LoadedFile (*convert)(const components::RecordFile& file) = nullptr;

    /// "%2" is the error.
    const char* deleteFailure = "統一編號：%1資料刪除時發生錯誤 !!\r%2";
    /// Nothing for a record that is left out. Called once for every record to check the file before the
    /// question, and again to store it. Any exception leaves the stored rows as they were.
    std::optional<database::SqlRow> (*toRow)(const components::Record& record, RowMaker& maker) = nullptr;
    /// Never stored in bulk: `toRow` tells the user something, and a bulk load that fails goes through the
    /// records again.
    bool storedOneByOne = false;
    /// `toRow` touches no widget and, but for `RowMaker::Business`, no database: a bulk load makes the rows
    /// of a part on another thread while it stores the part before.
    bool rowsOnAnyThread = false;
};

enum class ImportOutcome {
    Stored,      ///< in place of the old rows, if there were any
    Appended,    ///< after them
    Declined,    ///< by the user
    Empty,       ///< the file holds no record to store; the user has been told, and nothing changed
    Unreadable,  ///< a line or a field has the wrong length; the user has been told
    Refused,     ///< for another reason, which the user has been told, or for its `badLines`
};

/// What a stored file did to the rows of one business.
struct BusinessRows {
    QString ban;
    int64_t stored = 0;     ///< by the file
    bool replaced = false;  ///< the rows that it held before are gone; otherwise the new ones follow them
    int64_t held = 0;       ///< now
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Refused;
    int64_t storedRows = 0;
    /// Once the file is stored or appended: each business of the file, the file's own first.
    std::vector<BusinessRows> businesses;
    /// Of a file that is refused for them, unless it is one of a kind that tells it at once.
    std::vector<QStringList> badLines;
    /// Of a file that is refused, where the user has not been told why.
    QString reason;
};

/// What the user has said about the stored rows of a BAN.
enum class ReplaceAnswer { Replace, Append, Decline };
/// The answers for each BAN. Files that belong together share them.
using ReplaceAnswers = std::map<QString, ReplaceAnswer>;

/// Imports folder/BAN + extension. Whatever it throws, the database is as it was.
ImportResult ImportFile(const ImportKind& kind, const QString& folder, const QString& ban,
                        ReplaceAnswers& answers);
ImportResult ImportFile(const ImportKind& kind, const QString& folder, const QString& ban);
/// The same for a run that tells the outcome of every file at its end: what refuses the file, or fails it,
/// is neither shown nor thrown but left in the result's `reason`. A line that the loader has refused, and
/// shown, makes the file `Unreadable`.
ImportResult ImportFileWithReason(const ImportKind& kind, const QString& folder, const QString& ban);

/// Tells that the file at `path` holds no record to store.
void TellNoRecord(const QString& path);

/// The headline of the error box for whatever an import throws.
inline constexpr char kImportFailure[] = "轉檔發生不明原因錯誤";

/// For a handler around the work on one record: throws the current exception again, naming the record.
[[noreturn]] void RethrowForRecord(int recordNumber);

}  // namespace transfer
