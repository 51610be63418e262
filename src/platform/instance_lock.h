#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

/// A name that one process of this user holds at a time in one program folder, whatever temporary folder
/// each was started with: copies in other program folders hold it apart. The system frees it when its
/// holder dies.
class InstanceLock {
public:
    /// Tries to take the name. Throws FileError, naming the folder and the system's error, when the lock
    /// can be neither taken nor found held, so that no such failure passes for another running copy.
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    Q_DISABLE_COPY_MOVE(InstanceLock)

    /// False only when another process holds the name.
    bool IsHeld() const { return held_; }

    /// The file on which the lock is held.
    QString File() const { return socketPath_ + ".lock"; }

    /// For the holder: what to do when another process asks it to come to the front.
    void OnActivation(std::function<void()> activate);

    /// For the loser: asks the holder to come to the front.
    void ActivateHolder() const;
    /// The same without trying to take the name, which its holder may be just about to do.
    static void ActivateHolderOf(const QString& name);

private:
    QString socketPath_;
    int file_ = -1;
    bool held_ = false;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform
