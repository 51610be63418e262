#pragma once

#include <QStringList>
#include <vector>

// Writing QAVDB2_STAT, the statistics that the declaration is compared with. database/statistics.h reads
// them.
namespace audit {

/// One row of the work period. The texts are its key; a blank one is stored as "".
struct StatisticsRow {
    QString BAN;
    QString FORMAT_CD;  ///< A voucher format, or "99" used vehicles, "AU" auctions, "ZT" zero-rate list.
    QString LEVY_TP;
    QString CREDIT_DED_CD;
    QString SP_TAX_RATE;
    QString INCLUDE_TAX;  ///< "1" when the amounts were recorded with their tax.
    QString PCTS_MODE;
    int64_t P_S_ITEM_NUMS = 0;  ///< Records.
    int64_t INVO_NUMS = 0;      ///< Invoices.
    int64_t TXL_S_AMT = 0;
    int64_t TXL_TAX = 0;
    int64_t ZTX_AMT = 0;
    int64_t XMP_AMT = 0;
};

/// Throws `database::DuplicateKey` when a row with this key is there.
void InsertStatistics(const StatisticsRow& row);

/// Adds the counts and amounts to the row with this key, or inserts it.
void AddToStatistics(const StatisticsRow& row);

/// Puts `rows` in the place of the business's rows of that format, all or nothing.
void ReplaceStatistics(const QString& ban, const QString& format, const std::vector<StatisticsRow>& rows);

/// Deletes the rows of these businesses, of whatever kind, and first their marks of new statistics.
void DeleteBanStatistics(const QStringList& bans);

}  // namespace audit
