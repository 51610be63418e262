#pragma once

#include <functional>
#include <optional>

#include "declarations/declarant.h"
#include "rules/declaration/column_rules.h"
#include "rules/declaration/stored_returns.h"

namespace declarations {

inline constexpr char kReturnTable[] = "QAVDB1_TAX_RTN";

/// Values of FLG_TMS: a business's own return, and a head office's return for all its units.
inline constexpr int kOwnFiling = 1;
inline constexpr int kConsolidatedFiling = 5;

/// The number of invoices used has no number on the form; among the amounts it takes the place that is free.
inline constexpr int kInvoiceCopiesBox = 0;

enum class LoadResult {
    Loaded,
    /// The user has been told why, and may turn to another business.
    Refused,
    /// The user has been told that this form cannot take the data; its screen closes.
    WrongForm,
};

/// One return 401, 403 or 404 while it is being keyed: its business, its amounts, and the rules for loading,
/// recomputing, checking and saving them. It talks to the user through the prompter.
///
/// Whenever a load does not complete, no business is loaded, every amount is 0 and nothing can be saved.
class TaxReturn {
public:
    explicit TaxReturn(rules::FormKind kind) : kind_(kind) {}

    // Loading (tax_return_loading.cpp)

    /// Reads the business's return or offers to fill a new one from the statistics. `askConsolidated` is
    /// asked which of its two returns a head office wants. `showApplicant` gets the business as soon as it
    /// may file this form, so that the questions of the load can be answered with the business in sight.
    LoadResult Load(const QString& ban, const std::function<bool()>& askConsolidated,
                    const std::function<void(const platform::SqlRow&)>& showApplicant = {});
    void Unload() { *this = TaxReturn(kind_); }
    /// After a save: asks a head office that has only one of its two returns whether to key the other now.
    bool AskForOtherReturn() const;
    LoadResult LoadOtherReturn();

    rules::FormKind Kind() const { return kind_; }
    bool IsLoaded() const { return loaded_; }
    const QString& Ban() const { return facts_.business.BAN; }
    /// The row of QAVDB1_APPLYER.
    const platform::SqlRow& Applicant() const { return applicant_; }
    const rules::DeclarationFacts& Facts() const { return facts_; }
    /// Of all units for a consolidated return, otherwise the business's own.
    const database::Statistics& Statistics() const { return IsConsolidated() ? facts_.group : facts_.own; }
    const ReturnDeclarant& Declarant() const { return declarant_; }
    rules::PaidMode Mode() const { return mode_; }
    bool IsConsolidated() const { return mode_ == rules::PaidMode::Consolidated; }
    /// A unit leaves boxes 101 to 115 to the head office that pays for it.
    bool HasTaxComputation() const { return mode_ != rules::PaidMode::Separate; }
    bool UsesDirectDeduction() const { return facts_.business.DCRD_MK == "Y"; }
    int FLG_TMS() const { return IsConsolidated() ? kConsolidatedFiling : kOwnFiling; }
    /// Of its row in kReturnTable.
    platform::SqlRow Key() const;

    // Keying (tax_return.cpp)

    const rules::Columns& Amounts() const { return amounts_; }
    /// Changes one box and, on form 403, the boxes that follow it at once.
    void Set(int box, int64_t amount);
    void Clear() { amounts_ = {}; }
    /// Goes back to the amounts as they were loaded or last saved.
    void Revert() { amounts_ = baseline_; }
    /// Recomputes boxes 106 and 110 to 115.
    void RecalcTaxComputation();
    /// Tells what the user should know before typing into the box.
    static void EnterBox(int box);
    /// Recomputes what follows from the box, now that the user is done with it.
    void LeaveBox(int box);

    /// The column rules that do not hold, for one box or for all.
    rules::ColumnFindings Check(int box = rules::kAllColumns) const;
    /// Whether the box's rule is tested as soon as the user leaves it, and not only on saving.
    bool IsCheckedOnLeaving(int box) const;
    /// The question whether to go back to a box whose rule does not hold.
    QString CorrectionQuestion(int box) const;
    /// The message when there are invoiced sales but no invoices; otherwise empty.
    QString CheckInvoiceCopies() const;

    // Saving (tax_return_saving.cpp)

    /// Asks whether to save, and again when rules do not hold: the user may force it. An append over the
    /// stored return says that it replaces it, and defaults to No.
    bool ConfirmSave(bool adding) const;
    /// Offers to carry a small refund forward, then inserts or replaces the row.
    void Save();
    void Delete();
    /// Asks whether to leave, naming what has not been keyed yet.
    bool ConfirmClose() const;

private:
    enum class FillChoice { NotAsked, FromStatistics, Declined };

    bool AcceptsApplicant() const;
    bool AcceptsFor404() const;
    bool AcceptsStoredReturns() const;
    void ReadFacts(const QString& ban);
    void OfferRefillAfterAudit();
    LoadResult LoadDeclaration();
    LoadResult FillFromStatistics();
    void KeepOwnBoxes(const rules::Columns& all);
    std::optional<platform::SqlRow> StoredRow() const;
    QString PaidMark() const { return QString::number(static_cast<int>(mode_)); }
    /// As counted by the invoice audit.
    int64_t CountedInvoices() const;
    static QString InvoiceCountText(int64_t count);

    bool ConfirmFindings() const;
    void RemindInvoiceCopies() const;
    void OfferCarryForward();

    rules::FormKind kind_;
    bool loaded_ = false;
    platform::SqlRow applicant_;
    rules::DeclarationFacts facts_;
    ReturnDeclarant declarant_;
    rules::PaidMode mode_ = rules::PaidMode::Single;
    FillChoice fillChoice_ = FillChoice::NotAsked;
    /// Only the boxes of this form; the others are 0.
    rules::Columns amounts_;
    rules::Columns baseline_;
};

}  // namespace declarations
