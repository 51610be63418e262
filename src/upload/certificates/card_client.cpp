#include "upload/certificates/card_client.h"

#include "common/log.h"
#include "common/settings_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace upload {
namespace {

constexpr std::pair<CardCode, const char*> kErrorTexts[] = {
    {CardCode::WrongPin, "PIN 錯誤"},
    {CardCode::PinLength, "PIN 碼長度不正確"},
    {CardCode::WrongPinOneTryLeft, "PIN 碼驗證錯誤剩 1 機會"},
    {CardCode::PinLocked, "PIN 碼已鎖死"},
    {CardCode::NoModule, "指定的 DLL 無法載入"},
    {CardCode::Cancelled, "使用者取消"},
    {CardCode::NoReader, "找不到智慧卡讀取裝置"},
    {CardCode::NoCard, "未讀取到 IC 卡"},
    {CardCode::NoCertificate, "憑證尚未設定"},
    {CardCode::SigningFailed, "簽章錯誤"},
    {CardCode::LoginFailed, "智慧卡 PIN 碼驗證錯誤"},
    {CardCode::EmptyPin, "PIN 碼長度為 0"},
};

constexpr char kRegisteredValue[] = "CheckTWCACom";

QString Module() {
    return platform::Setting("Certificates", "CardModule");
}

}  // namespace

CardClient::CardClient(AskPin askPin) : askPin_(std::move(askPin)) {}

QString CardClient::GetCompanyCardHolderId() {
    RegisterModuleOnce();
    const QString holderId = GetCertSID();
    if (holderId.isEmpty()) {
        platform::ShowMessage("工商憑證驗證時,發生錯誤 : " + GetCHTErrCodeHex() + GetCHTErrDesc());
    }
    return holderId;
}

QString CardClient::GetCertSID() {
    WriteCHTLog("CreateCertInfo Start");
    const std::unique_ptr<SmartCard> card = OpenCard();
    WriteCHTLog("CreateCertInfo End");
    return card ? card->HolderId() : QString();
}

QString CardClient::CertSingDataB64(const QString& text, const QString& pin) {
    WriteCHTLog("CertSingDataB64 Start");
    ForgetPin();
    QString signedText;
    if (std::unique_ptr<SmartCard> card = OpenCard()) {
        lastError_ = card->Login(pin);
        if (lastError_ == CardCode::None) {
            loggedIn_ = std::move(card);
            signedText = SignLoggedIn(text);
        }
    }
    if (signedText.isEmpty()) {
        WriteCHTLog("SignedData.MakeSignedData ErrCode" + LastErrorText());
    }
    WriteCHTLog("CertSingDataB64 End");
    return signedText;
}

QString CardClient::CertSingDataB64InputPin(const QString& text) {
    while (true) {
        WriteCHTLog("CertSingDataB64 InputPin Start");
        const std::optional<QString> pin = askPin_();
        WriteCHTLog("CertSingDataB64 InputPin End");
        if (!pin) {
            lastError_ = CardCode::Cancelled;
            WriteCHTLog("InputPin User Cancel");
            return {};
        }
        if (QString signedText = CertSingDataB64(text, *pin); !signedText.isEmpty()) {
            return signedText;
        }
        platform::MsgError(LastErrorText(), "憑證錯誤");
    }
}

QString CardClient::SignText(const QString& text) {
    const QString signedText = loggedIn_ ? SignLoggedIn(text) : QString();
    return signedText.isEmpty() ? CertSingDataB64InputPin(text) : signedText;
}

QString CardClient::SignFileWithCard(const QString& prefix, const QString& package,
                                     const QString& signedFile) {
    if (!platform::RemoveFile(signedFile)) {
        return "無法清除舊檔案：" + signedFile;
    }
    try {
        const QString signedText = SignText(platform::ReadFile(package).toBase64());
        if (signedText.isEmpty()) {
            return GetCHTErrDesc();
        }
        platform::WriteFile(signedFile, (prefix + signedText + "\r\n").toUtf8());
        return {};
    } catch (const platform::FileError& error) {
        return error.Message();
    }
}

void CardClient::ForgetPin() {
    loggedIn_.reset();
}

QString CardClient::GetCHTErrCodeHex() const {
    return QString::number(static_cast<uint32_t>(lastError_), 16).toUpper();
}

QString CardClient::GetCHTErrDesc() const {
    for (const auto& [code, text] : kErrorTexts) {
        if (code == lastError_) {
            return text;
        }
    }
    return {};
}

/// Until the module has loaded once for this user, a failure also says what is missing.
void CardClient::RegisterModuleOnce() {
    const platform::RegistryKey registry = platform::QavRegistry();
    if (registry.Read(kRegisteredValue) == "Yes") {
        return;
    }
    const QString module = Module();
    if (SmartCard().LoadModule(module) == CardCode::None) {
        registry.Write(kRegisteredValue, "Yes");
        return;
    }
    const QString unset =
        QString("讀卡程式（%1 [Certificates] CardModule）").arg(platform::kSettingsFileName);
    platform::ShowMessage("註冊元件錯誤: " + (module.isEmpty() ? unset : module) + " 找不到");
}

std::unique_ptr<SmartCard> CardClient::OpenCard() {
    auto card = std::make_unique<SmartCard>();
    lastError_ = card->Open(Module());
    if (lastError_ != CardCode::None) {
        WriteCHTLog("SignedData.ReadSignatureCer ErrCode" + LastErrorText());
        return nullptr;
    }
    return card;
}

QString CardClient::SignLoggedIn(const QString& text) {
    const QByteArray signedData = loggedIn_->Sign(text.toUtf8());
    lastError_ = signedData.isEmpty() ? CardCode::SigningFailed : CardCode::None;
    if (signedData.isEmpty()) {
        ForgetPin();
    }
    return signedData.toBase64();
}

QString CardClient::LastErrorText() const {
    return '[' + GetCHTErrCodeHex() + ']' + GetCHTErrDesc();
}

void WriteCHTLog(const QString& text) {
    if (common::ReadOwnerPathBool("LogTAXCHT")) {
        common::WriteLog(text);
    }
}

}  // namespace upload
