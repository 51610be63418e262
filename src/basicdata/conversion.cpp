/*
 * Moves the stored data of a business from its old BAN to a new one and fills in values such as
 * the registration number and county from the new BAN's basic data. ProcData fetches that row, and
 * Convert works through the list from StepsFor in a single transaction, the returns row by row and
 * every other step by one statement. A key that is already taken breaks off the run with a message
 * naming the row, and nothing is converted.
 */
#include "basicdata/conversion.h"

#include "basicdata/applicant_checks.h"
#include "database/applicants.h"
#include "platform/progress.h"

namespace basicdata {
namespace {

using database::SqlRow;

constexpr char kWaitText[] = "資料轉換中,請稍後.....";
constexpr char kDeclarations[] = "QAVDB1_TAX_RTN";

// Values of FLG_TMS.
constexpr int kOwnReturn = 1;
constexpr int kConsolidatedReturn = 5;

/// Some rows of one table, and the columns that they get besides the BAN.
struct Step {
    QString subject;  ///< Opens the progress text.
    QString table;
    SqlRow values;
    // Goes in after "BAN = ?", so it opens with " AND" and brings no parameter of its own.
    QString condition;
};

// QAVDB1_BUYSALE takes two steps because such a row holds the BAN a second time, as the buyer's
// where FORMAT_CD starts with 2 and as the seller's where it starts with 3. The BAN column itself
// is added to every step by Convert.
std::vector<Step> StepsFor(const SqlRow& applicant) {
    const platform::SqlValue& ban = applicant.Value("BAN");
    const platform::SqlValue& losn = applicant.Value("VAT_LOSN_X9");
    const SqlRow number = applicant.Select({"VAT_LOSN_X9"});
    const SqlRow numberAndCounty = applicant.Select({"VAT_LOSN_X9", "HSN_CD"});
    return {
        {"", "QAVDB1_BUY_INVO"},
        {"",
         "QAVDB1_BUYSALE",
         {{"VAT_LOSN_X9", losn}, {"BUYER_BAN", ban}},
         " AND FORMAT_CD STARTING WITH '2'"},
        {"",
         "QAVDB1_BUYSALE",
         {{"VAT_LOSN_X9", losn}, {"SELLER_BAN", ban}},
         " AND FORMAT_CD STARTING WITH '3'"},
        {"[申報書]", kDeclarations, applicant.Select({"VAT_LOSN_X9", "HSN_CD", "VAT_FLG_MODE"})},
        {"[直接扣抵]", "QAVDB1_DEDUCT", number},
        {"[零稅率]", "QAVDB1_ZTX_S_AMT", number},
        {"[舊乘人小汽車及機車進項]",
         "QAVDB1_MOTOPRS",
         {{"VAT_LOSN", losn}, {"HSN_CD", applicant.Value("HSN_CD")}}},
        {"[法院拍賣進項]", "QAVDB1_AUC_EVIDENCE", numberAndCounty},
        {"[固定資產退稅]", "QAVDB1_FIXED_ASSETS_REFUND", numberAndCounty},
        {"[稅額調整表]", "QAVDB1_ADJU_TAX", numberAndCounty},
    };
}

/// Says which row stands in the way, so that the user can mend it; the engine's text names only its index.
platform::DuplicateKey KeyTaken(const QString& subject, const QString& table, const SqlRow& key) {
    QStringList pairs;
    for (qsizetype index = 0; index < key.Names().size(); ++index) {
        pairs << key.Names()[index] + " = " + key.Values()[index].Text();
    }
    return platform::DuplicateKey(QString("%1資料表 %2 已有相同鍵值的資料（%3），資料均未轉換。\r"
                                          "請先刪除或修正該筆資料後再執行轉換。")
                                      .arg(subject, table, pairs.join("、")));
}

/// The key that the first row of `oldBan` would take under `newBan`, where another row holds it already.
/// Only the BAN of a key changes in the steps that move rows by one statement.
std::optional<SqlRow> TakenKey(database::SqlConnection& db, const Step& step, const QString& oldBan,
                               const QString& newBan) {
    QStringList others = db.PrimaryKey(step.table);
    others.removeAll("BAN");
    // The engine can't tell the type of a bare parameter in a select list, hence the cast.
    QStringList selected{"CAST(? AS VARCHAR(8)) AS BAN"};
    QString sameKey;
    for (const QString& column : others) {
        selected << "o." + column;
        sameKey += " AND n." + column + " = o." + column;
    }
    // The parameters follow the question marks: select list, outer row, inner row. The condition
    // narrows the outer rows alone, since any row under newBan can hold the key.
    return db.First("SELECT " + selected.join(", ") + " FROM " + step.table + " o WHERE o.BAN = ?" +
                        step.condition + " AND EXISTS (SELECT 1 FROM " + step.table + " n WHERE n.BAN = ?" +
                        sameKey + ") ROWS 1",
                    {newBan, oldBan, newBan});
}

/// A consolidated return takes the business's present way of paying, and every return the key that goes with
/// it.
void ConvertDeclarations(database::SqlConnection& db, const QString& oldBan, const Step& step,
                         const SqlRow& applicant) {
    SqlRow values = step.values;
    const QString sql = "SELECT BAN, DATA_TP, FLG_TMS, TOTAL_PAID_MK FROM QAVDB1_TAX_RTN WHERE BAN = ?";
    for (const SqlRow& declaration : db.Query(sql, {oldBan})) {
        const SqlRow& paying = declaration.Text("TOTAL_PAID_MK") == kHeadOffice ? applicant : declaration;
        values.Set("TOTAL_PAID_MK", paying.Value("TOTAL_PAID_MK"));
        values.Set("FLG_TMS", declaration.Value("FLG_TMS"));
        // A return marked "1" whose business is now "2" gets the mark 2 and FLG_TMS 1; if the
        // business is still "1", FLG_TMS becomes 5. A mark outside 0 to 2 leaves FLG_TMS as it
        // was. toInt makes 0 of a blank text, which therefore gives 1.
        if (const int mark = paying.Text("TOTAL_PAID_MK").toInt(); mark >= 0 && mark <= 2) {
            values.Set("FLG_TMS", mark == 1 ? kConsolidatedReturn : kOwnReturn);
        }
        try {
            // The row is found by its old key, while values already holds the new one. FLG_TMS is
            // worked out for each return, which is why they are updated one by one.
            db.Update(kDeclarations, values, declaration.Select({"BAN", "DATA_TP", "FLG_TMS"}));
        } catch (const platform::DuplicateKey&) {
            const SqlRow key{{"BAN", values.Value("BAN")},
                             {"DATA_TP", declaration.Value("DATA_TP")},
                             {"FLG_TMS", values.Value("FLG_TMS")}};
            throw KeyTaken(step.subject, step.table, key);
        }
    }
}

/// One statement for all rows of the step.
void ConvertRows(database::SqlConnection& db, const QString& oldBan, const Step& step) {
    platform::SqlParams params = step.values.Values();
    params.emplace_back(oldBan);
    // VAT_LOSN_X9 and BAN become "VAT_LOSN_X9 = ?, BAN = ?". With no names this would be broken
    // SQL, but the BAN is there in every step. oldBan comes last in params because WHERE follows
    // the assignments.
    const QString assignments = step.values.Names().join(" = ?, ") + " = ?";
    try {
        db.Execute("UPDATE " + step.table + " SET " + assignments + " WHERE BAN = ?" + step.condition,
                   params);
    } catch (const platform::DuplicateKey&) {
        // The failed statement has moved nothing, so the rows still stand under oldBan and
        // TakenKey can find the clash. It finds none when a unique index other than the primary
        // key was hit, and then the engine's own error goes on.
        if (const std::optional<SqlRow> key = TakenKey(db, step, oldBan, step.values.Text("BAN"))) {
            throw KeyTaken(step.subject, step.table, *key);
        }
        throw;
    }
}

void Convert(const QString& oldBan, const SqlRow& applicant) {
    database::SqlConnection& db = database::dmQAV().dbQavWin;
    platform::Progress progress(kWaitText);
    database::SqlTransaction transaction(db);
    for (Step& step : StepsFor(applicant)) {
        progress.Restart(step.subject + kWaitText);
        // Must come before either conversion, since both take the new BAN from these values.
        step.values.Set("BAN", applicant.Value("BAN"));
        if (step.table == kDeclarations) {
            ConvertDeclarations(db, oldBan, step, applicant);
        } else {
            ConvertRows(db, oldBan, step);
        }
    }
    transaction.Commit();
}

}  // namespace

bool ProcData(const QString& oldBan, const QString& newBan) {
    try {
        // Only the new BAN is looked up: its basic data must exist beforehand, as the steps copy
        // from that row.
        const std::optional<SqlRow> applicant = database::FilterApplyerByBan(newBan);
        if (!applicant) {
            platform::MsgError("此營業人\"" + newBan + "\"基本資料不存在，請先至營業人基本資料檔建立!");
            return false;
        }
        Convert(oldBan, *applicant);
    } catch (const platform::SqlError& error) {
        platform::MsgError("處理失敗\r" + error.Message());
        return false;
    }
    platform::MsgInfo("處理成功");
    return true;
}

}  // namespace basicdata
