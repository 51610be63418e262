#pragma once

#include <QProcess>
#include <cstdint>

namespace support {

/// The settings store's lock, held by another process (the real flock(1)) for as long as this lives or until
/// Release, as a program of the system holds it that was stopped while it wrote.
class HeldSettingsStore {
public:
    /// Returns once the lock is held.
    HeldSettingsStore();
    ~HeldSettingsStore() { Release(); }
    HeldSettingsStore(const HeldSettingsStore&) = delete;
    HeldSettingsStore& operator=(const HeldSettingsStore&) = delete;

    /// Lets go of the lock, and returns once it is free.
    void Release();

private:
    QProcess holder_;
};

/// How often programs have taken the settings store, as its holders count their turns in the lock file.
uint64_t SettingsStoreTurns();

}  // namespace support
