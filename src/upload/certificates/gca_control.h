#pragma once

#include <QByteArray>
#include <QString>

namespace upload {

/// The diskette certificate: checks the key pair, signs, seals and Base64-codes.
///
/// Certificates are X.509 and the key is encrypted PKCS#8, each as PEM or DER. Signed data is CMS SignedData;
/// sealed data is that inside CMS EnvelopedData. Every operation reads and fills the buffers named in its
/// comment, returns whether it succeeded, and leaves a number for GetErrorMessage in `ErrorNo`.
class TGCACtrl {
public:
    /// The numbers of VerifyKeypair that callers tell apart.
    static constexpr int kKeypairMismatch = 29;
    static constexpr int kWrongPassword = 30;
    static constexpr int kBadCertificate = 31;

    /// Always fails: no protocol is known for asking an authority about `Cert`.
    bool CertOnlineCheck(const QString& serverIP, const QString& serverPort, const QString& cgiMethod);
    /// Cert -> CommonName, ID (the subject's serialNumber), SerialNo.
    bool GetCertInfo();
    /// Whether Cert is still valid, Password opens Pvk, and the two belong together.
    bool VerifyKeypair();
    /// Cert, Pvk, Password, Content -> Signed.
    bool SignData();
    /// Signed -> Content, SenderReceiveCert (the signer's), Signature.
    bool VerifySignData();
    /// Cert, Pvk, Password, Content, SenderReceiveCert (the receiver's) -> sealed.
    bool SealData();
    /// Cert, Pvk, Password, sealed -> Signed and the results of VerifySignData.
    bool UnsealData();
    /// Base64DecodeData -> Base64EncodeData.
    bool Base64Encode();
    /// Base64EncodeData -> Base64DecodeData.
    bool Base64Decode();
    /// Writes `prefix`, the Base64 text of `oldFile` with "=" as "%3D", and `postfix` to `newFile`.
    bool Base64EncodeWithFile(const QString& newFile, const QString& oldFile, const QString& prefix = {},
                              const QString& postfix = {});

    static QString GetErrorMessage(int errNo);

    QByteArray Cert;
    QByteArray Pvk;
    QString Password;
    QByteArray GcaCert;
    QByteArray SenderReceiveCert;
    QByteArray Content;
    QByteArray Signed;
    QByteArray Signature;
    QByteArray sealed;
    QByteArray Base64EncodeData;
    QByteArray Base64DecodeData;
    QString CommonName;
    QString ID;
    QString SerialNo;
    int ErrorNo = 0;

private:
    bool Succeed(int number);
    bool Fail(int number);
    bool OpenSigned();
};

}  // namespace upload
