/*
 * Fills the application record of a filing from its media files, the business's data, the settling
 * return and the payment registration. CreateApplyRecA drops the old .PKT_U and refuses an empty
 * declaration before ApplicationBuilder starts. Build then counts and checks, sets the remaining
 * fields, writes the finished line to .PKT_U and hands the same line back as a Record.
 * WriteApplyRec puts the comma form of such a record into .CSV.
 */
#include "upload/packages/application_record.h"

#include "audit/returns/companion_files.h"
#include "common/layouts/upload.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "common/text.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "components/record_builder.h"
#include "database/codes.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "upload/packages/package_files.h"
#include "upload/work_files.h"

namespace upload {
namespace {

using components::Record;

constexpr char kBusinessTaxCode[] = "40";
constexpr char kTouristRefundFormat[] = "98";

/// Test data from before the counties merged gets the county of its tax office.
QString CountyOfOffice(const QString& losn, const QString& fallback) {
    struct Offices {
        int first;
        int last;
        const char* county;
    };
    // The first two characters are the office: "31..." gives 31, falls into 30 to 36 and yields
    // "F". Characters that are no number give 0, which lies in no range, so the fallback stays.
    const int office = losn.left(2).toInt();
    for (const Offices& range :
         {Offices{17, 26, "A"}, {30, 36, "F"}, {44, 44, "O"}, {48, 49, "B"}, {58, 58, "B"}}) {
        if (office >= range.first && office <= range.last) {
            return range.county;
        }
    }
    return fallback;
}

class ApplicationBuilder {
public:
    // SettlingReturn needs at least one record, so the declaration must have been found not empty
    // before a builder is made.
    explicit ApplicationBuilder(const audit::Filing& filing)
        : filing_(filing),
          declaration_(SettlingReturn(filing.Declaration())),
          needsZeroTaxList_(audit::CheckNeedT02(filing)) {}

    std::optional<Record> Build() {
        // These two steps come first because they can refuse the filing before anything is
        // written. When counting fails, the zero-tax check is not run, so the user gets one
        // message and not two.
        if (!CountMediaFiles() || !CheckZeroTaxList()) {
            return std::nullopt;
        }
        SetFiler();
        SetDeclaration();
        SetPayment();
        SetChecksums();
        // Runs after SetDeclaration, because in debug mode it may replace the HSN_CD set there,
        // and before the line is taken below.
        CheckCounty();
        // Every field must be set by now. The returned record and the work file are both made from
        // this line, so a field set later would reach neither.
        const Record record(common::kApplyRecLayout, record_.Line());
        WriteWorkFile(filing_.Ban(), ".PKT_U", {record_.Line()});
        if (common::gDebugMode) {
            ShowForDebugging(record);
        }
        // Other kinds of return are refused with a message. The three that pass are those for
        // which PayTypeCode knows a payment kind.
        if (!common::IsInStrArray(Declared("DATA_TP"), {u"1", u"3", u"4"})) {
            platform::ShowMessage(database::GetErrorText("ERR2314"));
            return std::nullopt;
        }
        return record;
    }

private:
    QString Declared(const char* field) const { return common::Trim(audit::RawText(declaration_, field)); }

    void SetText(const char* field, const QString& text) {
        // Cuts the text to the width that the layout gives the field. Values handed straight to
        // record_.Set do not get this cut.
        record_.Set(field, text.left(common::kApplyRecLayout.FieldByName(field).Size));
    }

    /// A file that cannot be counted must not be filed as an empty one.
    bool CountMediaFiles() {
        try {
            SetCounts();
            return true;
        } catch (const platform::Error& error) {
            const QString text = "統編[" + filing_.Ban() + "]無法計算媒體檔筆數：" + error.Message();
            common::WriteLog(text);
            platform::MsgError(text);
            return false;
        }
    }

    void SetCounts() {
        // A merged branch files no invoices of its own, so its invoice, used-vehicle and auction
        // counts are 0 even if such files lie in the folder.
        const bool ownInvoices = !filing_.IsMergedBranch();
        const bool refunds = HasTouristRefunds();
        // The kind of return decides two counts: adjustments are counted for kind 3 alone, and
        // fixed assets for every kind but 4.
        const QString kind = Declared("DATA_TP");
        record_.Set("TAX_RETURN_NUMS", filing_.Declaration().RecordCount())
            .Set("DCRD_NUMS", filing_.Business().DCRD_MK == "Y" ? CountSchedules() : 0)
            .Set("P_S_ITEM_NUMS", Count(audit::kInvoiceFile, ownInvoices))
            .Set("MOTO_PS_NUMS", Count(audit::kUsedVehicleFile, ownInvoices))
            .Set("REFUND_NUMS", Count(".T04", refunds))
            .Set("REFUND_DEBIT_NUMS", Count(".T05", refunds))
            .Set("REFUND_PAY_NUMS", Count(".T06", refunds))
            .Set("ADJU_TAX_NUMS", Count(audit::kAdjustmentFile, kind == "3"))
            .Set("FAR_APLY_NUMS", Count(audit::kFixedAssetFile, kind != "4"))
            .Set("AUC_APLY_NUMS", Count(audit::kAuctionFile, ownInvoices))
            .Set("ZTX_S_ITEM_NUM", Count(audit::kZeroTaxFile, needsZeroTaxList_));
    }

    /// Every media file holds one record a line.
    int64_t Count(const QString& ending, bool applies) const {
        // A list that does not apply, or a file that is not there, counts as 0. An error while
        // reading a file that is there goes up to CountMediaFiles, which stops the filing.
        if (!applies || !filing_.Has(ending)) {
            return 0;
        }
        const int64_t count = common::LoadUtf8Lines(filing_.Path(ending)).size();
        // mid(1) drops the dot, so ".T04" is logged as "T04".
        common::WriteLog(QString("%1檔筆數:%2").arg(ending.mid(1)).arg(count));
        return count;
    }

    int64_t CountSchedules() const {
        constexpr int kPeriodPosition = 9;
        if (!filing_.Has(audit::kDeductionFile)) {
            return 0;
        }
        const QStringList lines = common::LoadUtf8Lines(filing_.Path(audit::kDeductionFile));
        // The deduction file may hold schedules of other periods. A line counts when the text at
        // position 9 equals the work period, compared over the period's own length.
        return std::ranges::count_if(lines, [](const QString& line) {
            return common::CopyText(line, kPeriodPosition, common::gWorkPeriod.size()) == common::gWorkPeriod;
        });
    }

    bool HasTouristRefunds() const {
        // Refund files count only if the period's statistics hold a row of the tourist refund
        // format for this business; leftover .T04 to .T06 files without one are reported as 0.
        return database::dmQAV().dbQavWin.Exists(
            "SELECT 1 FROM QAVDB2_STAT WHERE DATA_YYMM_X5 = ? AND BAN = ? AND FORMAT_CD = ?",
            {common::gWorkPeriod, filing_.Ban(), kTouristRefundFormat});
    }

    bool CheckZeroTaxList() const {
        // Despite its name, CheckZtxHasModify lets the filing pass when it returns true. The code
        // below runs for a list that is required and did not pass, and merely finds out which
        // message fits: missing, blank or modified.
        if (!needsZeroTaxList_ || audit::CheckZtxHasModify(filing_)) {
            return true;
        }
        if (!filing_.Has(audit::kZeroTaxFile)) {
            platform::ShowMessage("統編[" + filing_.Ban() + "]" + database::GetErrorText("ERR2214"));
            return false;
        }
        // Joining the lines makes a file of nothing but blank lines count as blank too, not as
        // modified.
        const bool blank = common::IsBlank(common::LoadUtf8Lines(filing_.Path(audit::kZeroTaxFile)).join(""));
        platform::ShowMessage(blank ? "需申報零稅率資料，申報筆數不得為 0 筆"
                                    : "零稅率資料檔已被修改,請重新產生.");
        return false;
    }

    void SetFiler() {
        const database::TBanRec& business = filing_.Business();
        // The applicant's row is optional; without one the agent's name is left empty and the
        // filing goes on.
        const auto applicant = database::FilterApplyerByBan(filing_.Ban());
        record_.Set("BAN", filing_.Ban())
            .Set("DATA_YYMM_X5", common::gWorkPeriod)
            .Set("TAX_CD", kBusinessTaxCode)
            .Set("FLG_DATE_X7", common::gRocToday)
            .Set("AGENT_TEL_NO_X12", business.AgentTEL)
            .Set("P_S_SUMY_FLG_MK", SharedInvoicesMark());
        SetText("EDIT_PROG_VER", common::gVersion);
        SetText("AGENT_NM_X30", applicant ? applicant->Text("AGENT_NM_X30") : QString());
    }

    QString SharedInvoicesMark() const {
        // "N" means not marked in TOHEAD_MK. Of the marked ones, the head office gets "Y", a
        // business with PAID_MK 2 gets "Z", and the rest get an empty mark.
        if (filing_.Business().TOHEAD_MK.toUpper() != "Y") {
            return "N";
        }
        if (filing_.IsHeadOffice()) {
            return "Y";
        }
        return filing_.Business().PAID_MK == "2" ? "Z" : "";
    }

    void SetDeclaration() {
        // These fields bear the same name in the return and in the record. Those below are renamed
        // on the way, so a new field belongs in the loop only if both names agree.
        for (const char* field : {"HSN_CD", "VAT_LOSN_X9", "DECL_MK", "DECLNT_IDN", "DECLNT", "DECLNT_CER"}) {
            SetText(field, Declared(field));
        }
        SetText("SUBTAX_CD", Declared("DATA_TP"));
        SetText("DECLNT_TEL_AREA_NO", Declared("DECLNT_TEL_H"));
        SetText("DECLNT_TEL_NO", Declared("DECLNT_TEL"));
        SetText("DECLNT_TEL_EXT_NO", Declared("DECLNT_TEL_E"));
        // A negative FLG_TAX_S10 means that nothing is due: -500 becomes 0, while 500 stays 500.
        // MakePaymentOrder takes its amount from FLG_TAX_N10 and so never asks for a negative
        // payment.
        record_.Set("FLG_TMS_X2", declaration_["FLG_TMS"].AsInteger())
            .Set("FLG_TAX_N10", std::max<int64_t>(declaration_["FLG_TAX_S10"].AsInteger(), 0))
            .Set("PAID_TAX_N10", 0)
            .Set("TRADE_SEQ_NO", 0);
    }

    void SetPayment() {
        // GetATBankPay also gives a row for a business without a registration, with every column
        // read here, so no case for a missing row is needed.
        const database::SqlRow payment = GetATBankPay(filing_.Business());
        for (const char* field :
             {"PAY_MODE", "BANK_KIND", "PAY_DATE", "BANK_HSN_CD", "HEAD_BANK", "BRANCH_BAN"}) {
            SetText(field, payment.Text(field));
        }
    }

    void SetChecksums() {
        // An optional list without content gets an empty checksum. The invoice and declaration
        // files go to MediaFileCrc directly, which gives "00000000" when they are empty, so the
        // two cases look different in the record.
        const auto ofList = [this](const char* ending) {
            return filing_.HasContent(ending) ? MediaFileCrc(filing_.Path(ending)) : QString();
        };
        record_.Set("TXT_CRC", MediaFileCrc(filing_.Path(audit::kInvoiceFile)))
            .Set("TET_CRC", MediaFileCrc(filing_.Path(audit::kDeclarationFile)))
            .Set("T02_CRC", ofList(audit::kZeroTaxFile))
            .Set("T08_CRC", ofList(audit::kFixedAssetFile));
    }

    /// Only warns: the server has the last word on counties and registration numbers.
    void CheckCounty() {
        const QString losn = Declared("VAT_LOSN_X9");
        QString county = Declared("HSN_CD");
        if (!database::FindCode("CT", county)) {
            platform::ShowMessage(database::GetErrorText("ERR2311"));
            if (common::gDebugMode) {
                // The replaced county is used for the registration number check below as well, so
                // that both are judged by the same county.
                county = CountyOfOffice(losn, county);
                SetText("HSN_CD", county);
            }
        }
        if (!database::IsValidVatLosn(county, losn)) {
            platform::ShowMessage("稅籍編號有誤");
        }
    }

    static void ShowForDebugging(const Record& record) {
        const auto count = [&record](const char* field) { return record[field].AsString(); };
        const QStringList lines{
            "申報書筆數: " + count("TAX_RETURN_NUMS"),         "進銷項筆數: " + count("P_S_ITEM_NUMS"),
            "直接扣抵附表筆數: " + count("DCRD_NUMS"),         "固定資產退稅筆數: " + count("FAR_APLY_NUMS"),
            "法院拍賣進項資料筆數: " + count("AUC_APLY_NUMS"), record.PlainText().toString(),
            QString::number(record.PlainText().size())};
        platform::ShowMessage(lines.join("\r\n"));
    }

    // Held by reference: the filing must outlive the builder. CreateApplyRecA meets this by making
    // and using the builder within one expression.
    const audit::Filing& filing_;
    const Record declaration_;
    const bool needsZeroTaxList_;
    components::RecordBuilder record_{common::kApplyRecLayout};
};

}  // namespace

Record SettlingReturn(const components::RecordFile& file) {
    // Takes the first return that is not a unit return. If all are unit returns, the last one
    // settles the tax; for an empty file the index would be -1.
    for (const Record& record : file) {
        if (!audit::IsUnitReturn(record)) {
            return record;
        }
    }
    return file[file.RecordCount() - 1];
}

std::optional<Record> CreateApplyRecA(const audit::Filing& filing) {
    common::WriteLog("Function CreateApplyRecA---Start");
    // Removed before any check, so that a refused filing does not leave the record of an earlier
    // run behind.
    platform::RemoveFile(WorkFile(filing.Ban(), ".PKT_U"));
    if (filing.Declaration().IsEmpty()) {
        platform::ShowMessage("統編[" + filing.Ban() + "]" + database::GetErrorText("ERR2217"));
        return std::nullopt;
    }
    std::optional<Record> record = ApplicationBuilder(filing).Build();
    common::WriteLog("Function CreateApplyRecA---End");
    return record;
}

QString CommaForm(const Record& application) {
    // The plain text already has the values in layout order with a separator between them, so
    // exchanging the separator is enough.
    return application.PlainText().toString().replace(components::kColumnSeparator, u',');
}

void WriteApplyRec(const Record& application, bool withHeader) {
    const QString ban = application["BAN"].AsString();
    QStringList lines{CommaForm(application)};
    // The heading names the section <BAN>.001, and RecordPayment appends its own <BAN>.002 to the
    // same .CSV. A batch leaves the heading out here, since its .lst file carries one for all
    // businesses.
    if (withHeader) {
        lines.prepend(SectionHeading(ban + ".001"));
    }
    WriteWorkFile(ban, ".CSV", lines);
}

QString MediaFileCrc(const QString& path) {
    return common::IsEmptyMediaFile(path) ? "00000000" : components::TCRC32::CalcFileByName(path);
}

}  // namespace upload
