#pragma once

#include "declarations/printouts/list_rows.h"
#include "widgets/ban_edit.h"
#include "widgets/dialog.h"
#include "widgets/radio_group.h"
#include "widgets/shell.h"

namespace declarations {

/// The frame of the print dialogs: choices above "執行" and "離開". The main menu is off while one is open.
class PrintDialog : public widgets::Dialog {
protected:
    explicit PrintDialog(const QString& caption);

    /// Runs on "執行".
    virtual void Execute() = 0;
    QPushButton& ExecuteButton() const { return *execute_; }

    /// Each adds a row below the earlier ones.
    widgets::BanEdit* AddBanEdit(const QString& name);
    widgets::RadioGroup* AddChoices(const QString& name, const QString& title, const QStringList& choices,
                                    Qt::Orientation orientation = Qt::Vertical);

    void showEvent(QShowEvent* event) override;

private:
    void ExecuteUnlessStopped();

    widgets::MenuLock menuLock_;
    QPushButton* execute_;
};

/// The choice between all rows and those keyed in between two dates, which both start as today.
class EntryDateChoice : public widgets::RadioGroup {
public:
    EntryDateChoice(const QString& title, const QString& allCaption);

    bool IsRange() const { return Index() == 1; }
    /// The digits of the two dates; empty for one that is blank or all zeros, and when all rows are wanted.
    EntryDates Dates() const;

private:
    QLineEdit* from_;
    QLineEdit* to_;
};

}  // namespace declarations
