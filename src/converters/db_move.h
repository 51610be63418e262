#pragma once

#include "converters/command_line.h"
#include "converters/move_parameters.h"

namespace converters {

/// QavDbMove's work: copies the basic data of the old desktop tables into the main database. Everything that
/// it reports also goes to a log file of its own.
class TdmTrans {
public:
    struct Output {
        LineWriter message;
        LineWriter error;
        std::function<void(int done, int total)> progress;
        /// Asks before the stored rows are emptied; unset in a console run, whose arguments said so already.
        std::function<bool(const QString& question)> confirm;
    };

    explicit TdmTrans(Output output);

    /// Whether both folders hold their file; says what is missing.
    bool CheckPaths(const MoveParameters& parameters) const;

    /// One transaction. A row that the database refuses is named and left out, which makes the result false;
    /// any other failure changes nothing.
    bool DoTrans(const MoveParameters& parameters) const;

private:
    class Copy;

    void WriteMsg(const QString& text) const;
    void ShowErrMsg(const QString& text) const;
    void DoBackup(const QString& folder, const QString& database) const;
    bool MayEmptyTarget(const QString& target, const MovedTable& names, qsizetype incoming) const;

    Output output_;
    QString log_;
};

/// QavDbMove with arguments. False when they are wrong or the run fails.
bool RunDbMoveInConsole(const QStringList& arguments, const LineWriter& print);

}  // namespace converters
