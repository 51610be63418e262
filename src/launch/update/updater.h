#pragma once

#include "common/tax_reply_xml.h"
#include "launch/update/downloader.h"
#include "launch/update/release.h"
#include "launch/update/update_log.h"

namespace launch {

/// Update's arguments. When the list has a newer updater, the first stage fetches only that and starts it as
/// the second stage, which replaces the old updater and installs the rest.
struct UpdateCommandLine {
    QString stage;   ///< "U" in the second stage.
    QString caller;  ///< The command line of a program to start after the second stage.

    bool IsSecondStage() const { return stage == "U"; }
    bool StartsCaller() const { return stage.toUpper() == "U" && !caller.trimmed().isEmpty(); }
};

enum class UpdateOutcome {
    Current,  ///< There was nothing to install.
    Installed,
    HandOver,  ///< A new updater lies ready: see `StartSecondStage`.
    Failed,    ///< Also when cancelled. The log says why.
    NotBegun,  ///< The installed version is unknown, or the service cannot be reached.
};

/// Asks the update service for the newest version and installs it into the program folder.
class Updater {
public:
    explicit Updater(bool secondStage) : secondStage_(secondStage) {}

    /// One whole run. Every failure is logged or shown; none is thrown.
    UpdateOutcome Run();

    UpdateLog log;
    Downloader downloader;
    /// These are told a version, a blank and its date.
    std::function<void(const QString&)> onNowVersion = [](const QString&) {};
    std::function<void(const QString&)> onNewVersion = [](const QString&) {};

private:
    UpdateOutcome PrepareAndUpdate();
    bool ReadCurrentVersion();
    UpdateOutcome FetchUpdateConfig();
    UpdateOutcome HandleAnswer(const QString& answer);
    UpdateOutcome CompareVersions(const common::TaxReplyXml& list);
    UpdateOutcome DoUpdate(const common::TaxReplyXml& list);

    const bool secondStage_;
    Release installed_;
};

/// Starts the new updater, to outlive this one. Throws when it does not start.
void StartSecondStage(const UpdateCommandLine& commandLine);

/// Starts the program that the command line names. Throws when it does not start.
void StartCaller(const UpdateCommandLine& commandLine);

}  // namespace launch
