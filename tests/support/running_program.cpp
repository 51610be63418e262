/*
 * Starts a copy of a program in the sandbox's program folder and polls its log until the awaited
 * text turns up, so that a test knows how far the program has got. A start that fails or takes too
 * long is recorded as a test failure, not thrown, and the destructor ends whatever still runs.
 */
#include "support/running_program.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include "platform/encoding.h"
#include "platform/files.h"

namespace support {

RunningProgram::RunningProgram(const Sandbox& sandbox, const QString& program, const QString& log,
                               const QString& started) {
    constexpr int kStartMs = 30'000;
    constexpr int kPollMs = 50;
    const QString copy = platform::JoinPath(sandbox.Home(), QFileInfo(program).fileName());
    // QFile::copy never overwrites, so the copy of an earlier start has to go first.
    platform::RemoveFile(copy);
    EXPECT_TRUE(QFile::copy(program, copy)) << program.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process_.setProcessEnvironment(environment);
    process_.start(copy, {});
    if (!process_.waitForStarted()) {
        ADD_FAILURE() << copy.toStdString() << ": " << process_.errorString().toStdString();
        return;
    }
    const QString logFile = platform::JoinPath(sandbox.Home(), log);
    for (const QDeadlineTimer deadline(kStartMs); !deadline.hasExpired();) {
        if (QFileInfo::exists(logFile) &&
            platform::FromCp950(platform::ReadFile(logFile)).contains(started)) {
            return;
        }
        // Doubles as the pause between two polls, and ends the loop early when the program exits
        // during it.
        if (process_.waitForFinished(kPollMs)) {
            break;
        }
    }
    ADD_FAILURE() << copy.toStdString() << " did not get as far as " << started.toStdString() << ": "
                  << process_.readAllStandardError().toStdString();
}

RunningProgram::~RunningProgram() {
    Kill();
}

void RunningProgram::Kill() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

}  // namespace support
