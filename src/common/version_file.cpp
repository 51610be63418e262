/*
 * Reads and writes the enciphered INI text that holds the program's version and its date, and
 * enciphers other files with the same settings. `VersionCipher` supplies those settings for
 * reading and writing alike. Reading and `CryptFile` run inside `Attempt`, which turns a
 * `platform::Error` into a message and false, while `WriteVersionFile` lets errors reach its
 * caller. `LoadProgramVersion` must run before `VersionLine` has anything to show.
 */
#include "common/version_file.h"

#include "common/period.h"
#include "components/cipher_container.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/settings.h"

namespace common {
namespace {

components::TEncrypt VersionCipher() {
    components::TEncrypt cipher;
    cipher.Tax = components::TTaxType::QAV;
    cipher.PW = platform::Setting("Cipher", "VersionFilePassword");
    return cipher;
}

/// Shows the user why `work` failed.
bool Attempt(const std::function<void()>& work) {
    try {
        work();
        // Other exception types are not caught and pass on to the caller.
        return true;
    } catch (const platform::Error& error) {
        platform::ShowMessage(error.Message());
        return false;
    }
}

}  // namespace

QString VersionLine() {
    return "版本 " + gVersion + ' ' + gVersionDateText;
}

bool LoadProgramVersion() {
    const bool read = ReadVersionFile(platform::ProgramFile(kVersionFileName), gVersion, gVersionDate);
    // Built whatever the result, so that the text always goes with the current `gVersionDate`.
    gVersionDateText = "版本日期：" + RocDateText(gVersionDate);
    return read;
}

bool ReadVersionFile(const QString& fileName, QString& version, QString& versionDate) {
    // A missing file shows no message, unlike one that cannot be read or deciphered.
    if (!platform::FileExists(fileName)) {
        version = "xxxx";
        versionDate = "xxxxxxxx";
        return false;
    }
    return Attempt([&] {
        const QByteArray plain = VersionCipher().DecryptBytes(platform::ReadFile(fileName));
        const platform::IniFile ini(platform::FromUtf8OrCp950(plain));
        // Assigned only after reading and deciphering, so a failure there leaves both outputs
        // untouched.
        version = ini.Read("Version", "now");
        versionDate = ini.Read("VersionDate", "date");
    });
}

void WriteVersionFile(const QString& fileName, const QString& version, const QString& versionDate) {
    platform::IniFile ini;
    ini.Write("Version", "now", version);
    ini.Write("VersionDate", "date", versionDate);
    components::TEncrypt cipher = VersionCipher();
    // The one body that every program of every release can read.
    cipher.CryptoType = components::TCryptoType::ctCBC;
    // The content is enciphered in full before `WriteFile` is called, so an error up to then
    // cannot touch the old file.
    platform::WriteFile(fileName, cipher.EncryptBytes(platform::ToCp950(ini.Text())));
}

bool CryptFile(const QString& source, const QString& destination, const QString& mode) {
    return Attempt([&] {
        components::TEncrypt cipher = VersionCipher();
        cipher.FileSource = source;
        cipher.FileDestination = destination;
        // The mode is compared without regard to case, so "e" works too. Any other mode throws
        // before a file is touched, and `Attempt` reports it like a failed cipher run.
        if (mode.toUpper() == "E") {
            cipher.Encrypt();
        } else if (mode.toUpper() == "D") {
            cipher.Decrypt();
        } else {
            throw platform::Error("需定義加解密方式");
        }
    });
}

}  // namespace common
