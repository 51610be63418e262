#pragma once

#include <QStringList>
#include <optional>

// Reading QAVDB2_STAT, the statistics that the invoice audit leaves in the period database.
namespace database {

bool HasStatDataForBan(const QString& ban);
bool HasStatDataForBans(const QStringList& bans);

/// For a head office that pays for all its units, their statistics count too.
bool HasStatData(const QString& ban);

/// Which rows to add up. A column without a value is not restricted; "" selects the rows that hold "".
struct StatFilter {
    QStringList formats;
    std::optional<QString> LEVY_TP;
    std::optional<QString> CREDIT_DED_CD;
    std::optional<QString> SP_TAX_RATE;
    std::optional<QString> PCTS_MODE;
};

struct StatSums {
    int64_t NUMS = 0;   ///< Items.
    int64_t SAMT = 0;   ///< Taxable amount.
    int64_t TAX = 0;    ///< Tax.
    int64_t ZAMT = 0;   ///< Zero-rate amount.
    int64_t XAMT = 0;   ///< Exempt amount.
    int64_t REAMT = 0;  ///< Refund total.

    bool operator==(const StatSums& other) const = default;
};

StatSums SumStatByFormat(const QStringList& bans, const StatFilter& filter);

}  // namespace database
