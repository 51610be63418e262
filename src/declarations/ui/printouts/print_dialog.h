#pragma once

#include "common/exceptions.h"
#include "declarations/printouts/list_rows.h"
#include "platform/progress.h"
#include "reports/document.h"
#include "widgets/ban_edit.h"
#include "widgets/dialog.h"
#include "widgets/radio_group.h"
#include "widgets/shell.h"

namespace declarations {

/// The frame of the print dialogs: choices above "執行" and "離開". The main menu is off while one is open.
class PrintDialog : public widgets::Dialog {
protected:
    explicit PrintDialog(const QString& caption);

    /// Runs on "執行". What it read is let go of when it returns.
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

/// Runs `read`, which reads a printout and lays it out, under the wait window, which is up before the engine
/// is asked anything. The window is gone when `read` returns, so that the preview opens on its own. 取消
/// throws `common::EQavCancel`: at once while a long list is read, else when `read` is done.
template <class Read>
auto ReadUnderWait(const Read& read) {
    bool stopped = false;
    const platform::Progress wait(
        {.text = ListQuery::kReadingText, .onCancel = [&stopped] { stopped = true; }});
    auto made = read();
    if (stopped) {
        throw common::EQavCancel(ListQuery::kStoppedText);
    }
    return made;
}

/// Reads a list with `load` and lays it out with `report` under the wait window; none when the list has no
/// row.
template <class Load, class Report>
std::optional<reports::Document> ListUnderWait(const Load& load, const Report& report) {
    return ReadUnderWait([&]() -> std::optional<reports::Document> {
        ListRows rows = load();
        if (rows.empty()) {
            return std::nullopt;
        }
        return report(std::move(rows));
    });
}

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
