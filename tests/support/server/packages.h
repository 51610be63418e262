#pragma once

#include <QMap>
#include <QStringList>

#include "platform/error.h"
#include "support/server/authority.h"

// How the filing server opens and checks what it is sent. Whatever is wrong throws.
namespace support {

/// A request that the server turns down, with the result code that it answers.
class Refusal : public platform::Error {
public:
    static constexpr int kBadFormat = -4;
    static constexpr int kBadContent = -6;
    static constexpr int kBadBase64 = -112;
    static constexpr int kBadSeal = -113;
    static constexpr int kWrongPassword = -744;
    static constexpr int kUnknownFiling = -750;

    Refusal(int resultCode, const QString& text) : Error(text), code(resultCode) {}

    int code;
};

void Require(bool condition, int code, const QString& complaint);

/// Nothing but Base64 on one line will do.
QByteArray StrictBase64(const QString& text);

class SealOpener {
public:
    SealOpener(QByteArray authority, Identity own) : authority_(std::move(authority)), own_(std::move(own)) {}

    /// The content of CMS SignedData, which `holderId` must have signed with a certificate of the authority.
    QByteArray Verify(const QByteArray& signedData, const QString& holderId) const;
    /// The content of CMS EnvelopedData for the server.
    QByteArray Decrypt(const QByteArray& envelope) const;

private:
    QByteArray authority_;
    Identity own_;
};

/// A package text: the lines under each heading "*****<name>".
struct Sections {
    QStringList names;  ///< In the order sent.
    QMap<QString, QStringList> lines;
};

/// Checks the archive's checksums and that it holds just the file `entryName`, and splits that into sections.
Sections OpenPackage(const QByteArray& archive, const QString& entryName);

/// The comma form of an application record.
class Application {
public:
    explicit Application(const QString& line = {}) : values_(line.split(',')) {}

    QString Field(QAnyStringView name) const;
    /// Whether the large package holds the declaration, and as many records of each file as announced here.
    void CheckCounts(const Sections& package) const;

private:
    QStringList values_;
};

}  // namespace support
