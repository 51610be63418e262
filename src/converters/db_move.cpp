/*
 * Moves the rows of an old Paradox table into the main database, reporting each step to the log
 * and to `output_`. `DoTrans` reads the whole source, asks before emptying the target, makes the
 * backup if wanted, and only then opens the target for `Copy`, which stores the rows in one
 * transaction. A `platform::Error` on the way becomes a message and the result false.
 */
#include "converters/db_move.h"

#include "common/log.h"
#include "converters/paradox_table.h"
#include "database/data_module.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace converters {
namespace {

using database::SqlConnection;
using database::SqlRow;

/// `prefix`, the time and `ending`; a later second while that name is taken.
QString UnusedStampedName(const QString& prefix, const QString& ending) {
    // Keeps a second run within the same second from overwriting a log or backup. The step is
    // taken on the time, not on the text, so a taken name ending in 120059 is followed by 120100.
    for (QDateTime moment = platform::Now();; moment = moment.addSecs(1)) {
        QString name = prefix + moment.toString("yyyyMMddhhmmss") + ending;
        if (!platform::FileExists(name)) {
            return name;
        }
    }
}

/// Empty when no log can be kept; the run goes on without one.
QString CreateLog() {
    try {
        platform::MakeFolder(platform::ProgramFile("Log"));
        QString log = UnusedStampedName(platform::ProgramFile("Log/QavDbMove_"), ".log");
        platform::WriteFile(
            log, platform::ToCp950(platform::Now().toString("執行日期：yyyy/MM/dd  執行時間：hh:mm:ss\r\n")));
        return log;
    } catch (const platform::FileError&) {
        return {};
    }
}

}  // namespace

/// The rows of one run on their way into the open database.
class TdmTrans::Copy {
public:
    Copy(const TdmTrans& run, SqlConnection& db, const MoveParameters& parameters)
        : run_(run), db_(db), names_(TableOf(parameters.Kind)), mode_(parameters.ModeType) {
        // The target's column names are read once, for `Store` to filter each old row by.
        for (const platform::SqlColumn& column : db.Columns(names_.table)) {
            columns_ << column.name;
        }
    }

    bool Run(const database::SqlRows& rows) {
        run_.WriteMsg("來源檔資料庫總筆數: " + QString::number(rows.size()));
        // Opened before the DELETE, so that leaving without `Commit` also brings back the rows
        // that were emptied.
        database::SqlTransaction transaction(db_);
        if (mode_ == MoveMode::EmptyFirst) {
            run_.WriteMsg("清空目的資料庫");
            db_.Execute(QString("DELETE FROM ") + names_.table);
        } else if (mode_ == MoveMode::OnlyIntoEmpty && db_.Exists(QString("SELECT 1 FROM ") + names_.table)) {
            run_.WriteMsg("目的資料庫已有資料，不執行轉換作業");
            // Counts as success, since leaving a filled table alone is what this mode asks for.
            return true;
        }
        run_.WriteMsg("開始轉換...");
        int done = 0;
        for (const SqlRow& row : rows) {
            Store(row);
            ++done;
            // Refused rows count as done too, so the progress reaches the total.
            if (run_.output_.progress) {
                run_.output_.progress(done, static_cast<int>(rows.size()));
            }
        }
        // After emptying, a single refused row undoes everything: with 1 of 100 refused, the
        // target keeps its former rows. The other modes commit the rows that went in and still
        // return false.
        if (refused_ > 0 && mode_ == MoveMode::EmptyFirst) {
            run_.ShowErrMsg(QString("有 %1 筆資料無法轉換，目的資料庫未變更。").arg(refused_));
            return false;
        }
        transaction.Commit();
        Summarise();
        return refused_ == 0;
    }

private:
    void Store(const SqlRow& old) {
        QStringList shared = old.Names();
        // Old columns that the target lacks are dropped without a message; names are compared
        // case-sensitively.
        shared.removeIf([this](const QString& name) { return !columns_.contains(name); });
        const SqlRow row = old.Select(shared);
        // Errors are caught for each row, so one bad row does not keep the following ones from
        // being tried.
        try {
            const SqlRow key = row.Select({names_.key});
            if (!db_.Find(names_.table, key)) {
                db_.Insert(names_.table, row);
                ++inserted_;
            } else if (mode_ == MoveMode::UpdateDuplicates) {
                db_.Update(names_.table, row, key);
                ++updated_;
            }
        } catch (const platform::Error& error) {
            ++refused_;
            // A row number means nothing to the user, who knows the business by its number.
            const QString key = old.Has(names_.key) ? old.Text(names_.key) : QString();
            run_.WriteMsg(QString("%1=%2 資料無法轉換:%3").arg(names_.key, key, error.Message()));
        }
    }

    // Called after the commit, so the counts describe rows that are stored; counts of zero are not
    // mentioned.
    void Summarise() const {
        if (inserted_ > 0) {
            run_.WriteMsg("轉換新增筆數: " + QString::number(inserted_));
        }
        if (updated_ > 0) {
            run_.WriteMsg("轉換更新筆數: " + QString::number(updated_));
        }
        if (refused_ > 0) {
            run_.ShowErrMsg(QString("有 %1 筆資料無法轉換。").arg(refused_));
        } else {
            run_.WriteMsg("資料庫轉換作業完成！");
        }
    }

    const TdmTrans& run_;
    SqlConnection& db_;
    const MovedTable& names_;
    MoveMode mode_;
    QStringList columns_;
    int inserted_ = 0;
    int updated_ = 0;
    int refused_ = 0;
};

// The log belongs to the object, so repeated calls of `DoTrans` write to the same one.
TdmTrans::TdmTrans(Output output) : output_(std::move(output)), log_(CreateLog()) {}

void TdmTrans::WriteMsg(const QString& text) const {
    common::WriteLog(log_, text);
    output_.message(text);
}

void TdmTrans::ShowErrMsg(const QString& text) const {
    common::WriteLog(log_, text);
    output_.error(text);
}

bool TdmTrans::CheckPaths(const MoveParameters& parameters) const {
    const QString source = parameters.SourceProblem();
    // The target is examined only once the source is in order, so the user is told of one problem
    // at a time.
    const QString problem = source.isEmpty() ? parameters.TargetProblem() : source;
    if (!problem.isEmpty()) {
        ShowErrMsg(problem);
    }
    return problem.isEmpty();
}

void TdmTrans::DoBackup(const QString& folder, const QString& database) const {
    const QString backup = UnusedStampedName(platform::JoinPath(folder, "QAV_MAIN_"), ".FDB");
    WriteMsg("執行備份資料庫:" + database + " -> " + backup);
    platform::CopyFile(database, backup);
    WriteMsg("備份成功");
}

/// Emptying the target costs every row stored there: never for a source without rows, and in a window only
/// once the user agrees.
bool TdmTrans::MayEmptyTarget(const QString& target, const MovedTable& names, qsizetype incoming) const {
    if (incoming == 0) {
        ShowErrMsg("來源檔資料庫沒有資料，目的資料庫未變更。");
        return false;
    }
    if (!output_.confirm) {
        return true;
    }
    // This connection is a temporary that closes with the statement, so it is not held open during
    // the question or the backup.
    const int64_t stored = SqlConnection(target).Scalar(QString("SELECT COUNT(*) FROM ") + names.table).Int();
    const QString question = QString(
                                 "新資料庫已有 %1 筆%2，清空資料庫重新寫入將刪除這些資料，"
                                 "改以舊資料庫的 %3 筆重新寫入，是否執行？")
                                 .arg(stored)
                                 .arg(names.caption)
                                 .arg(incoming);
    // An empty target has nothing to lose, so no question is asked.
    if (stored == 0 || output_.confirm(question)) {
        return true;
    }
    WriteMsg("目的資料庫未變更");
    return false;
}

bool TdmTrans::DoTrans(const MoveParameters& parameters) const {
    const MovedTable& names = TableOf(parameters.Kind);
    const QString source = platform::ResolveFile(platform::JoinPath(parameters.SourcePath, names.oldFile));
    const QString target =
        platform::ResolveFile(platform::JoinPath(parameters.TargetPath, database::kMainDbFileName));
    WriteMsg("資料庫轉換作業開始");
    // Names the step under way for the `catch` below, so it must be set before each step that can
    // throw.
    QString failure = "來源檔資料庫開啟發生錯誤:";
    try {
        WriteMsg("開啟來源檔資料庫:" + source + " (" + names.caption + ")");
        // The source is read completely before the target is touched, so an unreadable source
        // changes nothing there.
        const database::SqlRows rows = ParseParadoxTable(platform::ReadFile(source));
        failure = "目的檔資料庫開啟發生錯誤:";
        // Asked before the backup, so a refusal leaves no backup file behind.
        if (parameters.ModeType == MoveMode::EmptyFirst && !MayEmptyTarget(target, names, std::ssize(rows))) {
            return false;
        }
        if (parameters.BackupType == MoveBackup::Make) {
            failure = "備份失敗: ";
            // The copy is made before `db` opens the file, and an error here ends the run before
            // any row is changed.
            DoBackup(parameters.TargetPath, target);
        }
        failure = "目的檔資料庫開啟發生錯誤:";
        WriteMsg("開啟目的檔資料庫:" + target);
        SqlConnection db(target);
        failure = "資料庫轉換作業失敗:";
        return Copy(*this, db, parameters).Run(rows);
    } catch (const platform::Error& error) {
        ShowErrMsg(failure + error.Message());
        return false;
    }
}

}  // namespace converters
