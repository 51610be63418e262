/*
 * Writes the payment and applicant records and joins them with the media files into one package of
 * headed sections. MakeBigPackage first creates .PAY and .BAN, and WriteSections then copies them
 * and, outside debug mode, deletes them. A batch strips these two from its packages and describes
 * the agent and the businesses in a .lst file instead. GetATBankPay also feeds the payment fields
 * of the application record.
 */
#include "upload/packages/package_files.h"

#include "common/layouts/upload.h"
#include "common/media_lines.h"
#include "common/text.h"
#include "common/work_period.h"
#include "components/record_builder.h"
#include "components/record_file.h"
#include "components/text_file.h"
#include "platform/files.h"
#include "upload/packages/application_record.h"
#include "upload/work_files.h"

namespace upload {
namespace {

using database::SqlRow;

// Used both to blank the substitute row and to copy into the payment record, so a column added
// here is handled in both places.
constexpr std::array kRegisteredColumns{"PAY_DATE",   "BANK_HSN_CD", "HEAD_BANK",
                                        "BRANCH_BAN", "BANK_KIND",   "INSTAL_MK"};

void WriteSections(const QStringList& files, const QString& ban) {
    const QString target = WorkFile(ban, ".PZF");
    // The previous package goes before the new one is begun; a failure midway should not leave an
    // outdated package to be sent.
    platform::RemoveFile(target);
    platform::AtomicFile package(target);
    for (const QString& file : files) {
        // A listed file that does not exist is passed over together with its heading, so the
        // package has no empty section for it.
        if (platform::FileExists(file)) {
            package.Write(components::EncodeRecordLines({SectionHeading(common::ExtractBanFileName(file))}));
            // A piece at a time: the invoices of a large filing would take several times their size as lines.
            components::ReadUtf8LinesInPieces(
                file, [&](const QStringList& lines) { package.Write(components::EncodeRecordLines(lines)); });
        }
    }
    package.Commit();
    if (!common::gDebugMode) {
        // Both were written just to be copied into the package, so they may go once it is
        // committed. Debug mode keeps them for reading.
        platform::RemoveFile(WorkFile(ban, ".BAN"));
        platform::RemoveFile(WorkFile(ban, ".PAY"));
    }
}

QString AgentLine(const QString& agent) {
    constexpr int kNameLength = 20;
    const std::optional<SqlRow> row = database::FilterAgentContactByIdn(agent);
    if (!row) {
        // An unknown agent gives an empty line, which keeps the .000 section in its place in the
        // .lst file.
        return {};
    }
    return QStringList{row->Text("AGENT_BAN_IDN"),
                       common::Trim(row->Text("AGENT_BAN_NM").left(kNameLength)),
                       row->Text("AGENT_HSNCD"),
                       row->Text("AGENT_BANADDR"),
                       database::Telephone(*row, "AGENT_BAN"),
                       row->Text("AGENT_BANEMAIL"),
                       row->Text("AGENT_CONTACTNAME"),
                       database::Telephone(*row, "AGENT_CONTACT"),
                       row->Text("AGENT_CONTACTEMAIL")}
        .join(',');
}

}  // namespace

QString SectionHeading(const QString& name) {
    return "*****" + name;
}

SqlRow GetATBankPay(const database::TBanRec& business) {
    if (auto registered = database::dmQAV().dbQavWin.Find("QAVDB1_ATBANKPAY", {{"BAN", business.BAN}})) {
        return *registered;
    }
    // Stands in for a missing registration. The registered columns are set to empty texts so that
    // callers can read the same columns from either kind of row.
    SqlRow row{{"DATA_YYMM", common::gWorkPeriod},
               {"HSN_CD", business.HSN_CD},
               {"BAN", business.BAN},
               {"PAY_MODE", "N"}};
    for (const char* column : kRegisteredColumns) {
        row.Set(column, "");
    }
    return row;
}

void CreateATBANKPAY(const database::TBanRec& business) {
    const SqlRow payment = GetATBankPay(business);
    components::RecordBuilder record(common::kPayRecordLayout);
    for (const char* column : {"DATA_YYMM", "HSN_CD", "BAN", "PAY_MODE"}) {
        record.Set(column, payment.Text(column));
    }
    for (const char* column : kRegisteredColumns) {
        record.Set(column, payment.Text(column));
    }
    // The amount is written as twelve zeros whatever the registration says; the amount of an
    // online payment travels in the .002 section from RecordPayment.
    WriteWorkFile(business.BAN, ".PAY", {record.Set("BANK_PAY_AMT", "000000000000").Line()});
}

void CreateApplyer(const database::TBanRec& business) {
    // Without an applicant an empty row is used: the loop then copies nothing, and the record
    // still gets the telephone number.
    const SqlRow applicant = database::FilterApplyerByBan(business.BAN).value_or(SqlRow());
    components::RecordBuilder record(common::kApplicantRecordLayout);
    for (const components::TParsingFieldDef& field : common::kApplicantRecordLayout.FieldDefs()) {
        const QAnyStringView column(field.FieldName);
        // The layout leads: a field is filled when the table has a column of the same name, and is
        // cut to the field's width.
        if (applicant.Has(column)) {
            record.Set(field, applicant.Text(column).left(field.Size));
        }
    }
    // Set after the loop, so the telephone number of the business replaces one copied from the
    // applicant's row.
    WriteWorkFile(business.BAN, ".BAN", {record.Set("AGENT_TEL_NO_X12", business.AgentTEL).Line()});
}

void MakeBigPackage(const QStringList& files, const database::TBanRec& business) {
    // Both records must exist before the sections are written, as WriteSections skips missing
    // files silently. The .PAY file is taken from its place in the given list, while .BAN is added
    // at the end.
    CreateATBANKPAY(business);
    CreateApplyer(business);
    WriteSections(files + QStringList{WorkFile(business.BAN, ".BAN")}, business.BAN);
}

void MakeBatchBigPackage(const QStringList& files, const database::TBanRec& business) {
    QStringList mediaFiles = files;
    // The removal works on a copy, so the caller's list stays whole.
    mediaFiles.removeIf([](const QString& file) { return file.endsWith(".PAY") || file.endsWith(".BAN"); });
    WriteSections(mediaFiles, business.BAN);
}

void WriteAgentCheckFile(const QString& agent, const std::vector<components::Record>& applications) {
    // Section .000 describes the agent in one line; section .001 has one line for each business,
    // in the order given. Each business also gets its own .CSV without a heading.
    QStringList lines{SectionHeading(agent + ".000"), AgentLine(agent), SectionHeading(agent + ".001")};
    for (const components::Record& application : applications) {
        WriteApplyRec(application, false);
        lines << CommaForm(application);
    }
    WriteWorkFile(agent, ".lst", lines);
}

void DeleteBanUploadFiles(const QString& ban) {
    RemoveWorkFiles(ban);
    // The exchanges that a run in debug mode wrote down are kept for reading until the next run.
    for (const char* ending : {"_first.txt", "_second.txt"}) {
        platform::RemoveFile(WorkFile(ban, ending));
    }
}

}  // namespace upload
