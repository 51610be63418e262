/*
 * Brings the code, main and period databases to their schemas and corrects stored codes that
 * official changes have made outdated. The schema step runs on all three databases; the
 * corrections depend on the working period and pick their rows by the old codes, so that rows
 * already converted are not converted again. An optional script beside the program's data can
 * extend the county correction to the period database.
 */
#include "database/upgrade.h"

#include "common/identity.h"
#include "common/log.h"
#include "common/work_period.h"
#include "database/code_tables.h"
#include "database/index_rebuild.h"
#include "database/schema/apply_schema.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "platform/sql_bulk_load.h"

namespace database {
namespace {

constexpr char kUpdateCaption[] = "資料更新";

void Upgrade(SqlConnection& db, const Schema& schema) {
    // Before the schema is looked at, which dropping a table changes.
    platform::SqlBulkLoad::DropLeftovers(db, [&db] { return !OthersAttached(db); });
    if (db.WasRepaired()) {
        common::WriteLog("資料庫伺服器曾在寫入資料時中斷，已由已確認的資料重建資料庫：" + db.Path());
    }
    // Tables whose primary key could not be made are only logged; the upgrade goes on with the
    // next database.
    for (const QString& table : ApplySchema(db, schema)) {
        common::WriteLog(table + " 有重複的資料，無法建立主鍵");
    }
}

/// Runs the statements of an SQL file, which are separated by ";".
void RunScript(SqlConnection& db, const QString& file) {
    QString statement;
    // Splitting at every ";" also cuts inside quoted texts, so pieces are gathered until the
    // quotes pair up. With `SET X = 'a;b'`, the first piece has one quote and gets its ";" back;
    // the second completes the statement. A doubled quote inside a text adds two and leaves the
    // parity right.
    for (const QString& piece : platform::FromUtf8OrCp950(platform::ReadFile(file)).split(';')) {
        statement += piece;
        if (statement.count('\'') % 2 != 0) {
            statement += ';';  // It stood inside a text.
        } else if (const QString whole = std::exchange(statement, {}).trimmed(); !whole.isEmpty()) {
            db.Execute(whole);
        }
    }
    // Something is left only if the quotes never paired up. The statements before it have been
    // executed by then.
    if (!statement.isEmpty()) {
        throw platform::SqlError("A text is not closed in " + file);
    }
}

void UpdateHSN_CD() {
    SqlConnection& main = dmQAV().dbQavMain;
    if (main.Exists("SELECT 1 FROM QAVDB1_APPLYER WHERE HSN_CD IN ('L', 'R', 'S')")) {
        platform::MsgWarning(
            "配合臺北縣、臺中縣、臺南縣、高雄縣改制，將進行步驟一基本資料的「縣市別」更新；\n\r"
            "另請自行釐正改制後的正確地址（如鄉、鎮、市改為區，村改為里）。",
            kUpdateCaption);
    }
    // Runs even if the warning was not shown, since the agent contacts may hold an old code when
    // no applicant does. Both tables change together or not at all.
    SqlTransaction transaction(main);
    for (const QString county : {"L", "R", "S"}) {
        const QString city = common::MapMergedCountyCode(county);
        main.Update("QAVDB1_APPLYER", {{"HSN_CD", city}}, {{"HSN_CD", county}});
        main.Update("QAVDB1_AGENTCONTACT", {{"AGENT_HSNCD", city}}, {{"AGENT_HSNCD", county}});
    }
    transaction.Commit();

    // The script comes after the commit: if it fails, the new codes in the main database remain.
    if (const QString script = platform::JoinPath(common::gHomePath, "UpdateHSN_CD.SQL");
        platform::FileExists(script)) {
        RunScript(dmQAV().dbQavWin, script);
    }
}

void UpdateLOSN() {
    SqlConnection& main = dmQAV().dbQavMain;
    const QString affected = " WHERE HSN_CD = 'E' AND LEFT(VAT_LOSN_X9, 4) IN ('0501', '0901')";
    if (!main.Exists("SELECT 1 FROM QAVDB1_APPLYER" + affected)) {
        return;
    }
    platform::MsgWarning(
        "配合國稅局組織調整，高雄市兩處稽徵單位所轄營業人的稅籍編號，前4碼0501改為0808、0901改為0703。\r"
        "請於更新後確認稅籍編號；已產出的媒體檔請重新製作。\r"
        "如有疑問，請洽高雄市的國稅局。",
        kUpdateCaption);
    // In `DECODE` the last value is the default, so '0901' becomes '0703'; the condition lets no
    // other prefix get there. The rest is kept: '050112345' becomes '080812345'. Updated rows no
    // longer meet the condition, so a later call returns before the warning.
    main.Execute(
        "UPDATE QAVDB1_APPLYER SET VAT_LOSN_X9 ="
        " DECODE(LEFT(VAT_LOSN_X9, 4), '0501', '0808', '0703') || SUBSTRING(VAT_LOSN_X9 FROM 5)" +
        affected);
}

}  // namespace

void UpgradeDatabases() {
    Upgrade(dmQAV().dbQavCode, CodeSchema());
    Upgrade(dmQAV().dbQavMain, MainSchema());
    Upgrade(dmQAV().dbQavWin, PeriodSchema());
    AddAttachmentKinds();
}

// Goes by today's date, not the working period. `IS DISTINCT FROM` also catches a null description
// and spares a row that is already right.
void UpdateTaoyuanName() {
    const QString name = platform::Now().date() < QDate(2014, 12, 25) ? "桃園縣" : "桃園市";
    dmQAV().dbQavCode.Execute(
        "UPDATE QAVDB1_CODE SET DESCRIPTION = ? WHERE KIND = 'CT' AND ID = 'H' AND DESCRIPTION IS DISTINCT "
        "FROM ?",
        {name, name});
}

void ApplyPeriodCorrections() {
    const QString& period = common::gWorkPeriod;
    // Comparing as text works because the periods have equal length with a leading zero: "09912"
    // sorts before "10002", which "9912" would not.
    if (period >= "09912" && period <= "10002") {
        UpdateHSN_CD();
    }
    if (period >= "10012" && period <= "10106") {
        UpdateLOSN();
    }
}

}  // namespace database
