#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

/// A name that one process of this user holds at a time. The system frees it when its holder dies.
class InstanceLock {
public:
    /// Tries to take the name.
    explicit InstanceLock(const QString& name);
    ~InstanceLock();

    bool IsHeld() const { return file_.isLocked(); }

    /// For the holder: what to do when another process asks it to come to the front.
    void OnActivation(std::function<void()> activate);

    /// For the loser: asks the holder to come to the front.
    void ActivateHolder() const;
    /// The same without trying to take the name, which its holder may be just about to do.
    static void ActivateHolderOf(const QString& name);

private:
    QString socketPath_;
    QLockFile file_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform
