/*
 * Shows one page at a time as a picture in a scroll area and hands the document on for printing or
 * saving. A change of page number, zoom or window size leads to ShowPage, which works out the
 * sheet's size and paints the page afresh. The page buttons and keys only set the spin box, whose
 * signal then does the drawing. The document is held by reference and must outlive the window.
 */
#include "reports/preview_window.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>

#include "reports/painter.h"
#include "reports/pdf.h"
#include "reports/printer.h"
#include "widgets/guard.h"

namespace reports {
namespace {

// Zoom choices other than these two are percentages.
constexpr int kPageWidth = 0;
// Zero and negative numbers are free for these two marks because the percentages offered are all
// positive.
constexpr int kWholePage = -1;

// At 100 % a sheet shows at 96 pixels per inch, so a width of 210 mm takes about 794 pixels.
constexpr double kPixelsPerMm = 96 / 25.4;
constexpr int kSurround = 32;
constexpr QSize kLargestWindow(1500, 1100);

}  // namespace

PreviewWindow::PreviewWindow(const Document& document, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      document_(document),
      pageNumber_(new QSpinBox),
      zoom_(new QComboBox),
      scrollArea_(new QScrollArea),
      sheet_(new QLabel) {
    setWindowTitle("預覽列印 - " + document.Title());

    pageNumber_->setObjectName("pageNumber");
    pageNumber_->setRange(1, document.PageCount());
    pageNumber_->setButtonSymbols(QSpinBox::NoButtons);
    pageNumber_->setAlignment(Qt::AlignRight);
    pageNumber_->setMinimumWidth(50);
    zoom_->addItem("頁寬", kPageWidth);
    zoom_->addItem("整頁", kWholePage);
    for (const int percent : {75, 100, 150, 200, 300}) {
        zoom_->addItem(QString("%1%").arg(percent), percent);
    }
    scrollArea_->setBackgroundRole(QPalette::Dark);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setWidget(sheet_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(MakeToolBar());
    layout->addWidget(scrollArea_);

    // Connected only now: setRange lifts the value from 0 to 1 and the first addItem selects an
    // entry, and either signal would have drawn a page too early.
    widgets::On(pageNumber_, &QSpinBox::valueChanged, [this] {
        ShowPage();
        scrollArea_->verticalScrollBar()->setValue(0);
    });
    widgets::On(zoom_, &QComboBox::currentIndexChanged, [this] { ShowPage(); });
    // On a free area of 1920 by 1040, 92 % is 1766 by 957, which the limit cuts to 1500 by 957.
    resize((screen()->availableSize() * 0.92).boundedTo(kLargestWindow));
    // In the number field, Home and End would move the text cursor instead of turning pages.
    scrollArea_->setFocus();
}

QLayout* PreviewWindow::MakeToolBar() {
    auto* bar = new QHBoxLayout;
    const auto add = [&](const QString& caption, const QKeySequence& key,
                         const std::function<void()>& action) {
        auto* button = new QPushButton(caption);
        // Otherwise Enter, pressed after typing a page number, could also press a button of the
        // dialog.
        button->setAutoDefault(false);
        widgets::On(new QShortcut(key, this), &QShortcut::activated, action);
        button->setToolTip(key.toString(QKeySequence::NativeText));
        widgets::OnClick(button, action);
        bar->addWidget(button);
        return button;
    };
    // The shortcuts still fire when their buttons are disabled; the spin box's range then keeps
    // the value between the first and last page.
    const std::array turners{
        add("第一頁", Qt::Key_Home, [this] { pageNumber_->setValue(1); }),
        add("上一頁", Qt::Key_PageUp, [this] { pageNumber_->setValue(pageNumber_->value() - 1); }),
        add("下一頁", Qt::Key_PageDown, [this] { pageNumber_->setValue(pageNumber_->value() + 1); }),
        add("最後一頁", Qt::Key_End, [this] { pageNumber_->setValue(document_.PageCount()); })};
    for (QPushButton* button : turners) {
        button->setEnabled(document_.PageCount() > 1);
    }
    bar->addWidget(new QLabel("　第"));
    bar->addWidget(pageNumber_);
    bar->addWidget(new QLabel(QString("頁，共 %1 頁　").arg(document_.PageCount())));
    bar->addWidget(zoom_);
    bar->addStretch();
    add("列印", QKeySequence::Print, [this] { PrintWithDialog(document_, this); });
    add("另存PDF", QKeySequence::Save, [this] { SaveAsPdf(); });
    add("關閉", Qt::Key_Escape, [this] { reject(); });
    return bar;
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The constructor draws nothing: the first page appears through the resize event that Qt sends
    // when the window is first shown.
    widgets::RunGuarded([this] { ShowPage(); });
}

void PreviewWindow::ShowPage() {
    const QSizeF paper = document_.Paper().size();
    // Taken from the scroll area, not its viewport, whose size changes as scroll bars come and go.
    const QSizeF room = scrollArea_->size() - QSize(kSurround, kSurround);
    const int zoom = zoom_->currentData().toInt();
    // For the marks 0 and -1 this value is meaningless and is replaced below.
    QSizeF size = paper * kPixelsPerMm * zoom / 100;
    if (zoom == kPageWidth) {
        size = paper * room.width() / paper.width();
    } else if (zoom == kWholePage) {
        size = paper.scaled(room, Qt::KeepAspectRatio);
    }
    // A very small window can leave no room at all, and there is nothing to paint then.
    if (size.isEmpty()) {
        return;
    }

    // The picture has device pixels: at a ratio of 1.5, 800 by 1000 becomes 1200 by 1500. Setting
    // the ratio on it lets the painter go on in logical units, so the target is `size`.
    QPixmap picture((size * devicePixelRatioF()).toSize());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintPage(painter, {QPointF(), size}, document_, pageNumber_->value() - 1);
    painter.end();
    sheet_->setPixmap(picture);
    // The scroll area does not resize its widget by default, so the label must take the picture's
    // size itself.
    sheet_->adjustSize();
}

void PreviewWindow::SaveAsPdf() {
    QFileDialog dialog(this, "另存PDF", {}, "PDF (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    dialog.selectFile(document_.Title() + ".pdf");
    if (dialog.exec() == Accepted) {
        SavePdfFile(document_, dialog.selectedFiles().first());
    }
}

}  // namespace reports
