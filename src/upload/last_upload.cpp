#include "upload/last_upload.h"

#include "common/program_registry.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "upload/messages.h"

namespace upload {
namespace {

constexpr char kTable[] = "QAVDB1_LAST_UPLOAD";

database::SqlRow Key(const QString& ban, const QString& period) {
    return {{"BAN", ban}, {"DATA_YYMM_X5", period}};
}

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
    key.Set("HSN_CD", CountyOf(ban));
    return database::dmQAV().dbQavWin.Find(kTable, key);
}

void SaveUpdSuccessNo(const QString& ban, const QString& dataYM, const QString& serialNo) {
    try {
        database::dmQAV().dbQavWin.Update(kTable, {{"UPD_SUCCESS_NO", serialNo}}, Key(ban, dataYM));
        Trace("申報序號存入DB---成功");
    } catch (const platform::SqlError& error) {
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

}  // namespace upload
