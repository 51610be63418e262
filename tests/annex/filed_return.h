/*
 * Puts a complete filing into a sandboxed database and folder, and answers in place of the dialogs
 * that ask for certificate, password, folder and PIN. The constructor records the last upload and
 * files three declared files; a test then loads indexes from them, attaches scans, and runs the
 * code under test with the fixture itself as the dialogs. Database row, file on disk and recorded
 * checksum have to agree, which File takes care of.
 */
#pragma once

#include "annex/attaching.h"
#include "annex/dialogs.h"
#include "annex/folders.h"
#include "annex/index_loader.h"
#include "common/layouts/declaration.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "components/record_builder.h"
#include "support/certificates.h"
#include "support/database_sandbox.h"
#include "support/server/attachment_server.h"

namespace annex {

using platform::Button;
using support::kBan;

/// A made-up business that has filed a return with a zero-rate list and a fixed-asset list.
class FiledReturn : public testing::Test, protected support::DatabaseSandbox, protected AnnexDialogs {
protected:
    FiledReturn() {
        AddBusiness();
        PrepareAnnexFolders();
        // Set back for each test, so that a waiver given in one does not hold in the next.
        gOverLimitAccepted = false;
        // This row has to exist before the first File, which only updates it.
        Period().Insert("QAVDB1_LAST_UPLOAD", {{"BAN", kBan},
                                               {"DATA_YYMM_X5", support::kPeriod},
                                               {"HSN_CD", "A"},
                                               {"FLG_DATE_X7", "1130309"},
                                               {"UPD_SUCCESS_NO", "777"}});
        File(kZeroTaxSales, Sale("11") + Sale("12") + Sale("41"));
        File(kFixedAssets,
             "113|02|A|12345675|123412345|1130115|AB00000009|車床 <甲&乙>|000000000002|"
             "00000005000{|000000250{|生產'用'\r\n");
        components::RecordBuilder declaration(common::kDeclarationLayout);
        declaration.Set("BAN", kBan).Set("DATA_YYMM_X5", support::kPeriod).Set("DATA_TP", "1");
        declaration.Set("VAT_PFN_X8", "00000000").Set("FLG_TMS", "1").Set("VAT_LOSN_X9", "123412345");
        declaration.Set("VAT_FLG_MODE", "1").Set("HSN_CD", "A").Set("DECL_MK", "1");
        File(kRightsStatement, declaration.Set("TOTAL_PAID_MK", "0").Line() + "\r\n");
    }

    /// `modes` are the export mode and the customs mode.
    static QString Sale(const QString& modes, const QString& ban = kBan) {
        // The amount is the twelve digits 000001234567, read as 1234567, and tests replace that
        // text to spoil it.
        return ban + "A1234123451130211301AB00000001        " + modes +
               "G5DOC-1         0000012345671130120\r\n";
    }

    /// Writes the declared file and records it as uploaded. Without content, records that there was none.
    void File(const Category& category, const QString& content) {
        Write("media/" + (kBan + QString(category.extension).toLower()), content.toUtf8());
        // Empty content leaves an empty checksum, which the checks take as nothing filed, though
        // an empty file is still written.
        const QString crc = content.isEmpty() ? "" : components::TCRC32::GetCRC32ByBytes(content.toUtf8());
        Period().Update("QAVDB1_LAST_UPLOAD", {{category.CrcColumn(), crc}}, {{"BAN", kBan}});
    }

    // Reads the checksums as they are now, so a later File makes the result outdated.
    static support::AttachmentRules KnownFiling() {
        return {"777", GetLastUploadCrc({kBan, kZeroTaxSales}), GetLastUploadCrc({kBan, kFixedAssets})};
    }

    bool Load(const Category& category) { return LoadIndex({kBan, category}, Path("media")); }

    /// A file that does not pack to next to nothing.
    QString Scan(const QString& name) {
        // The 256 different byte values leave little to compress. The size is 5 + the name + 256,
        // so "a" gives 262 bytes.
        QByteArray content = "%PDF " + name.toUtf8();
        for (int byte = 0; byte < 256; ++byte) {
            content += static_cast<char>(byte);
        }
        return Write("scans/" + name + ".pdf", content);
    }

    void Attach(const Category& category, int row, const QStringList& paths) {
        // Row 2 of T02 becomes T02000002. The five zeros are fixed, so row has to be a single
        // digit.
        ASSERT_TRUE(AttachFiles({kBan, category}, category.fileType + QString("00000%1").arg(row), paths));
    }

    /// Six files in all four categories.
    void AttachEverything() {
        // All four categories load although three files were filed, because both statements read
        // the same declaration. Load comes first, as Attach needs the row to exist.
        for (const Category& category : kCategories) {
            ASSERT_TRUE(Load(category));
            Attach(category, 1, {Scan(category.code)});
        }
        Attach(kZeroTaxSales, 2, {Scan("a"), Scan("b")});
    }

    // The answers come from the fields below, so a test changes a field to change what the user
    // would say.
    std::optional<upload::CertKind> AskCertKind() override { return certKind; }
    std::optional<QString> AskPassword(const QString&) override { return password; }
    std::optional<QString> AskDeclaredFolder() override { return Path("media"); }
    std::optional<QString> AskPin() override {
        ++pinQuestions;
        return support::kCardPin;
    }

    upload::CertKind certKind = upload::CertKind::Password;
    // Without a value the password question counts as cancelled.
    std::optional<QString> password = support::kAccountPassword;
    int pinQuestions = 0;
};

}  // namespace annex
