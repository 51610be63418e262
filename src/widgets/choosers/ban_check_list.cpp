/*
 * Keeps a list of businesses and turns clicks, the space bar and header double clicks into ticks.
 * In Many mode a tick is the check state of an item, in One mode it is the list's own selection;
 * TickedLines hides that difference, and the counts and BANs are derived from it. The ticks live
 * nowhere but in the items, so SetLines has to read them before it clears the list. Changes end in
 * Announce, which runs the owner's handler.
 */
#include "widgets/choosers/ban_check_list.h"

#include <QKeyEvent>
#include <QSet>
#include <QStyleOptionViewItem>

#include "common/identity.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace widgets {
namespace {

// Changes the state without announcing it, so that InvertTicks can flip many lines and announce
// once.
void Flip(QListWidgetItem& item) {
    item.setCheckState(item.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

/// Where the list draws the text of a line, from its own left edge, as its style lays a line out.
int TextLeftOfLines(const QListWidget& list, bool checkable) {
    // Describes a line that need not exist, so the measure works on a list that is still empty.
    // Only the left edge of the resulting rectangle is used.
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.rect = QRect(0, 0, list.fontMetrics().averageCharWidth() * 80, list.fontMetrics().height());
    option.features = QStyleOptionViewItem::HasDisplay;
    if (checkable) {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    }
    const QRect text = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
    // The style draws the text this far inside its rectangle.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return list.frameWidth() + text.left() + margin;
}

}  // namespace

BanCheckList::BanCheckList(const QString& header, Mode mode)
    : mode_(mode), header_(PlainLabel(header)), list_(Named<QListWidget>("clbSelectBAN")) {
    header_->setObjectName("plSelectAll");
    // Both fonts must be set before the measuring below, which depends on the width of their
    // characters.
    header_->setFont(FixedFont());
    list_->setFont(FixedFont());
    // The header's text begins where that of the lines does, so that its bars stand above theirs; over a
    // check box it begins two columns sooner, since a header gives its first two columns to the boxes.
    const int left = TextLeftOfLines(*list_, mode == Mode::Many) -
                     (mode == Mode::Many ? 2 * header_->fontMetrics().horizontalAdvance(' ') : 0);
    // With the lines' text at 30 pixels and blanks 7 pixels wide, Many gives a padding of 30 - 2 *
    // 7 = 16 and One keeps its full measure. A style sheet takes no negative padding, hence the
    // floor of 0.
    header_->setStyleSheet(QString("QLabel { background: %1; color: white; padding: 4px 4px 4px %2px; }")
                               .arg(kNavy.name())
                               .arg(std::max(left, 0)));
    header_->setIndent(0);  // else a label whose style gives it a frame indents by half an "x"
    list_->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(list_);
    setFocusProxy(list_);

    // Here the list's selection does all the work: no filter is installed, so the header ignores
    // double clicks and the space bar stays with the list.
    if (mode == Mode::One) {
        On(list_, &QListWidget::itemSelectionChanged, [this] { Announce(); });
        return;
    }
    header_->setToolTip("雙擊此棒可選擇全部");
    header_->installEventFilter(this);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemClicked, this, &BanCheckList::Toggle);
}

// Ticks are carried over by the whole text of a line, so a line whose number or name differs
// counts as a new one. In One mode nothing is carried over.
void BanCheckList::SetLines(const QStringList& lines) {
    const QStringList tickedLines = TickedLines();
    const QSet<QString> ticked(tickedLines.begin(), tickedLines.end());
    list_->clear();
    list_->addItems(lines);
    for (int row = 0; mode_ == Mode::Many && row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        // Without the user-checkable flag the view does not flip the box itself. If it did, a
        // click on the box would be flipped again by Toggle and change nothing.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // Toggle serves box and text alike
        item->setCheckState(ticked.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Runs for an empty list too, so that an owner can react when the last tick has gone.
    Announce();
}

QStringList BanCheckList::Lines() const {
    QStringList lines;
    for (int row = 0; row < list_->count(); ++row) {
        lines << list_->item(row)->text();
    }
    return lines;
}

QStringList BanCheckList::TickedLines() const {
    QStringList lines;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        if (mode_ == Mode::One ? item->isSelected() : item->checkState() == Qt::Checked) {
            lines << item->text();
        }
    }
    return lines;
}

QStringList BanCheckList::TickedBans() const {
    QStringList bans = TickedLines();
    std::transform(bans.begin(), bans.end(), bans.begin(), BanOfListLine);
    return bans;
}

// Flips each line by itself: ticked, unticked, ticked becomes unticked, ticked, unticked. All
// lines end up ticked only when none was before.
void BanCheckList::InvertTicks() {
    for (int row = 0; mode_ == Mode::Many && row < list_->count(); ++row) {
        Flip(*list_->item(row));
    }
    Announce();
}

bool BanCheckList::Tick(const QString& ban) {
    for (int row = 0; row < list_->count(); ++row) {
        if (BanOfListLine(list_->item(row)->text()) == ban) {
            // In One mode making the row current also selects it, and the selection signal
            // announces that. Many mode has no such signal connected and announces for itself.
            list_->setCurrentRow(row);
            if (mode_ == Mode::Many) {
                list_->item(row)->setCheckState(Qt::Checked);
                Announce();
            }
            return true;
        }
    }
    return false;
}

bool BanCheckList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_ && event->type() == QEvent::MouseButtonDblClick) {
        InvertTicks();
        return true;
    }
    // Caught before the list sees the key, so that its own handling of the space bar does not act
    // as well. An empty list has no current item, which Toggle ignores.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        Toggle(list_->currentItem());
        return true;
    }
    return false;
}

void BanCheckList::Toggle(QListWidgetItem* item) {
    if (item) {
        Flip(*item);
        Announce();
    }
}

void BanCheckList::Announce() const {
    if (onTicksChanged) {
        RunGuarded(onTicksChanged);
    }
}

// Tells the two layouts apart by the length of the first field: in "   1 | BAN | name" it is "1",
// shorter than a BAN, so the second field is taken. A short line without a bar gives an empty
// string.
QString BanOfListLine(const QString& line) {
    const QString first = line.section('|', 0, 0).trimmed();
    const bool numbered = first.size() < common::kBanLength;
    return numbered ? line.section('|', 1, 1).trimmed() : first;
}

}  // namespace widgets
