#pragma once

#include <QString>

// The period that this run works on, and the folders that go with it. "home" is the program folder.

namespace common {

/// The name of a period's database, and of its template in home/DB.
inline constexpr char kPeriodDbFileName[] = "QAV_WIN.FDB";

/// Makes `period` the one worked on: sets the run variables, creates the folders, starts the program log
/// afresh and writes the registry's defaults. Throws, and changes nothing, unless `IsValidPeriod(period)`.
void SetWorkPeriod(const QString& period);

/// Throws the error that `SetWorkPeriod` gives for a period that it refuses. The period comes from the
/// command line or the registry and becomes part of paths.
void RequireValidPeriod(const QString& period);

/// Copies the template to home/DB/<period>/ unless the period has its database already; true when it did.
/// Throws, leaving no partial file, when the period is invalid or the template is missing or cannot be
/// copied. It does not depend on the run variables: call it before `SetWorkPeriod`, and a failed change of
/// period keeps the old one.
bool ProvisionPeriodDatabase(const QString& period);

/// Sends the program log to another file, until the next `SetWorkPeriod`.
void RedirectProgramLog(const QString& fileName);

// The run variables: empty until `SetWorkPeriod`, which alone can change them.
extern const QString& gWorkPeriod;       ///< YYYMM
extern const QString& gNextPeriod;       ///< The month after it.
extern const QString& gPathSelectedKey;  ///< The key of QAVPath.ini that keeps this period's folder choice.
extern const QString& gRocToday;         ///< YYYMMDD, at the time of the set-up.
extern const QString& gHomePath;         ///< home
extern const QString& gAppPath;          ///< home
extern const QString& gUpLoadPath;       ///< home/UpLoad/
extern const QString& gDefaultPath;      ///< home/UpLoad/Default/<period>/
extern const QString& gBackUpPath;       ///< home/UpLoad/BackUp/<period>/
extern const QString& gApplyTETPath;     ///< home/UpLoad/ApplyTET/, with the receipts in a folder per period.
extern const QString& gLogPath;          ///< home/Log/
extern const QString& gDbTxtPath;        ///< home/DbTxt
extern const QString& gHelpPath;         ///< home/Help
extern const QString& gTempPath;         ///< This user's private temporary folder, ending in "/".
extern const QString& gDBPath;           ///< home/DB/
extern const QString& gPeriodDbFile;     ///< home/DB/<period>/QAV_WIN.FDB
extern const QString& gLogFileName;      ///< home/qav.log
extern const bool& gDebugMode;

/// home/UpLoad after the set-up; later the folder last picked in the media-file chooser.
inline QString gSelectedDir;

/// The upload trace, named by the upload engine.
inline QString gUploadLogFileName;

}  // namespace common
