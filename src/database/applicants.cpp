/*
 * Reads businesses and agents from the main database, either as whole rows or as the shorter
 * TBanRec. LoadBanRec() and LoadEveryBanRec() share BanRecOf(), so a business looks the same
 * whether it is loaded alone or with all others. The branch lists are built from the head office
 * that each business row names.
 */
#include "database/applicants.h"

#include "common/text.h"

namespace database {

// The fixed widths let a reader cut the parts out by position: "02", "23456789" and "12" give 4 +
// 11 + 5 = 20 characters, with the number starting at position 4 and the extension at 15. The
// prefix picks the person, as in DECLNT_TEL_NO.
QString Telephone(const SqlRow& row, const QString& prefix) {
    return common::PadRight(row.Text(prefix + "TEL_AREA_NO"), 4) +
           common::PadRight(row.Text(prefix + "TEL_NO"), 11) +
           common::PadRight(row.Text(prefix + "TEL_EXT_NO"), 5);
}

namespace {

TBanRec BanRecOf(const SqlRow& row) {
    return TBanRec{.BAN = row.Text("BAN"),
                   .LOSN = row.Text("VAT_LOSN_X9"),
                   .APPY_MK = row.Text("VAT_FLG_MODE"),
                   .PAID_MK = row.Text("TOTAL_PAID_MK"),
                   .DCRD_MK = row.Text("DCRD_MK"),
                   .TOHEAD_MK = row.Text("PS_TO_HEAD_MK"),
                   .HEAD_BAN = row.Text("HEAD_BAN"),
                   .HSN_CD = row.Text("HSN_CD"),
                   .Name = row.Text("BAN_NM_X30"),
                   .TEL = Telephone(row, "DECLNT_"),
                   .AgentTEL = Telephone(row, "AGENT_")};
}

}  // namespace

std::optional<TBanRec> LoadBanRec(const QString& ban) {
    const std::optional<SqlRow> row = FilterApplyerByBan(ban);
    // A BAN without basic data gives no record, rather than one with blank fields.
    return row ? std::optional(BanRecOf(*row)) : std::nullopt;
}

std::vector<TBanRec> LoadEveryBanRec() {
    std::vector<TBanRec> businesses;
    dmQAV().dbQavMain.ForEach("SELECT * FROM QAVDB1_APPLYER", {},
                              [&](const SqlRow& row) { businesses.push_back(BanRecOf(row)); });
    return businesses;
}

std::optional<SqlRow> FilterApplyerByBan(const QString& ban) {
    return dmQAV().dbQavMain.First("SELECT * FROM QAVDB1_APPLYER WHERE BAN = ?", {ban});
}

std::optional<SqlRow> FilterAgentContactByIdn(const QString& agentBanIdn) {
    return dmQAV().dbQavMain.First("SELECT * FROM QAVDB1_AGENTCONTACT WHERE AGENT_BAN_IDN = ?",
                                   {agentBanIdn});
}

bool IsTotalPaidBan(const QString& ban) {
    return dmQAV().dbQavMain.Exists("SELECT 1 FROM QAVDB1_APPLYER WHERE BAN = ? AND TOTAL_PAID_MK = '1'",
                                    {ban});
}

// The head office goes in before the query, so it is first in both lists even when it has no
// branches.
ChildBanList GetChildBanList(const QString& headBan) {
    SqlConnection& db = dmQAV().dbQavMain;
    const QString headLosn =
        db.Scalar("SELECT VAT_LOSN_X9 FROM QAVDB1_APPLYER WHERE BAN = ?", {headBan}).Text();
    ChildBanList list{{headBan}, {headLosn}};
    // A business that names itself as head office must not be counted twice, and a blank names nobody.
    db.ForEach(
        "SELECT BAN, VAT_LOSN_X9 FROM QAVDB1_APPLYER"
        " WHERE HEAD_BAN = ? AND HEAD_BAN <> BAN AND HEAD_BAN <> '' ORDER BY BAN",
        {headBan}, [&list](const SqlRow& branch) {
            // Both values are appended for each branch, blank or not, so that the same index means
            // the same business in both lists.
            list.bans.append(branch.Text("BAN"));
            list.losns.append(branch.Text("VAT_LOSN_X9"));
        });
    return list;
}

QStringList GetBranchBans(const QString& headBan) {
    return GetChildBanList(headBan).bans;
}

}  // namespace database
