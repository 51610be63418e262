/*
 * Reads and deletes rows of the work period's database, with a single statement per function
 * except in FnIfUsePaytax, which combines two of the others. The connection is taken from the data
 * module at each call, so after ConnectPeriod the same questions are answered from the new period.
 */
#include "database/declaration_queries.h"

#include "common/text.h"
#include "database/data_module.h"

namespace database {
namespace {

SqlConnection& Period() {
    return dmQAV().dbQavWin;
}

}  // namespace

// A declaration whose DATA_TP is null is not found, since SQL does not count null as different
// from a value.
QString GetOtherTaxRtnDataTp(const QString& ban, const QString& dataTp) {
    return Period()
        .Scalar("SELECT DATA_TP FROM QAVDB1_TAX_RTN WHERE BAN = ? AND DATA_TP <> ?", {ban, dataTp})
        .Text();
}

int64_t CountTaxRtn(const QString& ban) {
    return Period().Scalar("SELECT COUNT(*) FROM QAVDB1_TAX_RTN WHERE BAN = ?", {ban}).Int();
}

int64_t CountTaxRtnByPaidMk(const QString& ban, const QString& totalPaidMk, const QString& dataTp) {
    const QString sql =
        "SELECT COUNT(*) FROM QAVDB1_TAX_RTN WHERE BAN = ? AND TOTAL_PAID_MK = ? AND DATA_TP = ?";
    return Period().Scalar(sql, {ban, totalPaidMk, dataTp}).Int();
}

void DropTaxRtnByPaidMk(const QString& ban, const QString& totalPaidMk) {
    // ROWS 1 ends the deletion after one row: of three matching declarations two remain.
    Period().Execute("DELETE FROM QAVDB1_TAX_RTN WHERE BAN = ? AND TOTAL_PAID_MK = ? ROWS 1",
                     {ban, totalPaidMk});
}

int64_t GetNoCreditRate(const QString& ban, int64_t tms) {
    // The row itself is fetched, so that a stored rate of 0 stays distinct from a missing
    // schedule.
    const auto row =
        Period().First("SELECT NO_CREDIT_RATE FROM QAVDB1_DEDUCT WHERE BAN = ? AND FLG_TMS = ?", {ban, tms});
    return row ? row->Int("NO_CREDIT_RATE") : -1;
}

void DeleteDeduct(const QString& ban, int64_t tms) {
    Period().Delete("QAVDB1_DEDUCT", {{"BAN", ban}, {"FLG_TMS", tms}});
}

int64_t FnGetFLG_TAX_S10(const QString& ban, const QString& period) {
    return Period()
        .Scalar("SELECT FLG_TAX_S10 FROM QAVDB1_TAX_RTN WHERE BAN = ? AND DATA_YYMM_X5 = ?", {ban, period})
        .Int();
}

QString FnGetPAY_MODE(const QString& ban, const QString& period) {
    return Period()
        .Scalar("SELECT PAY_MODE FROM QAVDB1_ATBANKPAY WHERE BAN = ? AND DATA_YYMM = ?", {ban, period})
        .Text();
}

bool FnIfUsePaytax(const QString& ban, const QString& period) {
    // The way of paying is read only when tax is due. A business without a registered one gives an
    // empty text, which is not in the list, so the answer is false.
    return FnGetFLG_TAX_S10(ban, period) > 0 &&
           common::IsInStrArray(FnGetPAY_MODE(ban, period), {u"R", u"N", u"D"});
}

}  // namespace database
