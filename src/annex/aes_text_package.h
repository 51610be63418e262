#pragma once

#include "annex/attach_cipher.h"

namespace annex {

struct TAESHeader {
    QString Version = "1.0";
    QString CreateDate;  ///< This and the next are set by enciphering.
    QString PlainCRC;
    QString Tax;
    QString Id;
    QString certTp;
    QString extData;
};

/// A second form of enciphered file beside `AttachCipher`: the text "AES,<check>,<header>,<body>", with
/// header and body in AES-256-CBC and Base64. Failures throw `EStreamError`.
struct TAESEncrypt {
    QString PW;
    TAESHeader EncryptHeader;
    TAESHeader DecryptHeader;
    /// Use `AttachCipher` in both directions.
    bool FixedCBC = false;
    /// Take what does not begin with "AES" for `AttachCipher`.
    bool AllowCBC = true;

    QByteArray Encrypt(const QByteArray& plain);
    QByteArray Decrypt(const QByteArray& package);
};

}  // namespace annex
