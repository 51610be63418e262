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

/// What the user can do about a reader program that cannot be loaded: set it where it is looked for.
QString ModuleFaultText() {
    const QString module = Module();
    const QString where = QString("%1 的 [Certificates] CardModule").arg(platform::kSettingsFileName);
    return module.isEmpty()
               ? "尚未設定讀卡機的讀卡程式（PKCS#11 模組），請於 " + where + " 設定。"
               : "讀卡機的讀卡程式（PKCS#11 模組）無法載入：" + module + "\r請檢查 " + where + " 的設定。";
}

}  // namespace

CardClient::CardClient(AskPin askPin) : askPin_(std::move(askPin)) {}

QString CardClient::GetCompanyCardHolderId() {
    RegisterModuleOnce();
    const QString holderId = GetCertSID();
    if (holderId.isEmpty()) {
        platform::ShowMessage(ModuleMissing()
                                  ? ModuleFaultText()
                                  : "工商憑證驗證時,發生錯誤 : " + GetCHTErrCodeHex() + GetCHTErrDesc());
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
        if (QString signedText = CertSingDataB64(text, *pin); !signedText.isEmpty() || ModuleMissing()) {
            return signedText;  // another PIN would not bring back the reader program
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
    if (ModuleMissing()) {
        return ModuleFaultText();
    }
    for (const auto& [code, text] : kErrorTexts) {
        if (code == lastError_) {
            return text;
        }
    }
    return {};
}

/// Notes for this user that the module has loaded once. A module that does not load is told of by the
/// reading that follows, in one message.
void CardClient::RegisterModuleOnce() {
    const platform::RegistryKey registry = platform::QavRegistry();
    if (registry.Read(kRegisteredValue) != "Yes" && SmartCard().LoadModule(Module()) == CardCode::None) {
        registry.Write(kRegisteredValue, "Yes");
    }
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
