#include "widgets/choosers/ban_check_list.h"

#include <QKeyEvent>
#include <QSet>

#include "common/identity.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace widgets {
namespace {

void Flip(QListWidgetItem& item) {
    item.setCheckState(item.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace

BanCheckList::BanCheckList(const QString& header, Mode mode)
    : mode_(mode), header_(PlainLabel(header)), list_(Named<QListWidget>("clbSelectBAN")) {
    header_->setObjectName("plSelectAll");
    header_->setStyleSheet(
        QString("QLabel { background: %1; color: white; padding: 4px; }").arg(kNavy.name()));
    header_->setFont(FixedFont());
    list_->setFont(FixedFont());
    list_->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(list_);
    setFocusProxy(list_);

    if (mode == Mode::One) {
        On(list_, &QListWidget::itemSelectionChanged, [this] { Announce(); });
        return;
    }
    header_->setToolTip("雙擊此棒可選擇全部");
    header_->installEventFilter(this);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemClicked, this, &BanCheckList::Toggle);
}

void BanCheckList::SetLines(const QStringList& lines) {
    const QStringList tickedLines = TickedLines();
    const QSet<QString> ticked(tickedLines.begin(), tickedLines.end());
    list_->clear();
    list_->addItems(lines);
    for (int row = 0; mode_ == Mode::Many && row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // Toggle serves box and text alike
        item->setCheckState(ticked.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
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

void BanCheckList::InvertTicks() {
    for (int row = 0; mode_ == Mode::Many && row < list_->count(); ++row) {
        Flip(*list_->item(row));
    }
    Announce();
}

bool BanCheckList::Tick(const QString& ban) {
    for (int row = 0; row < list_->count(); ++row) {
        if (BanOfListLine(list_->item(row)->text()) == ban) {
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

QString BanOfListLine(const QString& line) {
    const QString first = line.section('|', 0, 0).trimmed();
    const bool numbered = first.size() < common::kBanLength;
    return numbered ? line.section('|', 1, 1).trimmed() : first;
}

}  // namespace widgets
