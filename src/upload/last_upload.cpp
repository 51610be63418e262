/*
 * Keeps the record of each business's last upload, one row per BAN and period, and a few settings
 * from the registry. SaveLastUpload writes the row before an upload; the later functions only
 * update its serial number and its QRY_SEN mark, which HasReissuableUpload looks for. Those two
 * updates trace a database error instead of passing it on, so their callers do not learn of it.
 */
#include "upload/last_upload.h"

#include "common/period.h"
#include "common/program_registry.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "upload/messages.h"

namespace upload {
namespace {

constexpr char kTable[] = "QAVDB1_LAST_UPLOAD";

database::SqlRow Key(const QString& ban, const QString& period) {
    return {{"BAN", ban}, {"DATA_YYMM_X5", period}};
}

// A setting that is stored but empty is treated like a missing one.
QString RegistryValueOr(const QString& name, const QString& fallback) {
    const QString value = common::ReadQavSetting(name);
    return value.isEmpty() ? fallback : value;
}

}  // namespace

QString CountyOf(const QString& ban) {
    return database::LoadBanRec(ban).value_or(database::TBanRec()).HSN_CD;
}

std::optional<database::SqlRow> FindLastUpload(const QString& ban) {
    database::SqlRow key = Key(ban, common::gWorkPeriod);
    // The county narrows the search beyond the key, so a row saved under another county is not
    // found.
    key.Set("HSN_CD", CountyOf(ban));
    return database::dmQAV().dbQavWin.Find(kTable, key);
}

void SaveLastUpload(const components::Record& application) {
    database::SqlConnection& period = database::dmQAV().dbQavWin;
    database::SqlRow row = Key(application["BAN"].AsString(), common::gWorkPeriod);
    // The row holds just the key at this point, as the search needs. QRY_SEN is added only for a
    // new row, so saving again does not withdraw a "1" that still waits for its receipt.
    if (!period.Find(kTable, row)) {
        row.Set("QRY_SEN", "0");
    }
    for (const char* column :
         {"HSN_CD", "P_S_ITEM_NUMS", "DCRD_NUMS", "ZTX_S_ITEM_NUM", "MOTO_PS_NUMS", "REFUND_NUMS",
          "REFUND_DEBIT_NUMS", "REFUND_PAY_NUMS", "ADJU_TAX_NUMS", "FAR_APLY_NUMS", "AUC_APLY_NUMS",
          "TXT_CRC", "TET_CRC", "T02_CRC", "T08_CRC"}) {
        row.Set(column, application[column].Trimmed());
    }
    row.Set("FLG_DATE_X7", common::GetRocToday());
    // Always six digits, for example "090507" for seven seconds past 9:05.
    row.Set("FLG_TIME_X6", platform::Now().toString("HHmmss"));
    period.Upsert(kTable, row, {"BAN", "DATA_YYMM_X5"});
    common::SaveDataYM(common::gWorkPeriod);
}

// Looks at the rows of all businesses and periods in the open database, not only at the current
// one.
bool HasReissuableUpload() {
    return database::dmQAV().dbQavWin.Exists("SELECT 1 FROM QAVDB1_LAST_UPLOAD WHERE QRY_SEN = '1'");
}

void SaveUpdSuccessNo(const QString& ban, const QString& dataYM, const QString& serialNo) {
    try {
        database::dmQAV().dbQavWin.Update(kTable, {{"UPD_SUCCESS_NO", serialNo}}, Key(ban, dataYM));
        Trace("申報序號存入DB---成功");
    } catch (const platform::SqlError& error) {
        // The trace includes the serial number, so it can still be read there when the database
        // did not take it.
        Trace("申報序號存入DB---失敗\r\n申報序號:" + serialNo + "\r\nDB PATH: " + common::gPeriodDbFile +
              "\r\nBAN: " + ban + "\r\nYM: " + dataYM + "\r\n-------");
        Trace("e.Message===\r\n" + error.Message());
    }
}

void SetAwaitingReceipt(const QString& ban, bool awaiting) {
    try {
        database::dmQAV().dbQavWin.Update(kTable, {{"QRY_SEN", awaiting ? "1" : "0"}},
                                          Key(ban, common::gWorkPeriod));
    } catch (const platform::SqlError& error) {
        Trace("補發註記存入DB---失敗\r\n" + error.Message());
    }
}

QString GetDataYM() {
    return RegistryValueOr("DataYM", common::gWorkPeriod);
}

QString GetUploadPath() {
    return RegistryValueOr("UploadPath", common::gDefaultPath);
}

void SaveUploadPath(const QString& folder) {
    platform::QavRegistry().Write("UploadPath", folder);
}

}  // namespace upload
