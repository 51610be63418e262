#pragma once

#include <QTemporaryDir>
#include <QUrl>
#include <map>

#include <gmock/gmock.h>

#include "support/printers.h"
#include "support/scripted_prompter.h"

namespace support {

/// A world of its own for one test: an empty program folder, registry, desktop data folder and temporary
/// folder (child processes inherit the last three), a scripted prompter, no browser, and a clock stopped at
/// 113/03/10 09:30:00.
class Sandbox {
public:
    Sandbox();
    virtual ~Sandbox();

    /// The program folder.
    QString Home() const { return Path("home"); }
    /// A path in the sandbox, outside the program folder.
    QString Path(const QString& name) const { return root_.filePath(name); }
    /// Writes a file at Path(name), with its folders, and returns its path.
    QString Write(const QString& name, QByteArrayView content) const;

    ScriptedPrompter prompter;
    QList<QUrl> openedUrls;

protected:
    /// Points an environment variable at a folder for as long as the sandbox lives.
    void Redirect(const char* variable, const QString& folder);

private:
    QTemporaryDir root_;
    std::map<const char*, QByteArray> savedEnvironment_;
};

/// Puts a folder where the instance lock `name` of the program folder keeps its file, as a folder that takes
/// no file would leave it: the lock can then be neither taken nor found held. The folder goes with this
/// object, since the lock folder is the user's own, outside every sandbox: one left behind would refuse its
/// lock to any later program folder that the system gives the same device and inode.
class SpoiledInstanceLock {
public:
    explicit SpoiledInstanceLock(const QString& name);
    ~SpoiledInstanceLock();
    SpoiledInstanceLock(const SpoiledInstanceLock&) = delete;
    SpoiledInstanceLock& operator=(const SpoiledInstanceLock&) = delete;

private:
    QString folder_;
};

}  // namespace support
