/*
 * Keeps a sortable list of businesses whose ticks live in the check state of the number column.
 * Fill rebuilds the lines and carries the ticks over by BAN, and the constructor, Fill, SortBy and
 * a header click all end in Sort, which redraws the captions, orders the lines and numbers them
 * afresh. Mouse and space key toggle ticks through the same two helpers that TickAll and
 * TickedBans use.
 */
#include "upload/ui/receipts/receipt_list.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "database/ban_list.h"
#include "platform/progress.h"
#include "widgets/guard.h"

namespace upload {
namespace {

const QStringList kCaptions{"序號", "統一編號", "稅籍編號", "營利事業暨扣繳單位名稱", "上傳時間"};

/// With fewer files than this the list is there before a wait window could be read.
constexpr qsizetype kManyFiles = 200;

bool IsTicked(const QTreeWidgetItem& item) {
    return item.checkState(ReceiptList::kNumber) == Qt::Checked;
}

void SetTicked(QTreeWidgetItem& item, bool ticked) {
    item.setCheckState(ReceiptList::kNumber, ticked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

ReceiptList::ReceiptList() {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Must come before the header is set up: it sets the captions and so creates the columns,
    // without which there is no kName section to stretch.
    Sort();
    header()->setMinimumSectionSize(fontMetrics().horizontalAdvance("▲統一編號　"));
    header()->setStretchLastSection(false);
    // The mode for all sections has to be set first, as it would overwrite the one for kName.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setToolTip("單擊此棒可更改排序之昇降冪");
    // Whichever caption is clicked, only the direction turns round; the column changes through
    // SortBy alone.
    widgets::On(header(), &QHeaderView::sectionClicked, [this] {
        descending_ = !descending_;
        Sort();
    });
    // Fill leaves the lines without Qt::ItemIsUserCheckable, so Qt does not toggle the box itself.
    // With that flag a click on the box would toggle twice and change nothing.
    connect(this, &QTreeWidget::itemClicked, this,
            [](QTreeWidgetItem* item) { SetTicked(*item, !IsTicked(*item)); });
}

void ReceiptList::Fill(const QStringList& bans, const std::function<QString(const QString&)>& uploadTime) {
    // Read before clear() below, which deletes the items that hold the ticks.
    const QStringList tickedBans = TickedBans();
    const QSet<QString> ticked(tickedBans.begin(), tickedBans.end());
    QHash<QString, database::ListedBusiness> businesses;
    for (const database::ListedBusiness& business : database::FindListedBusinesses(bans)) {
        businesses.insert(business.ban, business);
    }
    std::optional<platform::Progress> progress;
    // 200 files still load without a window; 201 bring it up.
    if (bans.size() > kManyFiles) {
        progress.emplace("讀取回執聯中...", bans.size());
    }

    clear();
    for (const QString& ban : bans) {
        // A BAN that the lookup did not find gets a default entry, so it is still listed.
        const database::ListedBusiness business = businesses.value(ban);
        auto* item =
            new QTreeWidgetItem(this, {"", ban, business.losn, business.name.trimmed(), uploadTime(ban)});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // a click anywhere on the line ticks it
        SetTicked(*item, ticked.contains(ban));
        if (progress) {
            progress->Advance();
        }
    }
    Sort();
    setCurrentItem(topLevelItem(0));
}

void ReceiptList::SortBy(Column column) {
    sortColumn_ = column;
    Sort();
}

void ReceiptList::Sort() {
    QStringList captions = kCaptions;
    // The arrow goes onto a fresh copy of the captions, so arrows do not pile up from one sort to
    // the next.
    captions[sortColumn_].prepend(descending_ ? "▼" : "▲");
    setHeaderLabels(captions);
    sortItems(sortColumn_, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Numbers belong to the place in the list, not to the business, so they are written after
    // sorting.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        topLevelItem(row)->setText(kNumber, QString::number(row + 1));
    }
}

void ReceiptList::TickAll(bool ticked) {
    for (int row = 0; row < topLevelItemCount(); ++row) {
        SetTicked(*topLevelItem(row), ticked);
    }
}

QStringList ReceiptList::TickedBans() const {
    QStringList bans;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (IsTicked(*topLevelItem(row))) {
            bans << topLevelItem(row)->text(kBan);
        }
    }
    return bans;
}

void ReceiptList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentItem() != nullptr) {
        SetTicked(*currentItem(), !IsTicked(*currentItem()));
    } else {
        QTreeWidget::keyPressEvent(event);
    }
}

}  // namespace upload
