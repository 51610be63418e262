#pragma once

#include "platform/ini_file.h"

// QAVPath.ini and TmpBAN.ini in the program folder. Only the installation creates QAVPath.ini: without it
// reads give empty texts or their default, and writes are dropped.

namespace common {

/// Creates QAVPath.ini with its defaults, unless there is one.
void CreateQavPathIni();

/// Loads an INI file; one in the ANSI code page is first rewritten as UTF-8.
platform::IniFile OpenUtf8IniFile(const QString& fileName);

/// A key of any section of QAVPath.ini. `fallback` stands for a missing key, not for a missing file.
QString ReadPathIniString(const QString& section, const QString& key, const QString& fallback = {});
void WritePathIniString(const QString& section, const QString& key, const QString& value);

// The keys of the section [OwnerPath].
QString ReadOwnerPathKey(const QString& key, const QString& fallback = {});
int ReadOwnerPathInt(const QString& key, int fallback = 0);
/// On for "true" and for any number but 0.
bool ReadOwnerPathBool(const QString& key);
void WriteOwnerPathKey(const QString& key, const QString& value);

/// The path index of a screen: which of the two remembered folders it starts in.
constexpr int kDbPathIndex = 1;
constexpr int kUpLoadPathIndex = 2;

/// The remembered folder; empty when it no longer exists. Also refreshes the four switches below.
QString ReadOwnerPath(int kind);
void WriteOwnerPath(const QString& path, int kind);

inline bool gShowWaitTimer = false;    ///< The wait window shows the elapsed time.
inline bool gPrintBlackWhite = false;  ///< Reports print without colour.
inline bool gAttnMk = false;           ///< The key ATTNMK, a switch of the invoice audit.
inline bool gLogTaxCht = false;        ///< Calls of the card client are traced.

/// The business last worked on.
QString GetCurrBan();
void SetCurrBan(const QString& ban);

/// The section of TmpBAN.ini in which a BAN is "Y" from the building of its statistics until a declaration
/// screen has offered to use them.
inline constexpr char kAuditedBanSection[] = "210BAN";

enum class IniAccess { Get, Set };

/// Get answers the key's value, or `newValue` when it is missing; Set stores `newValue` and answers it.
QString AccessTmpBanIni(const QString& section, const QString& key, IniAccess mode, const QString& newValue);

}  // namespace common
