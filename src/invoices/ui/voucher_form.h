#pragma once

#include "invoices/ui/invoice_fields.h"
#include "invoices/voucher.h"
#include "widgets/form/entry_form.h"

namespace invoices {

/// What tells the purchase side from the sales side.
struct VoucherSide {
    QString title;
    widgets::HelpTopic help;
    QString formatPrefix;  ///< The first digit of the side's formats.
    QString ownBanColumn;  ///< The party that the business itself is.
    /// The fields whose own checks the user may overrule.
    QStringList forcibleColumns;
    Verdict (*check)(const Voucher&, const rules::RuleContext&) = nullptr;
};

/// The entry of one business's purchases or sales: its rows, the save cycle, the query and the tools of the
/// debug switch. A side adds its fields and arranges them for each format.
class VoucherForm : public widgets::EntryForm {
public:
    const QString& Ban() const { return business_.BAN; }

protected:
    static constexpr int kCellsPerRow = 3;

    VoucherForm(VoucherSide side, const database::TBanRec& business);

    /// Shows the fields, lists and notes of the format that the controls hold, and empties the other fields.
    virtual void ApplyFormatLayout() = 0;
    /// The controls have been loaded from a row, or cleared.
    virtual void RowShown() { ApplyFormatLayout(); }
    /// After an append: keeps what the next voucher is likely to share, and empties the rest.
    virtual void PrepareNextVoucher() = 0;
    /// Where the focus goes when a check names `column`.
    virtual widgets::DataControl* FieldOf(const QString& column) const { return Panel().FindControl(column); }

    const database::TBanRec& Business() const { return business_; }

    /// These add the fields that both sides have, and set the members below.
    void AddMonthAndFormat(widgets::FieldGrid& grid, const QString& monthLabel, VoucherFormats formats);
    void AddInvoiceNumber(widgets::FieldGrid& grid);
    void AddLevyType(widgets::FieldGrid& grid, std::vector<widgets::CodeEntry> codes);
    void AddAmounts(widgets::FieldGrid& grid);
    /// Keeps so many lines free below the fields, so that the buttons stay put while notes come and go.
    void AddNoteArea(int lines);
    /// Adds a note there. Use SetNote on it.
    QLabel* AddNote(const QString& name, const QColor& color);
    /// Adds a button to the strip that only the debug switch shows.
    void AddDebugTool(const QString& caption, const QString& name, std::function<void()> onClick);
    /// Adds the grid and opens the rows: the last step of a side's constructor.
    void OpenRows(std::vector<widgets::GridColumn> columns);

    /// Makes a field hook of `rule`, which runs for the user's changes but not for those of another rule.
    std::function<void()> Rule(std::function<void()> rule);
    void ComputeTax();
    bool FormatIs(std::initializer_list<QStringView> codes) const;
    bool LevyIs(std::initializer_list<QStringView> codes) const;

    static void Clear(std::initializer_list<widgets::DataControl*> fields);
    /// An empty text hides the note.
    static void SetNote(QLabel& note, const QString& text);

    widgets::TRDXMaskEdit* month_ = nullptr;
    FormatBox* format_ = nullptr;
    TrackBox* track_ = nullptr;
    widgets::TRDXEdit* number_ = nullptr;
    widgets::TRDXCodeComboBox* levy_ = nullptr;
    widgets::TRDXEdit* amount_ = nullptr;
    widgets::TRDXEdit* tax_ = nullptr;

private:
    void SetBusiness(const database::TBanRec& business);
    void ConnectPanel();
    void AddBulkTools();
    bool OverrulesFieldCheck(const widgets::DataControl* control, const QString& message) const;
    bool MaySave(std::optional<int64_t> ownSerial);
    void StampBusiness(platform::SqlRow& row) const;
    platform::SqlRow FilledFields() const;

    VoucherSide side_;
    database::TBanRec business_;
    QVBoxLayout* notes_ = nullptr;
    QHBoxLayout* debugTools_ = nullptr;
    bool inRule_ = false;
};

}  // namespace invoices
