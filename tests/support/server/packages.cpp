/*
 * Opens what a client uploads and stops at the first fault. Base64 text becomes bytes, SealOpener
 * decrypts an envelope or verifies a signature, OpenPackage splits the one text file of an archive
 * into sections, and Application compares the counts announced in its record with those sections.
 * Require turns a failed check into a Refusal with a result code, whereas an OpenSSL failure
 * caught by Own or Captured is a plain std::runtime_error without one.
 */
#include "support/server/packages.h"

#include <openssl/cms.h>

#include "common/layouts/upload.h"
#include "components/archive_format.h"
#include "components/crc32.h"
#include "platform/encoding.h"
#include "support/server/openssl_handles.h"

namespace support {
namespace {

constexpr QStringView kHeading = u"*****";

auto ReadCms(const QByteArray& der) {
    return Own(d2i_CMS_bio(MemoryReader(der).get(), nullptr), CMS_ContentInfo_free);
}

// Works only after CMS_verify has succeeded on `cms`, because that call attaches the signer's
// certificate to the signer info. The pointers obtained here belong to `cms` and must not be
// freed. A subject without a serial number leaves the zeroed buffer as it is, so the result is
// empty.
QString SignerId(CMS_ContentInfo& cms) {
    X509* signer = nullptr;
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(&cms), 0), nullptr, &signer,
                             nullptr, nullptr);
    std::array<char, 64> id{};
    X509_NAME_get_text_by_NID(X509_get_subject_name(signer), NID_serialNumber, id.data(), id.size());
    return id.data();
}

QString OnlyEntry(const QByteArray& archive, const QString& entryName) {
    const auto image = components::ArchiveImage::Parse(archive);
    Require(image.Entries().size() == 1 && image.Entries().front().name == entryName, Refusal::kBadFormat,
            "the archive does not hold just " + entryName);
    const QByteArray content = image.Unpack(image.Entries().front(), {});
    Require(components::Crc32(content) == image.Entries().front().CRC, Refusal::kBadFormat, "wrong CRC");
    Require(!content.contains(platform::kUtf8Bom), Refusal::kBadFormat, "byte-order mark in " + entryName);
    const std::optional<QString> text = platform::FromStrictUtf8(content);
    // The text must end in CR LF, and that last one is cut off so that splitting yields no empty
    // line after it: "a\r\nb\r\n" becomes "a\r\nb", two lines.
    Require(text && text->endsWith("\r\n"), Refusal::kBadFormat, entryName + " is not UTF-8 with CR LF");
    return text->chopped(2);
}

}  // namespace

void Require(bool condition, int code, const QString& complaint) {
    if (!condition) {
        throw Refusal(code, complaint);
    }
}

QByteArray StrictBase64(const QString& text) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    // The decoder accepts empty text and missing padding, so both need a check here: "QUI="
    // passes, "QUI" fails on its length of 3.
    Require(decoded && !text.isEmpty() && text.size() % 4 == 0, Refusal::kBadBase64, "not Base64");
    return *decoded;
}

QByteArray SealOpener::Verify(const QByteArray& signedData, const QString& holderId) const {
    const auto cms = ReadCms(signedData);
    const auto trusted = Own(X509_STORE_new(), X509_STORE_free);
    // The store holds just the authority's certificate, so the signer's chain has to end there. It
    // takes a reference of its own, which lets the temporary go at once.
    X509_STORE_add_cert(trusted.get(), PemCertificate(authority_).get());
    QByteArray content = Captured([&](BIO* out) {
        // Require throws from inside the callback, so that a bad signature is answered with
        // kBadSeal and not with Captured's error, which has no code.
        Require(CMS_verify(cms.get(), nullptr, trusted.get(), nullptr, out, CMS_BINARY) == 1,
                Refusal::kBadSeal, "the signature does not verify");
        return 1;
    });
    // A citizen's certificate holds only the end of the ID number.
    const QString signer = SignerId(*cms);
    // Every string ends with the empty one, so a certificate without a serial number needs the
    // first check. For holder A123456789, a signer 6789 passes and 6780 does not.
    Require(!signer.isEmpty() && holderId.endsWith(signer), Refusal::kBadSeal, "signed by " + signer);
    return content;
}

QByteArray SealOpener::Decrypt(const QByteArray& envelope) const {
    return Captured([&](BIO* out) {
        return CMS_decrypt(ReadCms(envelope).get(), PemKey(own_.key).get(),
                           PemCertificate(own_.certificate).get(), nullptr, out, CMS_BINARY);
    });
}

Sections OpenPackage(const QByteArray& archive, const QString& entryName) {
    Sections sections;
    for (const QString& line : OnlyEntry(archive, entryName).split("\r\n")) {
        if (line.startsWith(kHeading)) {
            sections.names << line.mid(kHeading.size());
            sections.lines[sections.names.back()] = {};
        } else {
            // Lines before the first heading would have no section to go to.
            Require(!sections.names.isEmpty(), Refusal::kBadFormat, entryName + " lacks its first heading");
            sections.lines[sections.names.back()] << line;
        }
    }
    return sections;
}

QString Application::Field(QAnyStringView name) const {
    // Commas in the two names are not quoted. Fields between them cannot be placed then, and read as empty.
    constexpr int kFirstName = common::kApplyRecLayout["AGENT_NM_X30"].Index;
    constexpr int kLastText = common::kApplyRecLayout["DECLNT_CER"].Index;
    // How many commas the names contain beyond the layout's own. An Application made from an empty
    // line has a single empty value, so this is negative and Field refuses it.
    const qsizetype extra = values_.size() - common::kApplyRecLayout.FieldCount();
    Require(extra >= 0, Refusal::kBadFormat, "the application record is too short");
    const int index = common::kApplyRecLayout.FieldByName(name).Index;
    if (extra == 0 || index < kFirstName) {
        return values_[index];
    }
    // Fields after the names shift by the surplus. With one extra comma, a field at index 20 past
    // the last name is read from values_[21].
    return index > kLastText ? values_[index + extra] : QString();
}

void Application::CheckCounts(const Sections& package) const {
    const QString ban = Field("BAN");
    // The declaration has to be the first section; a package without sections gives an empty name
    // here and is refused too.
    Require(package.names.value(0) == ban + ".TET_U", Refusal::kBadContent, "no declaration of " + ban);
    constexpr std::pair<const char*, const char*> kCounted[] = {
        {".TET_U", "TAX_RETURN_NUMS"}, {".TXT", "P_S_ITEM_NUMS"},   {".T03_U", "MOTO_PS_NUMS"},
        {".T02", "ZTX_S_ITEM_NUM"},    {".T09_U", "AUC_APLY_NUMS"},
    };
    for (const auto& [ending, field] : kCounted) {
        QStringList records = package.lines.value(ban + ending);
        // Blank lines are not records.
        records.removeAll({});
        const QString announced = Field(field);
        // A blank count is not checked. A missing section counts as no records, so it agrees with
        // an announced 0 but not with 3.
        Require(
            announced.isEmpty() || announced.toInt() == records.size(), Refusal::kBadContent,
            QString("%1 is %2, but %3 holds %4 records").arg(field, announced, ending).arg(records.size()));
    }
}

}  // namespace support
