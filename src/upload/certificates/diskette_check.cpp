#include "upload/certificates/diskette_check.h"

#include <QDir>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/settings.h"

namespace upload {
namespace {

constexpr char kCheckBoth[] = ", 請檢查憑證磁片與私秘金鑰磁片是否正確, 並重新輸入資料.";

}  // namespace

DisketteCheck::DisketteCheck(TGCACtrl& control, QString checkId)
    : control_(control), checkId_(std::move(checkId)) {}

void DisketteCheck::Next(Drive drive, const QString& password) {
    switch (step_) {
        case Step::Certificate:
            return Load(drive, "*.cer", control_.Cert, "本磁片不是憑證磁片.", Step::Key);
        case Step::Key:
            return Load(drive, "*.pvk", control_.Pvk, "本磁片不是私秘金鑰磁片.", Step::Password);
        case Step::Password:
            return CheckPassword(password);
        case Step::Passed:
        case Step::GivenUp:
            return;
    }
}

void DisketteCheck::Prior() {
    if (step_ == Step::Key) {
        step_ = Step::Certificate;
    } else if (step_ == Step::Password) {
        step_ = Step::Key;
    }
}

void DisketteCheck::Load(Drive drive, const QString& pattern, QByteArray& buffer, const QString& whenMissing,
                         Step next) {
    const QString folder = DriveFolder(drive);
    const QStringList names = platform::ListFiles(folder, pattern);
    if (names.isEmpty()) {
        platform::MsgError(whenMissing);
        return;
    }
    buffer = platform::ReadFile(platform::JoinPath(folder, names.front()));
    step_ = next;
}

void DisketteCheck::CheckPassword(const QString& password) {
    control_.Password = password;
    if (!control_.VerifyKeypair()) {
        RefusePassword();
    } else if (!control_.GetCertInfo()) {
        StartOver(QString("取得憑證使用者資料失敗") + kCheckBoth);
    } else if (!checkId_.isEmpty() && control_.ID != checkId_) {
        StartOver("此憑證登錄之使用者為" + control_.CommonName + kCheckBoth);
    } else {
        step_ = Step::Passed;
    }
}

void DisketteCheck::RefusePassword() {
    switch (control_.ErrorNo) {
        case TGCACtrl::kKeypairMismatch:
            return StartOver(QString("憑證資料與私秘金鑰不成對") + kCheckBoth);
        case TGCACtrl::kBadCertificate:
            return StartOver("憑證資料錯誤, 請檢查憑證磁片是否正確, 並重新輸入憑證資料.");
        case TGCACtrl::kWrongPassword:
            platform::MsgError("密碼錯誤, 請重新輸入正確密碼.");
            break;
        default:
            platform::MsgError(TGCACtrl::GetErrorMessage(control_.ErrorNo));
    }
    if (attempts_++ >= kMaxErrorPasswdCount) {
        step_ = Step::GivenUp;
    }
}

void DisketteCheck::StartOver(const QString& reason) {
    platform::MsgError(reason);
    attempts_ = 1;
    step_ = Step::Certificate;
}

QString DriveFolder(Drive drive) {
    const QString folder = platform::Setting("Certificates", drive == Drive::A ? "DriveA" : "DriveB");
    return QDir(platform::ProgramFolder()).absoluteFilePath(folder);
}

}  // namespace upload
