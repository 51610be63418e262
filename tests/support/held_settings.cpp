/*
 * Lets a test find the settings store locked by another process, and read how many turns its lock
 * file counts. The child reports once it has the lock, and giving up the lock means ending the
 * child.
 */
#include "support/held_settings.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/paths.h"

namespace support {

HeldSettingsStore::HeldSettingsStore() {
    constexpr int kStartMs = 10'000;
    platform::MakeFolder(platform::UserConfigFolder());
    // The lock passes to the shell's cat, which lives until its input ends.
    holder_.start("flock", {platform::JoinPath(platform::UserConfigFolder(), "values.lock"), "sh", "-c",
                            "echo held && exec cat"});
    while (!holder_.readAllStandardOutput().contains("held")) {
        if (!holder_.waitForReadyRead(kStartMs)) {
            ADD_FAILURE() << "flock did not take the settings store's lock: "
                          << holder_.readAllStandardError().toStdString();
            return;
        }
    }
}

uint64_t SettingsStoreTurns() {
    uint64_t turns = 0;
    const QString path = platform::JoinPath(platform::UserConfigFolder(), "values.lock");
    const QByteArray lockFile = platform::FileExists(path) ? platform::ReadFile(path) : QByteArray();
    // A missing or empty file gives 0, and a short one fills only the first bytes.
    std::memcpy(&turns, lockFile.constData(), std::min<size_t>(sizeof turns, lockFile.size()));
    return turns;
}

void HeldSettingsStore::Release() {
    if (holder_.state() != QProcess::NotRunning) {
        // End of input ends cat, and with it the lock. The destructor's call after a Release finds
        // no process running.
        holder_.closeWriteChannel();
        holder_.waitForFinished();
    }
}

}  // namespace support
