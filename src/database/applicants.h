#pragma once

#include "database/data_module.h"

// Look-ups of businesses (QAVDB1_APPLYER) and filing agents (QAVDB1_AGENTCONTACT) in the main database.
namespace database {

/// What the rules and reports need to know about a business.
struct TBanRec {
    QString BAN;
    QString LOSN;       ///< Tax registration number.
    QString APPY_MK;    ///< `VAT_FLG_MODE`: "2" files monthly.
    QString PAID_MK;    ///< `TOTAL_PAID_MK`: "1" is a head office that pays for all its units.
    QString DCRD_MK;    ///< Uses the direct deduction method.
    QString TOHEAD_MK;  ///< `PS_TO_HEAD_MK`.
    QString HEAD_BAN;
    QString HSN_CD;  ///< County.
    QString Name;
    QString TEL;       ///< The declarant's: area code, number and extension, blank-filled to 4, 11 and 5.
    QString AgentTEL;  ///< The agent's, in the same form.
};

/// The row's `prefix` + TEL_AREA_NO, TEL_NO and TEL_EXT_NO, blank-filled to 4, 11 and 5.
QString Telephone(const SqlRow& row, const QString& prefix);

std::optional<TBanRec> LoadBanRec(const QString& ban);
/// Every business that has basic data.
std::vector<TBanRec> LoadEveryBanRec();

/// The business's whole row.
std::optional<SqlRow> FilterApplyerByBan(const QString& ban);

/// The agent's whole row.
std::optional<SqlRow> FilterAgentContactByIdn(const QString& agentBanIdn);

/// A head office that pays for all its units.
bool IsTotalPaidBan(const QString& ban);

/// Two lists of the same length, the head office first and its branches in the order of their BANs.
struct ChildBanList {
    QStringList bans;
    QStringList losns;
};

ChildBanList GetChildBanList(const QString& headBan);

/// The head office followed by its branches.
QStringList GetBranchBans(const QString& headBan);

}  // namespace database
