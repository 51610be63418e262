/*
 * Stands in for a card reader and a diskette drive in tests. The reader points SoftHSM at a token
 * store inside the sandbox through an environment variable, which reaches both the softhsm2-util
 * processes and the library loaded here, so it has to be set before a card is inserted. Inserting
 * builds a fresh token in three steps: the tool creates it and imports the key, then the PKCS#11
 * interface adds the certificate. A step that fails throws.
 */
#include "support/certificates.h"

#include <QDir>
#include <QLibrary>
#include <QSslCertificate>

#include <p11-kit/pkcs11.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/tools.h"

namespace support {
namespace {

constexpr char kConfigVariable[] = "SOFTHSM2_CONF";
constexpr char kStore[] = "card/tokens";
constexpr char kLabel[] = "card";

void RunSoftHsmUtil(const QStringList& arguments) {
    const ToolResult result = RunTool("softhsm2-util", arguments);
    if (result.exitCode != 0) {
        throw std::runtime_error("softhsm2-util: " + result.errors.toStdString());
    }
}

void Check(CK_RV result) {
    if (result != CKR_OK) {
        throw std::runtime_error("SoftHSM answered " + std::to_string(result));
    }
}

/// softhsm2-util imports keys only.
void StoreCertificate(const QByteArray& pem, unsigned char id) {
    CK_FUNCTION_LIST* api = nullptr;
    Check(reinterpret_cast<CK_C_GetFunctionList>(QLibrary::resolve(QAV_SOFTHSM, "C_GetFunctionList"))(&api));
    Check(api->C_Initialize(nullptr));
    // Runs even when a later Check throws. Without it the library would stay initialised, and the
    // next card's C_Initialize would be refused.
    const auto finalize = qScopeGuard([api] { api->C_Finalize(nullptr); });
    std::array<CK_SLOT_ID, 2> slots{};  // The card's comes before the spare one.
    CK_ULONG count = 0;
    Check(api->C_GetSlotList(CK_TRUE, nullptr, &count));
    // On input the count is the room in the array, on output the number of slots. A third slot
    // would make the call fail, and Check would throw.
    count = slots.size();
    Check(api->C_GetSlotList(CK_TRUE, slots.data(), &count));
    CK_SESSION_HANDLE session = CK_INVALID_HANDLE;
    // Writing needs a read-write session but no PIN, because the object is created with
    // CKA_PRIVATE false.
    Check(api->C_OpenSession(slots.front(), CKF_SERIAL_SESSION | CKF_RW_SESSION, nullptr, nullptr, &session));

    QByteArray der = QSslCertificate(pem).toDer();
    CK_OBJECT_CLASS objectClass = CKO_CERTIFICATE;
    CK_CERTIFICATE_TYPE type = CKC_X_509;
    CK_BBOOL yes = CK_TRUE;
    CK_BBOOL no = CK_FALSE;
    std::array<unsigned char, 2> emptySubject{0x30, 0x00};
    // The attributes hold pointers to the locals above, which must live until C_CreateObject
    // returns. CKA_TOKEN keeps the object on the card after the session ends.
    std::vector<CK_ATTRIBUTE> attributes{{CKA_CLASS, &objectClass, sizeof objectClass},
                                         {CKA_CERTIFICATE_TYPE, &type, sizeof type},
                                         {CKA_TOKEN, &yes, sizeof yes},
                                         {CKA_PRIVATE, &no, sizeof no},
                                         {CKA_ID, &id, sizeof id},
                                         {CKA_SUBJECT, emptySubject.data(), emptySubject.size()},
                                         {CKA_VALUE, der.data(), static_cast<CK_ULONG>(der.size())}};
    CK_OBJECT_HANDLE object = CK_INVALID_HANDLE;
    Check(api->C_CreateObject(session, attributes.data(), attributes.size(), &object));
}

}  // namespace

CardReader::CardReader(const Sandbox& sandbox) : sandbox_(sandbox) {
    Eject();
    const QString config = "directories.tokendir = " + sandbox.Path(kStore) + "\nlog.level = ERROR\n";
    qputenv(kConfigVariable, sandbox.Write("card/softhsm2.conf", config.toUtf8()).toUtf8());
    platform::WriteSetting("Certificates", "CardModule", QAV_SOFTHSM);
}

CardReader::~CardReader() {
    // Keeps later tests in this process from being sent to this sandbox's store.
    qunsetenv(kConfigVariable);
}

void CardReader::Insert(const Identity& holder) {
    // Leaves the new card as the sole token, so that StoreCertificate finds it in the first slot.
    Eject();
    RunSoftHsmUtil({"--init-token", "--free", "--label", kLabel, "--so-pin", "00000000", "--pin", kCardPin});
    RunSoftHsmUtil({"--import", sandbox_.Write("card/key.pem", holder.key), "--token", kLabel, "--label",
                    "key", "--id", "01", "--pin", kCardPin});
    // The id equals the key's 01 above, which is how a certificate and its key are matched.
    StoreCertificate(holder.certificate, 1);
}

void CardReader::Eject() {
    QDir(sandbox_.Path(kStore)).removeRecursively();
    platform::MakeFolder(sandbox_.Path(kStore));
}

void InsertDiskette(const Identity& holder) {
    const QString drive = platform::ProgramFile(platform::Setting("Certificates", "DriveA"));
    platform::MakeFolder(drive);
    platform::WriteFile(drive + "/holder.cer", holder.certificate);
    platform::WriteFile(drive + "/holder.pvk", holder.EncryptedKey(kDiskettePassword));
}

}  // namespace support
