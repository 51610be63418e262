#pragma once

#include <optional>

#include "components/record_file.h"
#include "rules/declaration/facts.h"

namespace audit {

// The endings of a filing's media files.
inline constexpr auto kDeclarationFile = ".TET_U";
inline constexpr auto kInvoiceFile = ".TXT";
inline constexpr auto kDeductionFile = ".T01";
inline constexpr auto kZeroTaxFile = ".T02";
inline constexpr auto kUsedVehicleFile = ".T03_U";
inline constexpr auto kAdjustmentFile = ".T07";
inline constexpr auto kFixedAssetFile = ".T08_U";
inline constexpr auto kAuctionFile = ".T09_U";

/// The media files of one business in one folder, with its basic data and statistics. What it reads it
/// keeps, so it serves one audit and is then dropped.
class Filing {
public:
    Filing(QString folder, database::TBanRec business);

    const database::TBanRec& Business() const { return business_; }
    const QString& Ban() const { return business_.BAN; }

    /// A head office that pays for all its units, and so files its own and a consolidated return.
    bool IsHeadOffice() const { return business_.PAID_MK == "1"; }
    /// It settles its tax itself, alone or as a head office.
    bool PaysItself() const { return business_.PAID_MK == "0" || IsHeadOffice(); }
    /// The invoices of head office and branches are filed together.
    bool SharesInvoices() const { return business_.TOHEAD_MK == "Y"; }
    /// A branch whose invoices are in its head office's file.
    bool IsMergedBranch() const { return business_.PAID_MK == "2" && SharesInvoices(); }

    /// The file's path in the standard spelling. The routines that read files find it in any case.
    QString Path(const QString& ending) const;
    bool Has(const QString& ending) const;
    /// It exists and has at least one line.
    bool HasContent(const QString& ending) const;

    /// Takes a file out of the filing by adding today's date to its name. Tells the user when that fails.
    bool SetAside(const QString& ending) const;

    /// Throws as `RecordFile::Load` does.
    const components::RecordFile& Declaration() const;
    /// A missing file has no records.
    const components::RecordFile& Invoices() const;
    components::RecordFile RecordsOf(const components::RecordLayout& layout) const;

    const rules::DeclarationFacts& Facts() const;
    /// The statistics of all the invoices that belong into this filing's invoice file.
    const database::Statistics& InvoiceStatistics() const {
        return SharesInvoices() ? Facts().group : Facts().own;
    }

private:
    QString folder_;
    database::TBanRec business_;
    mutable std::optional<components::RecordFile> declaration_;
    mutable std::optional<components::RecordFile> invoices_;
    mutable std::optional<rules::DeclarationFacts> facts_;
};

/// The text of a field as the line holds it.
QString RawText(const components::Record& record, QAnyStringView field);

/// A head office's return for all its units.
bool IsConsolidated(const components::Record& declaration);
/// The return of one unit among several, without a tax computation.
bool IsUnitReturn(const components::Record& declaration);

/// Whether the record's zoned amounts, up to field number `lastField`, end in a sign character.
/// The first that does not is reported to the user.
bool CheckZonedSigns(const components::Record& record, const QString& path, int lastField);

}  // namespace audit
