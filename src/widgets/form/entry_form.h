#pragma once

#include <QBoxLayout>
#include <QEventLoop>
#include <optional>

#include "widgets/form/code_lists.h"
#include "widgets/form/field_grid.h"
#include "widgets/form/kernel.h"
#include "widgets/form/navigator.h"
#include "widgets/form/record_grid.h"
#include "widgets/help.h"
#include "widgets/shell.h"
#include "widgets/status_bar.h"

namespace widgets {

inline constexpr char kCloseQuestion[] = "是否確認離開？\r若有資料尚未存檔請先按新增或修改鍵存檔後再離開!";

struct EntryFormSpec {
    QString title;
    HelpTopic help;
    /// The others have neither button nor key.
    ActionSet actions = AllActions();
    QString duplicateKeyText = "鍵值重複.\r此筆資料可能已經存在,\r請用修改方式異動資料";
    /// Stands before the number of rows, once there is a grid; empty for no count.
    QString countCaption = "查詢筆數";
};

/// The window of an entry screen. From top to bottom: heading, tools and help button; the fields; the action
/// buttons; the grid. It keeps the main menu off, asks before it closes, and reports in the status bar.
///
/// A screen derives from it and, in its constructor, declares its fields and grid, sets its hooks on Panel(),
/// and opens its rows; basicdata/ui/agent_form.cpp is a short example. Show it with Shell::OpenMdiChild.
///
/// These hooks are preset and may be replaced: OnActionSuccess (ReportSuccess), OnError (the duplicate-key
/// text), DoDBQuery (RunQuery), OnSaveStart and OnHint.
class EntryForm : public QWidget {
public:
    TRDXKernel& Panel() const { return *panel_; }
    TRDXNavigator& Navigator() const { return *navigator_; }

    /// Shows the screen as a maximised window of its own, until it is closed.
    void ShowModal();

protected:
    explicit EntryForm(EntryFormSpec spec);

    /// By default the title; a screen of one business shows that business.
    void SetHeading(const QString& text);
    /// Puts a button, check box or total beside the heading.
    void AddTool(QWidget* tool);

    /// Adds a group of fields below the last. Without a title it has no frame.
    FieldGrid& AddGroup(const QString& title, int cellsPerRow);
    /// Adds anything else there, such as a note or tabs. Create it with Body() as its parent before filling
    /// it, so that its controls take their turn in the tab order.
    void AddToBody(QWidget* widget, int stretch = 0);
    QWidget* Body() const { return body_; }
    /// Adds the grid, which takes the room that the fields leave. Call it after the fields, whose labels it
    /// uses.
    RecordGrid& AddGrid(std::vector<GridColumn> columns);
    /// Adds a strip at the very bottom.
    void AddFooter(QWidget* widget);

    void ShowStatus(StatusKind kind, const QString& text);
    /// Beeps and shows the action's completion text.
    void ReportSuccess(TRDXStateType state);
    /// Narrows the rows to the query's conditions; when none match, says so and lists all. Always false: the
    /// form goes on browsing what was found.
    bool RunQuery();
    /// Makes warnings go to the status bar instead of the balloon.
    void WarnInStatusBar();
    /// Has the delete of the first or the last row confirmed once more.
    void ConfirmDeleteTwiceAtEnds();

    /// Whether the window may close; by default asks kCloseQuestion.
    virtual bool CloseQuery();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLayout* MakeHeader();
    /// An empty hint takes the last one away, but no other text.
    void ShowHint(const QString& hint);

    EntryFormSpec spec_;
    std::optional<MenuLock> menuLock_{std::in_place};
    TRDXKernel* panel_;
    QVBoxLayout* layout_;
    QLabel* heading_ = nullptr;
    QLabel* count_ = nullptr;
    QHBoxLayout* tools_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* bodyArea_ = nullptr;
    TRDXNavigator* navigator_ = nullptr;
    StatusBar* statusBar_ = new StatusBar;
    QEventLoop modalLoop_;
    std::vector<FieldGrid*> groups_;
    bool shownBefore_ = false;
    bool showsHint_ = false;
};

}  // namespace widgets
