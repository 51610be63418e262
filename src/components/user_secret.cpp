/*
 * Seals a text with AES-256-GCM under a key kept in the user's configuration folder, and opens it
 * again. `ProtectForUser` answers the prefix followed by the Base64 form of nonce, sealed bytes
 * and tag; `UnprotectForUser` cuts the same three parts apart, so their sizes and order must agree
 * in both. Both get the key from `UserKey`, which creates it on first use. A text cannot be opened
 * once the key it was sealed under is lost or replaced.
 */
#include "components/user_secret.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace components {
namespace {

constexpr QStringView kPrefix = u"protected:";
constexpr char kKeyFile[] = "user_secret.key";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray RandomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    // The buffer starts uninitialized, so a failed draw must throw and not return it.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
        throw platform::Error("無法產生亂數");
    }
    return bytes;
}

/// Written aside and linked into place, so that two programs starting at once end up with one key.
void CreateKey(const QString& path) {
    // The process number keeps the side files of two running programs apart.
    const QString aside = path + QString(".%1").arg(QCoreApplication::applicationPid());
    QFile file(aside);
    // The owner-only permissions are given at creation, before the key is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(RandomBytes(kKeySize)) != kKeySize || !file.flush()) {
        QFile::remove(aside);
        throw platform::FileError("無法建立使用者金鑰「" + path + "」：" + file.errorString());
    }
    file.close();
    // link() fails when the key is there already: then the other program's key is the one.
    ::link(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData());
    // After a successful link the key stays reachable under `path`; only the side name goes.
    QFile::remove(aside);
}

QByteArray UserKey() {
    const QString folder = platform::UserConfigFolder();
    platform::MakeFolder(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = platform::JoinPath(folder, kKeyFile);
    if (!QFile::exists(path)) {
        CreateKey(path);
    }
    // Read back even right after `CreateKey`, because another program's key may have been linked
    // first.
    QByteArray key = platform::ReadFile(path);
    if (key.size() != kKeySize) {
        throw platform::FileError("使用者金鑰「" + path + "」已損壞");
    }
    return key;
}

const unsigned char* Bytes(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* Bytes(QByteArray& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

QString ProtectForUser(const QString& secret) {
    const QByteArray key = UserKey();
    // GCM needs a new nonce for each text under the same key, so it is drawn here and stored with
    // the result.
    const QByteArray nonce = RandomBytes(kNonceSize);
    const QByteArray plain = secret.toUtf8();
    // GCM output is as long as its input. A 5-byte secret makes 12 + 5 + 16 = 33 bytes, or 44
    // Base64 characters after the prefix.
    QByteArray sealed(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    int last = 0;
    // The chain stops at the first failing call. The tag can be fetched only after
    // `EVP_EncryptFinal_ex`, so that order must stay.
    if (!context ||
        !EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) ||
        !EVP_EncryptUpdate(context.get(), Bytes(sealed), &written, Bytes(plain),
                           static_cast<int>(plain.size())) ||
        !EVP_EncryptFinal_ex(context.get(), Bytes(sealed) + written, &last) ||
        !EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Bytes(tag))) {
        throw platform::Error("無法保護密碼");
    }
    return kPrefix.toString() + QString::fromLatin1((nonce + sealed + tag).toBase64());
}

bool IsProtectedForUser(QStringView stored) {
    return stored.startsWith(kPrefix);
}

QString UnprotectForUser(QStringView stored) {
    const auto [decoded, status] = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                                  QByteArray::AbortOnBase64DecodingErrors);
    // The shortest accepted value decodes to 28 bytes, nonce and tag around an empty secret; the
    // size test keeps the cuts below within range.
    if (!IsProtectedForUser(stored) || status != QByteArray::Base64DecodingStatus::Ok ||
        decoded.size() < kNonceSize + kTagSize) {
        throw platform::Error("不是受保護的密碼");
    }
    const QByteArray key = UserKey();
    const QByteArray nonce = decoded.first(kNonceSize);
    QByteArray tag = decoded.last(kTagSize);
    const QByteArray sealed = decoded.sliced(kNonceSize, decoded.size() - kNonceSize - kTagSize);
    QByteArray plain(sealed.size(), Qt::Uninitialized);
    const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    int last = 0;
    // The tag must be set before `EVP_DecryptFinal_ex`, which checks it. `plain` is already filled
    // by then, but is returned only if the check succeeds.
    if (!context ||
        !EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) ||
        !EVP_DecryptUpdate(context.get(), Bytes(plain), &written, Bytes(sealed),
                           static_cast<int>(sealed.size())) ||
        !EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) ||
        EVP_DecryptFinal_ex(context.get(), Bytes(plain) + written, &last) != 1) {
        throw platform::Error("密碼已被更動，或不是本使用者所保護");
    }
    return QString::fromUtf8(plain);
}

}  // namespace components
