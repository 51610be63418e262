#pragma once

#include <QByteArray>

#include "platform/error.h"

namespace annex {

/// Data or password do not fit a cipher.
class EStreamError : public platform::Error {
public:
    using Error::Error;
};

/// The form (".enp") in which the attachment server takes a packed file, with the BAN for a password: the
/// data, its CRC and padding, in 16-byte blocks chained by XOR under two MD5 keys. The server relies on every
/// byte of it. It hides little; what keeps an attachment private on its way is TLS.
///
/// The data has at least 48 bytes and the password 8 characters. Failures throw `EStreamError`.
struct AttachCipher {
    static QByteArray Encrypt(const QByteArray& plain, const QString& password);
    static QByteArray Decrypt(QByteArray data, const QString& password);
};

}  // namespace annex
