#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace upload {

/// The card client's error codes. Users see them in hexadecimal and quote them to the help desk.
enum class CardCode : uint32_t {
    None = 0,
    WrongPin = 0x56,
    PinLength = 0xA2,
    WrongPinOneTryLeft = 0x63C1,
    PinLocked = 0x6983,
    NoModule = 0x7301,
    Cancelled = 0xFFFF,
    NoReader = 0x8010002E,
    NoCard = 0x8010006E,
    NoCertificate = 0x84000001,
    SigningFailed = 0x86103002,
    LoginFailed = 0xE6000024,
    EmptyPin = 0xE6000029,
};

/// The certificate card in the reader, reached through a PKCS#11 module. Destroying the object logs out.
class SmartCard {
public:
    SmartCard();
    ~SmartCard();

    /// Loads the module and nothing more.
    CardCode LoadModule(const QString& module);
    /// Loads the module, finds the first card with a signature certificate and reads that certificate.
    CardCode Open(const QString& module);
    /// The subject's serialNumber. Only after a successful Open, as the two below.
    QString HolderId() const;
    /// Shows the card the PIN, exactly once.
    CardCode Login(const QString& pin);
    /// CMS SignedData (DER) holding `content`; empty when the card did not sign.
    QByteArray Sign(const QByteArray& content);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace upload
