/*
 * Sets up a test installation whose work files, CRC and database rows are in the state that the
 * upload engine expects, next to a server for it to file with. Prepare() writes that state for one
 * business, Send() runs the engine on it, and Receipt(), Slip(), LastUploadValue() and TakeShown()
 * read back what the run left. Answers for the dialogs have to be scripted before Send(). A second
 * Prepare() rewrites the same business's files and rows, for instance with another tax.
 */
#pragma once

#include <QDirIterator>

#include "common/audit_marks.h"
#include "common/base64_files.h"
#include "common/layouts/declaration.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "components/record_builder.h"
#include "platform/files.h"
#include "support/database_sandbox.h"
#include "support/scripted_upload_dialogs.h"
#include "support/server/filing_server.h"
#include "upload/engine.h"
#include "upload/work_files.h"

namespace upload {

/// An installation beside a filing server, with businesses prepared as the upload steps leave them.
class EngineFixture : public testing::Test, public support::DatabaseSandbox {
protected:
    static constexpr int64_t kTax = 1234;

    EngineFixture() { server.ConfigureClient(); }

    // The line comes without a line end: Prepare() adds one, while tests append the receipt's
    // further columns straight to it.
    static QString Declaration(const QString& ban, int64_t tax = kTax) {
        components::RecordBuilder record(common::kDeclarationLayout);
        return record.Set("BAN", ban).Set("VAT_LOSN_X9", support::kLosn).Set("FLG_TAX_S10", tax).Line();
    }

    /// A business with two invoices that will pay `tax` by slip. Gives its application record in comma form.
    QString Prepare(const QString& ban, int64_t tax = kTax) {
        // One byte array serves the CRC, .UTET, .PZF and .TET_U, so TET_CRC in the records matches
        // the declaration in each of them.
        const QByteArray declaration = Declaration(ban, tax).toUtf8() + "\r\n";
        const QString crc = components::TCRC32::GetCRC32ByBytes(declaration);
        QString application = components::RecordBuilder(common::kApplyRecLayout)
                                  .Set("HSN_CD", "A")
                                  .Set("DATA_YYMM_X5", support::kPeriod)
                                  .Set("BAN", ban)
                                  .Set("VAT_LOSN_X9", support::kLosn)
                                  .Set("TAX_RETURN_NUMS", 1)
                                  .Set("P_S_ITEM_NUMS", 2)
                                  .Set("FAR_APLY_NUMS", 3)
                                  .Set("FLG_TAX_N10", tax)
                                  .Set("PAY_MODE", "W")
                                  .Set("TXT_CRC", "0000ABCD")
                                  .Set("TET_CRC", crc)
                                  .Line();
        const auto write = [&ban](const char* ending, const QString& text) {
            platform::WriteFile(WorkFile(ban, ending), text.toUtf8());
        };
        write(".PKT_U", application + "\r\n");
        // replace() changes `application` itself, so .PKT_U with its bars has to be written before
        // this line, and the caller gets the comma form.
        write(".CSV", "*****" + ban + ".001\r\n" + application.replace('|', ',') + "\r\n");
        // The two lines after .TXT are the invoices that P_S_ITEM_NUMS counts as 2; the server
        // refuses a package where the two differ.
        write(".PZF", "*****" + ban + ".TET_U\r\n" + declaration + "*****" + ban + ".TXT\r\n甲\r\n乙\r\n");
        write(".UTET", declaration);
        write(".PAY", "11302A" + ban + "W\r\n");
        write(".RGD", QString(QChar::ByteOrderMark) + ban + "11302A0000ABCD" + crc + "\r\n");
        platform::WriteFile(common::gDefaultPath + ban + ".TET_U", declaration);
        // Has to follow the writing of .PKT_U, since the CRC is taken from the file on disk. A
        // later change to that file, even one added blank, makes the engine abandon the run.
        common::SaveUploadCRC(ban, components::TCRC32::CalcFileByName(WorkFile(ban, ".PKT_U")),
                              common::UploadPackage::Small);

        // Lets Prepare() run twice for one business: the rows below are upserted, but the business
        // is added just once.
        if (!Main().Find("QAVDB1_APPLYER", {{"BAN", ban}})) {
            AddBusiness(ban);
        }
        Period().Upsert("QAVDB1_ATBANKPAY",
                        {{"BAN", ban}, {"DATA_YYMM", support::kPeriod}, {"BILL_MK", "Y"}});
        Period().Upsert("QAVDB1_LAST_UPLOAD", {{"BAN", ban},
                                               {"DATA_YYMM_X5", support::kPeriod},
                                               {"HSN_CD", "A"},
                                               {"QRY_SEN", "0"},
                                               {"P_S_ITEM_NUMS", "2"},
                                               {"MOTO_PS_NUMS", "abc"},
                                               {"TET_CRC", crc}});
        return application;
    }

    UploadOutcome Send(CertKind kind = CertKind::Password, UploadMode mode = UploadMode::Single,
                       const QString& ban = support::kBan) {
        return engine.RunQAV240({.ban = ban,
                                 .kind = kind,
                                 .mode = mode,
                                 .password = password,
                                 .onFiled = [this](const QString& recorded) { filed << recorded; }});
    }

    // For 12345675 and .b64 this ends in 11302/1234567511303.b64. The period is fixed, so it suits
    // only tests that stay in 11302.
    QString PrintFile(const QString& ban, const QString& ending) const {
        return Home() + "/UpLoad/ApplyTET/11302/" + ban + "11303" + ending;
    }

    /// The decoded receipt and slip; empty when there is none.
    QString Receipt(const QString& ban = support::kBan) const { return Decoded(PrintFile(ban, ".b64")); }
    QString Slip(const QString& ban = support::kBan) const { return Decoded(PrintFile(ban, "b.b64")); }

    static QString Decoded(const QString& path) {
        return common::ConvertBase64File(path, {}, common::Base64Mode::Decode).value_or(QString());
    }

    QString LastUploadValue(const QString& column, const QString& ban = support::kBan) {
        return Period().Find("QAVDB1_LAST_UPLOAD", {{"BAN", ban}}).value().Text(column);
    }

    /// Fails for each file of the installation, logs and work files included, that holds `secret`.
    void ExpectNowhereOnDisk(const QByteArray& secret) const {
        for (QDirIterator files(Path(""), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString path = files.next();
            // Closing any handle of a database would drop the engine's locks on it.
            if (!path.endsWith(".FDB") && !path.contains("firebird", Qt::CaseInsensitive)) {
                // Compares raw bytes, so an encoded secret is found only by a part that the
                // encoding leaves alone: Test1234 also matches Test1234%21.
                EXPECT_FALSE(platform::ReadFile(path).contains(secret)) << qPrintable(path);
            }
        }
    }

    /// Everything that the user has been shown since the last call, by box or by dialog.
    QString TakeShown() { return (prompter.TakeTexts() + std::exchange(dialogs.shown, {})).join('\n'); }

    support::FilingServer server;
    support::ScriptedUploadDialogs dialogs;
    // Declared after `dialogs`, which its initialiser uses, because members are set up in order of
    // declaration.
    TDMQAVWD240 engine{dialogs};
    // Without a value the engine takes the password from the scripted dialog.
    std::optional<QString> password = support::kAccountPassword;
    QStringList filed;
};

// Works for QString and QByteArray alike, as both have contains().
MATCHER_P(Mentions, piece, "") {
    return arg.contains(piece);
}

}  // namespace upload
