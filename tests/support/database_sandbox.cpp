/*
 * Builds the data that database tests start from: an installation copied into the sandbox, a
 * provisioned period database, and made-up businesses, agents and invoice tracks. Business and
 * agent rows begin with complete defaults, and the caller's changes are laid over them. The period
 * has to exist and be the work period before the module opens or reconnects. WrongRowCounts serves
 * as a cross-check, recounting the period tables and comparing the result with the counts the
 * database keeps itself.
 */
#include "support/database_sandbox.h"

#include <filesystem>

#include "common/identity.h"
#include "common/period.h"
#include "common/work_period.h"
#include "database/schema/definition.h"

namespace support {
namespace {

using database::SqlRow;

// The changes win over the defaults and may bring columns the row lacks, as AddBranch does with
// HEAD_BAN.
SqlRow Changed(SqlRow row, const SqlRow& changes) {
    for (const QString& column : changes.Names()) {
        row.Set(column, changes.Value(column));
    }
    return row;
}

/// The kind and type of the plainest invoice that a format carries.
std::pair<QString, QString> InvoiceKindAndType(const QString& format) {
    if (common::IsInStrArray(format, {u"22", u"24", u"27", u"32", u"34"})) {
        return {"B", "2"};
    }
    if (common::IsInStrArray(format, {u"25", u"35"})) {
        return {"A", "7"};
    }
    if (common::IsInStrArray(format, {u"37", u"38"})) {
        return {"D", "4"};
    }
    // Formats not listed above end here, 21 and 31 among them.
    return {"A", "1"};
}

void SetUpPeriod(const QString& period) {
    // The database is provisioned first, so that it is there when the period becomes current.
    common::ProvisionPeriodDatabase(period);
    common::SetWorkPeriod(period);
}

}  // namespace

InstalledSandbox::InstalledSandbox() {
    Install(Home());
}

void InstalledSandbox::Install(const QString& folder) {
    // Without an overwrite option the copy throws when a file already exists, so the folder must
    // not hold an installation yet.
    std::filesystem::copy(QAV_TEST_INSTALLATION, folder.toStdString(),
                          std::filesystem::copy_options::recursive);
}

DatabaseSandbox::DatabaseSandbox(const QString& period) {
    SetUpPeriod(period);
    // The module is created here and not with the other members, because it must find the period
    // already set up.
    module_.emplace();
}

void DatabaseSandbox::AddBusiness(const QString& ban, const SqlRow& changes) {
    StoreBusiness(Main(), ban, changes);
}

void StoreBusiness(database::SqlConnection& main, const QString& ban, const SqlRow& changes) {
    const SqlRow business{{"BAN", ban},
                          {"BAN_NM_X30", "虛構測試股份有限公司"},
                          {"VAT_LOSN_X9", kLosn},
                          {"RESP_NM_X30", "王虛構"},
                          {"HSN_CD", "A"},
                          {"BAN_ADDR_X100", "虛構區測試路1號"},
                          {"VAT_FLG_MODE", "1"},
                          {"TOTAL_PAID_MK", "0"},
                          {"DCRD_MK", "N"},
                          {"PS_TO_HEAD_MK", "N"},
                          {"REFU_ACC_MK", "N"},
                          {"AGENT_NM_X30", "李聯絡"},
                          {"AGENT_TEL_AREA_NO", "02"},
                          {"AGENT_TEL_NO", "00000001"},
                          {"DECL_MK", "1"},
                          {"DECLNT", "陳申報"},
                          {"DECLNT_IDN", "A123456789"},
                          {"DECLNT_TEL_AREA_NO", "02"},
                          {"DECLNT_TEL_NO", "00000002"},
                          {"UPD_DATE", common::gRocToday}};
    main.Insert("QAVDB1_APPLYER", Changed(business, changes));
}

void DatabaseSandbox::AddBranch(const QString& headBan, const QString& ban, const QString& losn) {
    // Stores the branch's own row and merely names the head; a test that needs the head's row has
    // to add it itself.
    AddBusiness(ban, {{"BAN_NM_X30", "虛構測試股份有限公司分公司"},
                      {"VAT_LOSN_X9", losn},
                      {"TOTAL_PAID_MK", "2"},
                      {"HEAD_BAN", headBan}});
}

void DatabaseSandbox::AddAgent(const QString& agentBan, const SqlRow& changes) {
    const SqlRow agent{{"AGENT_BAN_IDN", agentBan},
                       {"AGENT_BAN_NM", "虛構記帳士事務所"},
                       {"AGENT_HSNCD", "A"},
                       {"AGENT_BANADDR", "虛構區測試路2號"},
                       {"AGENT_BANTEL_AREA_NO", "02"},
                       {"AGENT_BANTEL_NO", "00000003"},
                       {"AGENT_BANEMAIL", "office@example.com"},
                       {"AGENT_CONTACTNAME", "林代理"},
                       {"AGENT_CONTACTTEL_AREA_NO", "02"},
                       {"AGENT_CONTACTTEL_NO", "00000004"},
                       {"AGENT_CONTACTEMAIL", "agent@example.com"},
                       {"UPD_DATE", common::gRocToday}};
    Main().Insert("QAVDB1_AGENTCONTACT", Changed(agent, changes));
}

void DatabaseSandbox::AddTrack(const QString& track, const QStringList& formats, const QString& period) {
    StoreTrack(Codes(), track, formats, period);
}

void StoreTrack(database::SqlConnection& codes, const QString& track, const QStringList& formats,
                const QString& period) {
    // A track is stored for both months of the filing period, whichever of them is given. Two
    // formats therefore make four rows.
    const common::FilingPeriodPair months = common::GetFilingPeriodPair(period);
    // One transaction spans all the rows and is committed after the last, so an error on the way
    // does not leave half a track behind.
    database::SqlTransaction transaction(codes);
    for (const QString& format : formats) {
        const auto [kind, type] = InvoiceKindAndType(format);
        for (const QString& month : {months.oddMonth, months.evenMonth}) {
            // Upsert allows the same track to be stored again, for instance when two calls share a
            // format.
            codes.Upsert("QAVDB1_INVOWORD", {{"INVO_YYMM", month},
                                             {"INVO_TRACK", track},
                                             {"INVO_KIND", kind},
                                             {"FORMAT_CD", format},
                                             {"INVO_TYPE", type}});
        }
    }
    transaction.Commit();
}

void DatabaseSandbox::ChangePeriod(const QString& period) {
    SetUpPeriod(period);
    // Must follow SetUpPeriod, or the module would connect to the previous period again.
    module_->ConnectPeriod();
}

// Returns one text per table whose counts disagree, showing both sides; an empty list means that
// they all match.
QStringList WrongRowCounts(database::SqlConnection& db) {
    QStringList wrong;
    for (const database::Table& table : database::PeriodSchema()) {
        // Tables without a list order are left out of the comparison.
        if (table.listOrder.isEmpty()) {
            continue;
        }
        // Counted here from the rows, by another route than the database's.
        std::map<QString, std::pair<int64_t, int64_t>> counted;
        // A table without a grouping column gets an empty part, and one without a summed column
        // adds 0 per row, so a single query serves them all.
        const QString part = table.countedBy.isEmpty() ? "''" : table.countedBy;
        const QString summand = table.summed.isEmpty() ? "0" : table.summed;
        db.ForEach(QString("SELECT BAN, %1 AS PART, %2 AS SUMMAND FROM %3 WHERE BAN IS NOT NULL")
                       .arg(part, summand, table.name),
                   {}, [&](const SqlRow& row) {
                       // Just the first character of the part counts, so longer values that begin
                       // alike fall into one group. A new key starts with zero rows and a zero
                       // sum.
                       auto& [rows, sum] = counted[row.Text("BAN") + '/' + row.Text("PART").left(1)];
                       ++rows;
                       sum += row.Int("SUMMAND");
                   });
        QStringList fromRows;
        for (const auto& [key, figures] : counted) {
            // Three rows of business 12345675 in part 2 that sum to 150 become 12345675/2/3/150,
            // the same shape that the query below builds.
            fromRows << QString("%1/%2/%3").arg(key).arg(figures.first).arg(figures.second);
        }
        // Entries whose count and sum are both zero are skipped, because a group without rows has
        // no counterpart in the recount. The ordering matters too: the lists are compared position
        // by position, and the map delivers its keys sorted.
        const QStringList kept = db.Texts(
            "SELECT BAN || '/' || PART || '/' || ROWS_N || '/' || SUM_N FROM QAVDB1_ROW_COUNT"
            " WHERE TABLE_NAME = ? AND (ROWS_N <> 0 OR SUM_N <> 0) ORDER BY BAN, PART",
            {table.name});
        if (kept != fromRows) {
            wrong << table.name + ": kept " + kept.join(' ') + ", rows " + fromRows.join(' ');
        }
    }
    return wrong;
}

QString MadeUpBan(int index) {
    // Seven digits, to which the check digit adds the eighth. Different indexes give different
    // stems and so never the same number, as long as the index is not negative and stays below
    // 8,000,000.
    constexpr int kFirstStem = 2'000'000;
    // The loop has no bound of its own and ends at the first digit that CheckBan accepts, so an
    // index yields the same number each time.
    for (int checkDigit = 0;; ++checkDigit) {
        QString ban = QString::number(kFirstStem + index) + QString::number(checkDigit);
        if (common::CheckBan(ban)) {
            return ban;
        }
    }
}

}  // namespace support
