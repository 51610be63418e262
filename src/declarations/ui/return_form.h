#pragma once

#include <QTabWidget>
#include <map>

#include "declarations/tax_return.h"
#include "declarations/ui/return_header.h"
#include "declarations/ui/return_pages.h"
#include "widgets/form/entry_form.h"

namespace declarations {

/// The actions of a screen that has only one row.
widgets::ActionSet SingleRowActions();

/// The screen of a return. The amounts, and every rule about them, are its TaxReturn's.
class ReturnForm : public widgets::EntryForm {
public:
    /// Puts the BAN into its box, which loads the business.
    void LoadBusiness(const QString& ban);

    const TaxReturn& Return() const { return return_; }
    AmountBox& Box(int number) const { return *boxes_.at(number); }

protected:
    explicit ReturnForm(rules::FormKind kind);

    /// Runs `change` on the return and shows the amounts that result.
    void Change(const std::function<void(TaxReturn&)>& change);
    /// Adds a widget below the tables of the page that holds the box.
    void AddToPageOf(int box, QWidget* widget);

    /// Shows the business that has been loaded, or that there is none.
    virtual void ShowBusiness();
    virtual bool ConfirmSave(bool adding);
    virtual void AfterSave();
    bool CloseQuery() override;

private:
    QWidget* BuildPage(const ReturnPage& page, QWidget* parent);
    QWidget* BuildTable(const BoxTable& table, QVBoxLayout& page);
    void AddBox(RuledGrid& grid, const RuledGrid::Cell& cell, const rules::Box& box);
    void ConnectHeader();
    void ConnectPanel();

    void BanChanged();
    /// Runs one of the return's loads and shows its outcome.
    void RunLoad(const std::function<LoadResult()>& load);
    void TakeTyped(int number);
    void ShowAmounts();
    void RewriteBoxes();
    void LeaveBox(int number);
    void HighlightFormula(int number, bool wrong);
    void HighlightFindings();

    TaxReturn return_;
    QString title_ = windowTitle();
    ReturnHeader* header_ = nullptr;
    QWidget* pages_ = nullptr;
    std::map<int, AmountBox*> boxes_;
    std::map<int, QVBoxLayout*> pageOfBox_;
    bool showing_ = false;
    bool wrongForm_ = false;
};

/// Form 401, for a business with taxable sales only.
class TFrmQAVWS132_1B : public ReturnForm {
public:
    TFrmQAVWS132_1B() : ReturnForm(rules::FormKind::Form401) {}
};

/// Form 404, for a business that is taxed at special rates only.
class TFrmQAVWS132_4B : public ReturnForm {
public:
    TFrmQAVWS132_4B();
};

}  // namespace declarations
