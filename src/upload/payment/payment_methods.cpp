#include "upload/payment/payment_methods.h"

#include "audit/returns/filing.h"
#include "common/log.h"
#include "common/period.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "rules/field_text.h"
#include "upload/receipts/receipt_writer.h"

namespace upload {
namespace {

using database::dmQAV;
using database::SqlRow;

constexpr char kTable[] = "QAVDB1_ATBANKPAY";

QString BankName(const BankCodes& bank) {
    const auto row = dmQAV().dbQavCode.Find("QAVDB1_HBRANCH_BANK", {{"BANK_KIND", bank.kind},
                                                                    {"BANK_HSN_CD", bank.county},
                                                                    {"HEAD_BANK", bank.headBank},
                                                                    {"BRANCH_BANK", bank.branch}});
    return row ? row->Text("BANK_NAME") : QString();
}

void ReadRegistered(const SqlRow& row, ListedPayment& business) {
    business.HSN_CD = row.Text("HSN_CD");
    business.PAY_MODE = row.Text("PAY_MODE");
    business.UPD_DATE = row.Text("UPD_DATE");
    business.BILL_MK = row.Text("BILL_MK");
    business.method = {
        PayWayOf(business.PAY_MODE),
        row.Text("PAY_DATE"),
        {row.Text("BANK_KIND"), row.Text("BANK_HSN_CD"), row.Text("HEAD_BANK"), row.Text("BRANCH_BAN")},
        row.Text("INSTAL_MK") == "Y"};
    if (!business.method.bank.headBank.isEmpty()) {
        business.bankName = BankName(business.method.bank);
    }
}

SqlRow RowOf(const database::TBanRec& business, const PaymentMethod& method) {
    const PaymentMethod atBank = method.way == PayWay::PaidAtBank ? method : PaymentMethod();
    return {{"BAN", business.BAN},
            {"DATA_YYMM", common::gWorkPeriod},
            {"HSN_CD", business.HSN_CD},
            {"PAY_MODE", InfoOf(method.way).PAY_MODE},
            {"PAY_DATE", atBank.date},
            {"BANK_KIND", atBank.bank.kind},
            {"BANK_HSN_CD", atBank.bank.county},
            {"HEAD_BANK", atBank.bank.headBank},
            {"BRANCH_BAN", atBank.bank.branch},
            {"UPD_DATE", platform::Now().toString("yyyyMMddHHmmss")},
            {"BILL_MK", InfoOf(method.way).online ? "N" : "Y"},
            {"INSTAL_MK", method.way == PayWay::NotYetPaid && method.instalments ? "Y" : "N"}};
}

void DeletePaymentSlip(const QString& ban, PayWay way) {
    const QString slip = PaymentSlipFile(ban);
    if (platform::FileExists(slip) && platform::RemoveFile(slip)) {
        common::WriteLog(
            QString("iWayStatus=%1 ,故清除繳款書檔( \r%2)").arg(static_cast<int>(way)).arg(slip));
    }
}

/// The 17th, but for two months in which the deadline was put off.
int LastPayDay(const QString& month) {
    return QMap<QString, int>{{"10509", 21}, {"10702", 23}}.value(month, 17);
}

QString CheckCode(const QString& code, int length, const QString& wrongLength) {
    if (code.size() != length) {
        return wrongLength;
    }
    return common::IsDigits(code) ? "" : "請輸入數字";
}

QString InLinesOfTen(const QStringList& bans) {
    constexpr int kBansInLine = 10;
    QStringList lines;
    for (qsizetype first = 0; first < bans.size(); first += kBansInLine) {
        lines << bans.mid(first, kBansInLine).join(", ");
    }
    return lines.join(", \r");
}

}  // namespace

std::vector<ListedPayment> ListPaymentMethods(PaymentSorting sorting) {
    QHash<QString, SqlRow> registered;
    for (const SqlRow& row : dmQAV().dbQavWin.Query("SELECT * FROM QAVDB1_ATBANKPAY WHERE DATA_YYMM = ?",
                                                    {common::gWorkPeriod})) {
        registered.insert(row.Text("BAN"), row);
    }
    std::vector<ListedPayment> businesses;
    for (const SqlRow& row : dmQAV().dbQavMain.Query("SELECT BAN, VAT_LOSN_X9, BAN_NM_X30 FROM QAVDB1_APPLYER"
                                                     " WHERE TOTAL_PAID_MK IN ('0', '1') ORDER BY BAN")) {
        businesses.push_back({row.Text("BAN"), row.Text("VAT_LOSN_X9"), row.Text("BAN_NM_X30")});
        if (const auto found = registered.constFind(row.Text("BAN")); found != registered.cend()) {
            ReadRegistered(*found, businesses.back());
        }
    }
    if (sorting == PaymentSorting::UnpaidFirst) {
        std::ranges::stable_sort(businesses, {}, [](const ListedPayment& business) {
            return std::pair(business.method.way != PayWay::NotYetPaid, business.PAY_MODE);
        });
    }
    return businesses;
}

void KeepThoseInFolder(std::vector<ListedPayment>& businesses, const QString& folder) {
    QSet<QString> bans;
    for (const QString& file : platform::ListFiles(folder, QString("*") + audit::kDeclarationFile)) {
        bans << common::ExtractFileTitle(file);
    }
    std::erase_if(businesses,
                  [&bans](const ListedPayment& business) { return !bans.contains(business.ban); });
}

QString CheckPayDate(const QString& date) {
    constexpr int kYearLength = 3;
    if (common::IsBlank(date)) {
        return "請輸入日期";
    }
    if (date.size() != common::kRocDateLength || date.contains(' ')) {
        return "日期格式錯誤，請重新輸入！";
    }
    if (!rules::ValidateDate(date, kYearLength)) {
        return "日期輸入錯誤，請重新輸入！";
    }
    const QString& month = common::gNextPeriod;
    const bool inTime = date.startsWith(month) && date.right(2).toInt() <= LastPayDay(month);
    return inTime ? "" : "繳款日期有誤，繳款日期須在申報期限內，請檢查！！";
}

QString CheckHeadBank(const QString& code) {
    if (QString fault = CheckCode(code, kHeadBankLength, "總行代號長度為三位數"); !fault.isEmpty()) {
        return fault;
    }
    database::SqlConnection& codes = dmQAV().dbQavCode;
    const bool unknown = codes.Exists("SELECT 1 FROM QAVDB1_HEAD_BANK") &&
                         !codes.Exists("SELECT 1 FROM QAVDB1_HEAD_BANK WHERE HEAD_BANK = ?", {code});
    return unknown ? "該總行代號未存在" : "";
}

QString CheckBranch(const QString& code) {
    return code.isEmpty() ? QString() : CheckCode(code, kBranchLength, "分行代號長度為四位數");
}

QStringList SavePaymentMethod(const QStringList& bans, const PaymentMethod& method) {
    QStringList record;
    QStringList saved;
    try {
        database::SqlTransaction transaction(dmQAV().dbQavWin);
        for (const QString& ban : bans) {
            const std::optional<database::TBanRec> business = database::LoadBanRec(ban);
            if (!business) {
                platform::ShowMessage("沒有統一編號" + ban + "請先建立營業人基本資料");
                continue;
            }
            dmQAV().dbQavWin.Upsert(kTable, RowOf(*business, method), {"BAN"});
            saved << ban;
            record << "選擇的營利事業單位  " + business->Name + " [" + ban + "] 已經更新完成";
        }
        transaction.Commit();
    } catch (const platform::SqlError& error) {
        const bool oldTable = error.Message().contains("BILL_MK");
        platform::MsgError(oldTable ? "資料庫格式不正確！請關閉程式，再重新開啟繳稅方式。" : error.Message());
        return {"選擇的統一編號更新失敗"};
    }
    if (method.way != PayWay::NotYetPaid) {
        for (const QString& ban : saved) {
            DeletePaymentSlip(ban, method.way);
        }
    }
    return record;
}

QString DeletePaymentMethods(const QStringList& bans) {
    try {
        database::SqlTransaction transaction(dmQAV().dbQavWin);
        for (const QString& ban : bans) {
            dmQAV().dbQavWin.Delete(kTable, {{"BAN", ban}});
        }
        transaction.Commit();
    } catch (const platform::SqlError&) {
        return "選擇的統一編號刪除失敗";
    }
    return "選擇的統一編號\r" + InLinesOfTen(bans) + "\r已刪除完成";
}

std::vector<BankBranch> FindBranches(const BankCodes& filter) {
    std::vector<BankBranch> branches;
    dmQAV().dbQavCode.ForEach(
        "SELECT * FROM QAVDB1_HBRANCH_BANK"
        " WHERE BANK_KIND = ? AND BANK_HSN_CD STARTING WITH ? AND HEAD_BANK STARTING WITH ?"
        " ORDER BY HEAD_BANK, BRANCH_BANK",
        {filter.kind, filter.county, filter.headBank}, [&branches](const SqlRow& row) {
            const BankCodes codes{row.Text("BANK_KIND"), row.Text("BANK_HSN_CD"), row.Text("HEAD_BANK"),
                                  row.Text("BRANCH_BANK")};
            branches.push_back({codes, row.Text("BANK_NAME")});
        });
    return branches;
}

}  // namespace upload
