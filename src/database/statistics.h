#pragma once

#include <QStringList>
#include <optional>
#include <vector>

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
    std::optional<QString> INCLUDE_TAX;
    /// Takes every format but those listed.
    bool otherFormats = false;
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

/// One row of the statistics. A code that does not apply is "".
struct StatRow {
    QString BAN;
    QString FORMAT_CD;
    QString LEVY_TP;
    QString CREDIT_DED_CD;
    QString SP_TAX_RATE;
    QString PCTS_MODE;
    QString INCLUDE_TAX;
    StatSums sums;
};

/// The statistics of some businesses, read once for the many sums that a declaration takes.
class Statistics {
public:
    Statistics() = default;
    explicit Statistics(std::vector<StatRow> rows) : rows_(std::move(rows)) {}

    static Statistics Load(const QStringList& bans);

    /// The rows of one of the businesses.
    Statistics Of(const QString& ban) const;

    bool IsEmpty() const { return rows_.empty(); }
    bool Has(const StatFilter& filter) const;
    StatSums Sum(const StatFilter& filter) const;

private:
    std::vector<StatRow> rows_;
};

StatSums SumStatByFormat(const QStringList& bans, const StatFilter& filter);

}  // namespace database
