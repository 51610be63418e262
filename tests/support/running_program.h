#pragma once

#include <QProcess>

#include "support/sandbox.h"

namespace support {

/// A real program of the sandbox's program folder that runs beside the test, on a display of its own, and
/// waits there, at its first window, until the test kills it: a QavDesk that the user keeps open, say.
class RunningProgram {
public:
    /// Copies `program` into the program folder and starts it. Returns once the file `log` of the program
    /// folder holds `started`, which the program writes when it has got so far.
    RunningProgram(const Sandbox& sandbox, const QString& program, const QString& log,
                   const QByteArray& started);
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
