/*
 * Builds the frame of an entry screen around one kernel panel and turns the kernel's hooks into
 * status texts, message boxes and filtered rows. The constructor lays out header, fields, buttons
 * and status bar; the derived screen then adds groups, grid and footer to the same layouts.
 * menuLock_ also marks the window as still open: closeEvent releases it once closing is allowed,
 * and ShowModal tests it before it waits. What needs the finished set of fields, such as aligning
 * captions and giving the first focus, is left to the first showEvent.
 */
#include "widgets/form/entry_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>

#include "common/work_period.h"
#include "database/codes.h"
#include "platform/prompter.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr QSize kWindowSize(1280, 700);
constexpr QMargins kFormMargins(10, 6, 10, 6);
constexpr QMargins kGroupMargins(8, 4, 8, 6);
constexpr int kGap = 6;
constexpr int kHeadingPixels = 17;

/// As high as its content wants to be; it only scrolls when the window is too small for that.
class FittedScrollArea : public QScrollArea {
public:
    explicit FittedScrollArea(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }

    // Wrapped content gets higher as it gets narrower, so the height is worked out for the width
    // it will really have. With a viewport of 800 and content that needs at least 900, that is the
    // height for 900 plus the horizontal scroll bar, which would otherwise cover the last line.
    QSize sizeHint() const override {
        const QSize content = widget()->sizeHint();
        const int shown = std::max(viewport()->width(), widget()->minimumSizeHint().width());
        const int height = widget()->hasHeightForWidth() ? widget()->heightForWidth(shown) : content.height();
        return {content.width(),
                height + (shown > viewport()->width() ? horizontalScrollBar()->height() : 0)};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // QScrollArea installs itself as an event filter on its widget, so these events arrive
        // here. The layout above asks for sizeHint again only after updateGeometry; without it the
        // area would keep its old height when fields appear or wrap.
        if (watched == widget() &&
            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }
};

}  // namespace

EntryForm::EntryForm(EntryFormSpec spec)
    : spec_(std::move(spec)), panel_(new TRDXKernel(this)), layout_(new QVBoxLayout(panel_)) {
    setWindowTitle(spec_.title);
    resize(kWindowSize);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins({});
    outer->setSpacing(0);
    outer->addWidget(panel_, 1);
    outer->addWidget(statusBar_);

    auto* area = new FittedScrollArea(panel_);
    bodyArea_ = area;
    body_ = new QWidget;
    area->setWidget(body_);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins({});
    bodyLayout_->setSpacing(kGap);
    // This stretch stays the last item and takes the spare height, so the fields gather at the
    // top.
    bodyLayout_->addStretch();

    navigator_ = new TRDXNavigator(*panel_, panel_);
    navigator_->SetVisibleBtns(spec_.actions);
    panel_->SetEnabledActions(spec_.actions);

    layout_->setContentsMargins(kFormMargins);
    layout_->setSpacing(kGap);
    layout_->addLayout(MakeHeader());
    layout_->addWidget(area, 1);
    layout_->addWidget(navigator_);

    panel_->OnActionSuccess = [this](TRDXStateType state) { ReportSuccess(state); };
    // The last save's "done" must not stand beside this one's refusal.
    panel_->OnSaveStart = [this] {
        ShowStatus(StatusKind::Information, {});
        ShowStatus(StatusKind::Error, {});
    };
    panel_->OnHint = [this](const QString& hint) { ShowHint(hint); };
    panel_->DoDBQuery = [this] { return RunQuery(); };
    // Returns whether the error was a duplicate key, the one kind that is reported to the user
    // here.
    panel_->OnError = [this](const std::exception& error) {
        const bool duplicate = dynamic_cast<const platform::DuplicateKey*>(&error) != nullptr;
        if (duplicate) {
            platform::MsgError(spec_.duplicateKeyText);
        }
        return duplicate;
    };
    if (!spec_.help.topic.isEmpty()) {
        panel_->AddShortCut(Qt::Key_F1, [this] { ShowHelp(spec_.help); });
        CheckHelp(spec_.help);
    }
}

QLayout* EntryForm::MakeHeader() {
    heading_ = PlainLabel(spec_.title, kNavy);
    heading_->setObjectName("lbHeading");
    QFont font = HeadingFont();
    font.setPixelSize(kHeadingPixels);
    heading_->setFont(font);
    heading_->setWordWrap(true);
    count_ = Named<QLabel>("lbCount");
    // Hidden until AddGrid gives it rows to count.
    count_->hide();

    auto* help = Named<QPushButton>("btnHelp", "說明[F1]");
    help->setToolTip("顯示填表說明");
    help->setFocusPolicy(Qt::NoFocus);
    OnClick(help, [this] { ShowHelp(spec_.help); });

    auto* header = new QHBoxLayout;
    tools_ = new QHBoxLayout;
    header->setSpacing(2 * kGap);
    header->addWidget(heading_, 1);
    header->addLayout(tools_);
    header->addWidget(count_);
    header->addWidget(help);
    if (spec_.help.topic.isEmpty()) {
        help->hide();
    }
    return header;
}

void EntryForm::ShowModal() {
    // Must come before the window is shown: Qt ignores a change of modality while a window is
    // visible.
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
    if (menuLock_) {  // It may have closed itself while it was being shown.
        // Keeps the caller waiting here until closeEvent quits the loop.
        modalLoop_.exec(QEventLoop::DialogExec);
    }
}

void EntryForm::SetHeading(const QString& text) {
    heading_->setText(text);
}

void EntryForm::AddTool(QWidget* tool) {
    tools_->addWidget(tool);
}

FieldGrid& EntryForm::AddGroup(const QString& title, int cellsPerRow) {
    QWidget* box = title.isEmpty() ? new QWidget(body_) : new QGroupBox(title, body_);
    // Remembered for AlignCaptions, which runs at the first showing; a group added after that is
    // not aligned.
    FieldGrid* grid = groups_.emplace_back(new FieldGrid(cellsPerRow, box));
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(kGroupMargins);
    inside->addWidget(grid);
    AddToBody(box);
    return *grid;
}

void EntryForm::AddToBody(QWidget* widget, int stretch) {
    // Inserts before the closing stretch. With two groups in place the count is 3, so the next one
    // goes in at index 2.
    bodyLayout_->insertWidget(bodyLayout_->count() - 1, widget, stretch);
}

RecordGrid& EntryForm::AddGrid(std::vector<GridColumn> columns) {
    auto* grid = Named<RecordGrid>("grid", *panel_, std::move(columns), panel_);
    // Ignored makes the layout disregard the grid's own height hint, so the grid neither pushes
    // the fields together nor claims more than what is left.
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // Hands the spare height from the fields to the grid; the area then keeps to its sizeHint.
    layout_->setStretchFactor(bodyArea_, 0);
    layout_->insertWidget(layout_->indexOf(navigator_) + 1, grid, 1);
    count_->setVisible(!spec_.countCaption.isEmpty());
    // Room for a count of five digits, so that the tools beside it stay put while rows are added.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(spec_.countCaption + "：88,888"));
    panel_->Observe(count_, [this] {
        count_->setText(spec_.countCaption + "：" + WithThousands(QString::number(panel_->RecordCount())));
    });
    return *grid;
}

void EntryForm::AddFooter(QWidget* widget) {
    layout_->addWidget(widget);
}

void EntryForm::ShowStatus(StatusKind kind, const QString& text) {
    // Any error text, a warning for example, ends the hint's hold on the place, so that the next
    // empty hint does not wipe that text out.
    showsHint_ = showsHint_ && kind != StatusKind::Error;
    ShowStatusMsg(kind, text);
    if (isWindow()) {
        statusBar_->ShowStatusMsg(kind, text);
    }
}

void EntryForm::ShowHint(const QString& hint) {
    if (showsHint_ || !hint.isEmpty()) {
        ShowStatus(StatusKind::Error, hint);
        // Set after ShowStatus, which has just cleared the flag because a hint is shown as an
        // error text.
        showsHint_ = !hint.isEmpty();
    }
}

void EntryForm::ReportSuccess(TRDXStateType state) {
    QApplication::beep();
    ShowStatus(StatusKind::Information, GetRDXStateMessage(state));
}

bool EntryForm::RunQuery() {
    const platform::SqlRow& filter = panel_->QueryFilter();
    if (common::gDebugMode && !filter.IsEmpty()) {
        platform::ShowMessage(panel_->Rows().Statement() + " AND " + panel_->GetExtendedQuerySQL());
    }
    panel_->Rows().SetFilter(filter);
    // No rows without any condition means an empty table, not a failed search, so it passes
    // without a message.
    if (panel_->IsEmpty() && !filter.IsEmpty()) {
        // The filter is lifted before the message, so the full list is already back while the user
        // reads it.
        panel_->Rows().SetFilter({});
        platform::ShowMessage(database::GetErrorText("ERR2208"));
    }
    return false;
}

void EntryForm::WarnInStatusBar() {
    panel_->OnWarning = [this](DataControl&, const QString& message) {
        ShowStatus(StatusKind::Error, message);
    };
}

void EntryForm::ConfirmDeleteTwiceAtEnds() {
    panel_->BeforeDelete = [this] {
        // Away from both ends this agrees without a question; at either end the user's answer
        // decides.
        return !(panel_->Bof() || panel_->Eof()) || platform::MsgYesNoDestructive(panel_->ConfirmDeleteMsg);
    };
}

bool EntryForm::CloseQuery() {
    return platform::MsgYesCancel(kCloseQuestion);
}

void EntryForm::closeEvent(QCloseEvent* event) {
    // Without the lock the window has already been allowed to close, so a further close event asks
    // nothing.
    bool allowed = !menuLock_;
    // An exception in CloseQuery skips the assignment, so `allowed` stays false.
    RunGuarded([&] { allowed = allowed || CloseQuery(); });
    event->setAccepted(allowed);
    if (allowed) {
        // Releasing the lock also covers a close during showMaximized: quit does nothing to a loop
        // that is not running yet, but ShowModal then finds no lock and does not start it.
        menuLock_.reset();
        modalLoop_.quit();
    }
}

void EntryForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Inside the main window, that window's status bar serves.
    statusBar_->setVisible(isWindow());
    // Qt sends show events again, for instance when a minimised window is restored; the rest is
    // for the first one only, so the focus is not moved later.
    if (std::exchange(shownBefore_, true)) {
        return;
    }
    // Not possible in the constructor, since the derived screen adds its groups after that has
    // run.
    FieldGrid::AlignCaptions(groups_);
    // A screen that has already put the focus on a control keeps it there.
    if (!ControlOf(focusWidget())) {
        RunGuarded([this] { panel_->FocusFirst(); });
    }
}

}  // namespace widgets
