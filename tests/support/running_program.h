#pragma once

#include <QProcess>

#include "support/sandbox.h"

namespace support {

/// What QavDesk writes into UpLoad/qav.log as the last step of its start, just before its first window: by
/// then it holds its lock, has looked for a running QavAudit, and has taken its part in the work files
/// (sweeping them when it found itself alone). Its "QavDesk.exe - Start" comes before all of these.
inline constexpr char kDeskAtFirstWindow[] = "版本日期：";

/// A real program of the sandbox's program folder that runs beside the test, on a display of its own, and
/// waits there, at its first window, until the test kills it: a QavDesk that the user keeps open, say.
class RunningProgram {
public:
    /// Copies `program` into the program folder and starts it. Returns once the file `log` of the program
    /// folder, which is in CP950, holds `started`, which the program writes when it has got so far.
    RunningProgram(const Sandbox& sandbox, const QString& program, const QString& log,
                   const QString& started);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    qint64 ProcessId() const { return process_.processId(); }

    /// Ends it as a crash or the system would, with no chance to tidy up, and waits for its end.
    void Kill();

private:
    QProcess process_;
};

}  // namespace support
