/*
 * Signs with a certificate card through a PKCS#11 module. Open walks the slots until one holds a
 * signature certificate, and leaves that slot, its open session, the certificate and its key ID in
 * the shared State. Login and Sign work on that state, so Open must have succeeded first, and
 * Login has to precede Sign wherever the card guards its key with the PIN. Sign gives OpenSSL a
 * callback that passes the prepared digest to the card, so the private key is never read into the
 * program.
 */
#include "upload/certificates/smart_card.h"

#include <QLibrary>
#include <vector>

#include <openssl/x509v3.h>
#include <p11-kit/pkcs11.h>

#include "upload/certificates/openssl.h"

namespace upload {
namespace {

/// More objects of one class than a certificate card holds.
constexpr CK_ULONG kMaxObjects = 32;
/// Room for the signature of an 8192-bit key.
constexpr CK_ULONG kMaxSignatureSize = 1024;

/// A card carries one certificate to sign with and often a second one to encrypt with.
bool IsSignatureCertificate(X509& certificate) {
    // X509_get_key_usage sets all bits for a certificate without a key usage extension, so such a
    // certificate counts as one that signs.
    const bool signs = (X509_get_key_usage(&certificate) & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)) != 0;
    return signs && X509_check_ca(&certificate) == 0;
}

}  // namespace

struct SmartCard::State {
    ~State() {
        // The session has to go first, because after C_Finalize the module refuses every other
        // call. Closing the last session with a token also ends the login.
        CloseSession();
        if (mustFinalize) {
            api->C_Finalize(nullptr);
        }
    }

    void CloseSession() {
        if (session != CK_INVALID_HANDLE) {
            api->C_CloseSession(session);
            session = CK_INVALID_HANDLE;
        }
    }

    // CK_FALSE lists empty slots too, which lets Open tell a missing reader from a missing card.
    // The first call only asks for the number; the second may report fewer, so the vector is cut
    // to what was really filled.
    std::vector<CK_SLOT_ID> Slots() const {
        CK_ULONG count = 0;
        if (api->C_GetSlotList(CK_FALSE, nullptr, &count) != CKR_OK) {
            return {};
        }
        std::vector<CK_SLOT_ID> slots(count);
        slots.resize(api->C_GetSlotList(CK_FALSE, slots.data(), &count) == CKR_OK ? count : 0);
        return slots;
    }

    // A failed query gives 0, which Open reads as no usable card and Login as neither locked nor
    // on its last try.
    CK_FLAGS TokenFlags() const {
        CK_TOKEN_INFO info{};
        return api->C_GetTokenInfo(slot, &info) == CKR_OK ? info.flags : 0;
    }

    /// The objects of a class; with an `id`, only those that carry it.
    std::vector<CK_OBJECT_HANDLE> Find(CK_OBJECT_CLASS objectClass, QByteArray id = {}) const {
        std::vector<CK_ATTRIBUTE> wanted{{CKA_CLASS, &objectClass, sizeof objectClass}};
        if (!id.isEmpty()) {
            wanted.push_back({CKA_ID, id.data(), static_cast<CK_ULONG>(id.size())});
        }
        if (api->C_FindObjectsInit(session, wanted.data(), wanted.size()) != CKR_OK) {
            return {};
        }
        std::vector<CK_OBJECT_HANDLE> objects(kMaxObjects);
        CK_ULONG count = 0;
        objects.resize(api->C_FindObjects(session, objects.data(), kMaxObjects, &count) == CKR_OK ? count
                                                                                                  : 0);
        // A session allows one search at a time, so this one is ended even if C_FindObjects
        // failed; otherwise the next C_FindObjectsInit would be refused.
        api->C_FindObjectsFinal(session);
        return objects;
    }

    QByteArray Attribute(CK_OBJECT_HANDLE object, CK_ATTRIBUTE_TYPE type) const {
        // With a null pValue the first call only fills in the length; the second copies the value
        // into a buffer of that size. A failure of either gives an empty array.
        CK_ATTRIBUTE attribute{type, nullptr, 0};
        if (api->C_GetAttributeValue(session, object, &attribute, 1) != CKR_OK) {
            return {};
        }
        QByteArray value(static_cast<qsizetype>(attribute.ulValueLen), '\0');
        attribute.pValue = value.data();
        return api->C_GetAttributeValue(session, object, &attribute, 1) == CKR_OK ? value : QByteArray();
    }

    bool ReadSignatureCertificate() {
        for (const CK_OBJECT_HANDLE object : Find(CKO_CERTIFICATE)) {
            openssl::Certificate candidate = openssl::ReadCertificate(Attribute(object, CKA_VALUE));
            if (candidate && IsSignatureCertificate(*candidate)) {
                certificate = std::move(candidate);
                // The certificate and its private key share a CKA_ID, and SignDigestInfo uses this
                // one to find the key.
                keyId = Attribute(object, CKA_ID);
                return true;
            }
        }
        return false;
    }

    QByteArray SignDigestInfo(QByteArray digestInfo) const {
        const std::vector<CK_OBJECT_HANDLE> keys = Find(CKO_PRIVATE_KEY, keyId);
        // CKM_RSA_PKCS pads and signs but does not hash, which is why the input must already be a
        // complete DigestInfo.
        CK_MECHANISM mechanism{CKM_RSA_PKCS, nullptr, 0};
        if (keys.empty() || api->C_SignInit(session, &mechanism, keys.front()) != CKR_OK) {
            return {};
        }
        QByteArray signature(kMaxSignatureSize, '\0');
        // On the way in this is the room in the buffer, on the way out the signature's true
        // length: a 2048-bit key fills 256 of the 1024 bytes, and the rest is cut off.
        CK_ULONG size = kMaxSignatureSize;
        const CK_RV result =
            api->C_Sign(session, reinterpret_cast<CK_BYTE*>(digestInfo.data()), digestInfo.size(),
                        reinterpret_cast<CK_BYTE*>(signature.data()), &size);
        return result == CKR_OK ? signature.left(static_cast<qsizetype>(size)) : QByteArray();
    }

    CK_FUNCTION_LIST* api = nullptr;
    // True only if this object's own C_Initialize succeeded. When the module was already
    // initialized, finalizing it here would take it away from its other user in the process.
    bool mustFinalize = false;
    CK_SLOT_ID slot = 0;
    CK_SESSION_HANDLE session = CK_INVALID_HANDLE;
    openssl::Certificate certificate;
    QByteArray keyId;
};

SmartCard::SmartCard() : state_(std::make_unique<State>()) {}

SmartCard::~SmartCard() = default;

// An empty name is refused before QLibrary sees it. A library that does not load and one without
// C_GetFunctionList both resolve to null and end as NoModule.
CardCode SmartCard::LoadModule(const QString& module) {
    // The library stays loaded: card middleware tends to leave threads and exit handlers behind.
    const auto getFunctionList =
        module.isEmpty()
            ? nullptr
            : reinterpret_cast<CK_C_GetFunctionList>(QLibrary::resolve(module, "C_GetFunctionList"));
    const bool loaded = getFunctionList != nullptr && getFunctionList(&state_->api) == CKR_OK;
    return loaded ? CardCode::None : CardCode::NoModule;
}

CardCode SmartCard::Open(const QString& module) {
    if (const CardCode code = LoadModule(module); code != CardCode::None) {
        return code;
    }
    State& card = *state_;
    const CK_RV started = card.api->C_Initialize(nullptr);
    card.mustFinalize = started == CKR_OK;
    if (started != CKR_OK && started != CKR_CRYPTOKI_ALREADY_INITIALIZED) {
        return CardCode::NoReader;
    }
    const std::vector<CK_SLOT_ID> slots = card.Slots();
    // Holds the furthest point reached so far. Once a card without a suitable certificate has been
    // seen, NoCertificate stays, even if the remaining slots are empty.
    CardCode failure = slots.empty() ? CardCode::NoReader : CardCode::NoCard;
    for (const CK_SLOT_ID slot : slots) {
        // TokenFlags reads this field, so it must be set before the check below; it then stays on
        // the accepted slot for Login.
        card.slot = slot;
        if ((card.TokenFlags() & CKF_TOKEN_INITIALIZED) == 0 ||
            card.api->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &card.session) != CKR_OK) {
            continue;
        }
        if (card.ReadSignatureCertificate()) {
            return CardCode::None;
        }
        card.CloseSession();
        failure = CardCode::NoCertificate;
    }
    return failure;
}

QString SmartCard::HolderId() const {
    return openssl::SubjectField(*state_->certificate, NID_serialNumber);
}

CardCode SmartCard::Login(const QString& pin) {
    if (pin.isEmpty()) {
        return CardCode::EmptyPin;
    }
    QByteArray secret = pin.toUtf8();
    const CK_RV result = state_->api->C_Login(state_->session, CKU_USER,
                                              reinterpret_cast<CK_UTF8CHAR*>(secret.data()), secret.size());
    // Wipes the UTF-8 copy of the PIN as soon as the card has seen it, before any return; the
    // caller's string is left as it is.
    OPENSSL_cleanse(secret.data(), secret.size());
    switch (result) {
        case CKR_OK:
        case CKR_USER_ALREADY_LOGGED_IN:
            return CardCode::None;
        case CKR_PIN_INCORRECT:
            break;
        case CKR_PIN_LEN_RANGE:
            return CardCode::PinLength;
        case CKR_PIN_LOCKED:
            return CardCode::PinLocked;
        case CKR_DEVICE_REMOVED:
        case CKR_TOKEN_NOT_PRESENT:
            return CardCode::NoCard;
        default:
            return CardCode::LoginFailed;
    }
    // Only CKR_PIN_INCORRECT gets this far. The flags are read after the attempt and so include
    // its effect: the try that locks the card reports PinLocked, the one before it
    // WrongPinOneTryLeft.
    const CK_FLAGS flags = state_->TokenFlags();
    if ((flags & CKF_USER_PIN_LOCKED) != 0) {
        return CardCode::PinLocked;
    }
    return (flags & CKF_USER_PIN_FINAL_TRY) != 0 ? CardCode::WrongPinOneTryLeft : CardCode::WrongPin;
}

QByteArray SmartCard::Sign(const QByteArray& content) {
    return openssl::SignWith(content, *state_->certificate, [this](const QByteArray& digestInfo) {
        return state_->SignDigestInfo(digestInfo);
    });
}

}  // namespace upload
