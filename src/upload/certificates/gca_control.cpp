#include "upload/certificates/gca_control.h"

#include "components/base64.h"
#include "platform/error.h"
#include "platform/files.h"
#include "upload/certificates/openssl.h"

namespace upload {
namespace {

/// Each operation owns the 16 numbers that end in its number for success.
constexpr int kOnlineChecked = 0;
constexpr int kInfoRead = 16;
constexpr int kKeypairVerified = 32;
constexpr int kSigned = 48;
constexpr int kSignatureVerified = 64;
constexpr int kSealed = 80;
constexpr int kUnsealed = 96;
constexpr int kEncoded = 112;
constexpr int kDecoded = 128;

/// Added to any of the above when an input is empty.
constexpr int kMissingInput = -14;

constexpr int kOnlineNotServed = -7;
constexpr int kInfoBadCertificate = 13;
constexpr int kExpired = 21;
constexpr int kSignBadCertificate = 42;
constexpr int kSignFailed = 44;
constexpr int kSignWrongPassword = 45;
constexpr int kVerifyBadSignature = 59;
constexpr int kVerifyBadFormat = 61;
constexpr int kSealWrongPassword = 75;
constexpr int kSealBadSender = 76;
constexpr int kSealBadReceiver = 77;
constexpr int kUnsealWrongPassword = 94;
constexpr int kUnsealFailed = 95;
constexpr int kDecodeFailed = 127;

constexpr std::pair<int, const char*> kMessages[] = {
    {-14, "缺乏GCA憑證、受檢憑證、檢驗主機IP、檢驗主機Port或CGI程式路徑, 資料不足, 無法驗證憑證。"},
    {-8, "憑證為無效, OCS Server端傳回資料有誤，無法處理。"},
    {-7, "憑證為無效, 無法服務該憑證，可能是GCA 憑證並非新版或為其他CA所發之客戶憑證。"},
    {-6, "憑證為無效, 憑證資料格式錯誤。"},
    {-5, "憑證為無效, 此憑證為舊GCA所發之客戶憑證，請更新。"},
    {-4, "憑證為無效, 憑證已被廢止。"},
    {-3, "憑證為無效, 憑證廢止中。"},
    {-2, "憑證為無效, 憑證尚未被啟用。"},
    {-1, "憑證為無效, 憑證已過期。"},
    {0, "憑證為有效, 可以使用。"},
    {2, "缺乏憑證資料, 資料不足, 無法取得憑證使用者資訊。"},
    {13, "取得憑證使用者資訊失敗, 憑證錯誤。"},
    {14, "取得憑證使用者資訊失敗, 無法配置記憶體。"},
    {15, "取得憑證使用者資訊失敗, 參數非NULL錯誤。"},
    {16, "取得憑證使用者資訊成功。"},
    {18, "缺乏憑證資料、私密金鑰或密碼, 資料不足, 無法驗對憑證。"},
    {21, "憑證已經過期。"},
    {23, "憑證驗對失敗, 尚未呼叫VOND_clientInitLib。"},
    {29, "憑證驗對失敗, 憑證不成對。"},
    {30, "憑證驗對失敗, 密碼錯誤。"},
    {31, "憑證驗對失敗, 憑證格式有誤。"},
    {32, "憑證驗對成功。"},
    {34, "缺乏私密金鑰或原文資料, 資料不足, 無法製作數位簽章。"},
    {39, "數位簽章製作失敗, 尚未呼叫VOND_clientInitLib。"},
    {42, "數位簽章製作失敗, 憑證資料錯誤。"},
    {43, "數位簽章製作失敗, 資料長度錯誤。"},
    {44, "數位簽章製作失敗, 簽章錯誤。"},
    {45, "數位簽章製作失敗, 密碼錯誤。"},
    {46, "數位簽章製作失敗, 無法配置記憶體。"},
    {47, "數位簽章製作失敗, 參數非NULL錯誤。"},
    {48, "數位簽章製作成功。"},
    {50, "缺乏已加簽之資料, 資料不足, 無法驗證簽章。"},
    {55, "驗證簽章失敗, 尚未呼叫VOND_clientInitLib。"},
    {59, "驗證簽章失敗, 簽章錯誤。"},
    {60, "驗證簽章失敗, 無法取出所加簽的本文。"},
    {61, "驗證簽章失敗, 數位簽章格式有誤。"},
    {62, "驗證簽章失敗, 參數非NULL錯誤。"},
    {63, "驗證簽章失敗, 傳入之數位簽章長度為 0。"},
    {64, "驗證簽章成功。"},
    {66, "缺乏收方憑證、送方憑證、私密金鑰或原文資料, 資料不足, 無法製作數位信封。"},
    {71, "數位信封製作失敗, 尚未呼叫VOND_clientInitLib。"},
    {75, "數位信封製作失敗, 密碼錯誤。"},
    {76, "數位信封製作失敗, 送方憑證格式錯誤。"},
    {77, "數位信封製作失敗, 收方憑證格式錯誤。"},
    {78, "數位信封製作失敗, 無法配置記憶體。"},
    {79, "數位信封製作失敗, 參數非NULL錯誤。"},
    {80, "數位信封製作成功。"},
    {82, "缺乏收方憑證或原文資料, 資料不足, 無法解數位信封。"},
    {87, "解數位信封失敗, 尚未呼叫VOND_clientInitLib。"},
    {90, "解數位信封失敗, 參數非NULL錯誤。"},
    {91, "解數位信封失敗, 送方憑證資料無法配置記憶體。"},
    {92, "解數位信封失敗, 簽章資料無法配置記憶體。"},
    {93, "解數位信封失敗, 明文資料無法配置記憶體。"},
    {94, "解數位信封失敗, 密碼錯誤。"},
    {95, "解數位信封失敗, 無法分解數位信封。"},
    {96, "解數位信封成功。"},
    {98, "缺乏原文資料, 資料不足, 無法Base64編碼。"},
    {111, "Base64編碼失敗。"},
    {112, "Base64編碼成功。"},
    {114, "缺乏原文資料, 資料不足, 無法Base64解碼。"},
    {127, "Base64解碼失敗。"},
    {128, "Base64解碼成功。"},
};

template <typename... Inputs>
bool AnyEmpty(const Inputs&... inputs) {
    return (inputs.isEmpty() || ...);
}

/// A certificate with its key. Which of the two is null tells what was wrong.
struct Keypair {
    openssl::Certificate certificate;  ///< Null when the certificate or the key cannot be read.
    openssl::Key key;                  ///< Null for a wrong password as well.
};

Keypair OpenKeypair(const TGCACtrl& control) {
    openssl::Certificate certificate = openssl::ReadCertificate(control.Cert);
    const openssl::EncryptedKey key = openssl::ReadEncryptedKey(control.Pvk);
    if (!certificate || !key) {
        return {};
    }
    return {std::move(certificate), openssl::DecryptKey(*key, control.Password)};
}

}  // namespace

bool TGCACtrl::CertOnlineCheck(const QString& serverIP, const QString& serverPort, const QString& cgiMethod) {
    const bool missing = AnyEmpty(GcaCert, Cert, serverIP, serverPort, cgiMethod);
    return Fail(missing ? kOnlineChecked + kMissingInput : kOnlineNotServed);
}

bool TGCACtrl::GetCertInfo() {
    if (Cert.isEmpty()) {
        return Fail(kInfoRead + kMissingInput);
    }
    const openssl::Certificate certificate = openssl::ReadCertificate(Cert);
    if (!certificate) {
        return Fail(kInfoBadCertificate);
    }
    CommonName = openssl::SubjectField(*certificate, NID_commonName);
    ID = openssl::SubjectField(*certificate, NID_serialNumber);
    SerialNo = openssl::SerialNumberHex(*certificate);
    return Succeed(kInfoRead);
}

bool TGCACtrl::VerifyKeypair() {
    if (AnyEmpty(Cert, Pvk, Password)) {
        return Fail(kKeypairVerified + kMissingInput);
    }
    const Keypair pair = OpenKeypair(*this);
    if (!pair.key) {
        return Fail(pair.certificate ? kWrongPassword : kBadCertificate);
    }
    if (!openssl::BelongTogether(*pair.certificate, *pair.key)) {
        return Fail(kKeypairMismatch);
    }
    return openssl::HasExpired(*pair.certificate) ? Fail(kExpired) : Succeed(kKeypairVerified);
}

bool TGCACtrl::SignData() {
    Signed.clear();
    if (AnyEmpty(Cert, Pvk, Password, Content)) {
        return Fail(kSigned + kMissingInput);
    }
    const Keypair pair = OpenKeypair(*this);
    if (!pair.key) {
        return Fail(pair.certificate ? kSignWrongPassword : kSignBadCertificate);
    }
    Signed = openssl::Sign(Content, *pair.certificate, *pair.key);
    return Signed.isEmpty() ? Fail(kSignFailed) : Succeed(kSigned);
}

bool TGCACtrl::VerifySignData() {
    if (Signed.isEmpty()) {
        return Fail(kSignatureVerified + kMissingInput);
    }
    if (!OpenSigned()) {
        return Fail(openssl::IsCms(Signed) ? kVerifyBadSignature : kVerifyBadFormat);
    }
    return Succeed(kSignatureVerified);
}

bool TGCACtrl::SealData() {
    sealed.clear();
    if (AnyEmpty(Cert, Pvk, Content, SenderReceiveCert)) {
        return Fail(kSealed + kMissingInput);
    }
    if (!SignData()) {
        const bool password = ErrorNo == kSignWrongPassword || Password.isEmpty();
        return Fail(password ? kSealWrongPassword : kSealBadSender);
    }
    if (const openssl::Certificate receiver = openssl::ReadCertificate(SenderReceiveCert)) {
        sealed = openssl::Encrypt(Signed, *receiver);
    }
    return sealed.isEmpty() ? Fail(kSealBadReceiver) : Succeed(kSealed);
}

bool TGCACtrl::UnsealData() {
    if (AnyEmpty(Cert, Pvk, Password, sealed)) {
        return Fail(kUnsealed + kMissingInput);
    }
    const Keypair pair = OpenKeypair(*this);
    if (!pair.key) {
        return Fail(pair.certificate ? kUnsealWrongPassword : kUnsealFailed);
    }
    Signed = openssl::Decrypt(sealed, *pair.certificate, *pair.key).value_or(QByteArray());
    return OpenSigned() ? Succeed(kUnsealed) : Fail(kUnsealFailed);
}

bool TGCACtrl::Base64Encode() {
    Base64EncodeData = Base64DecodeData.toBase64();
    return Base64DecodeData.isEmpty() ? Fail(kEncoded + kMissingInput) : Succeed(kEncoded);
}

bool TGCACtrl::Base64Decode() {
    if (Base64EncodeData.isEmpty()) {
        return Fail(kDecoded + kMissingInput);
    }
    try {
        Base64DecodeData = components::TBase64::Decode(QString::fromUtf8(Base64EncodeData));
        return Succeed(kDecoded);
    } catch (const platform::Error&) {
        Base64DecodeData.clear();
        return Fail(kDecodeFailed);
    }
}

bool TGCACtrl::Base64EncodeWithFile(const QString& newFile, const QString& oldFile, const QString& prefix,
                                    const QString& postfix) {
    Base64DecodeData = platform::ReadFile(oldFile);
    if (!Base64Encode()) {
        return false;
    }
    QByteArray escaped = Base64EncodeData;
    platform::WriteFile(newFile, prefix.toLatin1() + escaped.replace("=", "%3D") + postfix.toLatin1());
    return true;
}

QString TGCACtrl::GetErrorMessage(int errNo) {
    for (const auto& [number, text] : kMessages) {
        if (number == errNo) {
            return text;
        }
    }
    return "不明原因的錯誤#" + QString::number(errNo);
}

bool TGCACtrl::Succeed(int number) {
    ErrorNo = number;
    return true;
}

bool TGCACtrl::Fail(int number) {
    ErrorNo = number;
    return false;
}

bool TGCACtrl::OpenSigned() {
    const std::optional<openssl::SignedContent> opened = openssl::Verify(Signed);
    const openssl::SignedContent parts = opened.value_or(openssl::SignedContent());
    Content = parts.content;
    SenderReceiveCert = parts.certificate;
    Signature = parts.signature;
    return opened.has_value();
}

}  // namespace upload
