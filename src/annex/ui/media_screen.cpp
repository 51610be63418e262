/*
 * Lets the user move businesses between a list of candidates and a list of chosen ones, and writes
 * the media files for the chosen ones to a folder. The lists themselves hold the state: an entry
 * is in one of them at a time, and Write gets the business numbers back out of the entry texts.
 * Each move ends in SetItem, which places the selection and brings the buttons into line with what
 * the lists contain.
 */
#include <QGridLayout>
#include <QListWidget>

#include "annex/checks.h"
#include "annex/media_filing.h"
#include "annex/ui/screen_parts.h"
#include "annex/ui/screens.h"
#include "common/identity.h"
#include "platform/prompter.h"
#include "widgets/dir_dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace annex {
namespace {

using widgets::Named;
using widgets::PlainLabel;

constexpr int kMediaHelp = 22;

/// Asks for the businesses whose attachments go on a medium, and for the folder to write them to.
class TFrmQAVATH301 : public ModalScreen {
public:
    TFrmQAVATH301() : ModalScreen("媒體檔申報") {
        LayOutLists();
        Body().addLayout(
            Row({PlainLabel("目的目錄:"), folder_, NewButton("瀏覽", "btnBrowse", [this] { Browse(); })}));
        ButtonRow().addWidget(HelpButton("btnHelp", [] { widgets::ShowHelp(HelpOfStep(kMediaHelp)); }));
        SplitButtonRow();
        write_ = AddButton("產生媒體檔", "btnWrite", [this] { Write(); });
        write_->setDefault(true);
        AddRejectButton("離 開");
        TabInLayoutOrder();
        resize(760, 460);
        // Filling the list ends in SetItem, which uses write_ and the move buttons. It therefore
        // has to follow LayOutLists and the creation of the write button; before that write_ is
        // null.
        GetATHFiles();
        WhenShown([] {
            if (!IndexRowsHaveFiles({})) {
                platform::ShowMessage(
                    "若[尚未選定單位]未出現欲產生媒體檔的統一編號，請檢查附件資料登錄是否完整！");
            }
        });
    }

private:
    enum class Entries { Selected, All };

    void LayOutLists() {
        auto* moves = new QVBoxLayout;
        const auto addMove = [&](const QString& caption, const QString& hint, QListWidget* from,
                                 Entries which) {
            // The list pointer and the mode are copied into the function, which outlives this
            // call. The caption serves as the object name as well.
            QPushButton* button = NewButton(caption, caption, [this, from, which] { Move(*from, which); });
            button->setToolTip(hint);
            moves->addWidget(button);
            moveButtons_.emplace_back(button, from);
        };
        moves->addStretch();
        addMove(">", "選擇一筆", source_, Entries::Selected);
        addMove(">>", "選擇全部", source_, Entries::All);
        addMove("<", "取消選擇一筆", chosen_, Entries::Selected);
        addMove("<<", "取消選擇全部", chosen_, Entries::All);
        moves->addStretch();

        auto* grid = new QGridLayout;
        grid->addWidget(PlainLabel("尚未選定單位:"), 0, 0);
        grid->addWidget(PlainLabel("已選定產生媒體檔單位:"), 0, 2);
        grid->addWidget(source_, 1, 0);
        grid->addLayout(moves, 1, 1);
        grid->addWidget(chosen_, 1, 2);
        Body().addLayout(grid, 1);
        // Sorting is switched on for the candidates alone, so a business that is put back returns
        // to its place. The chosen list keeps the order of the moves, and Write passes the numbers
        // on in that order.
        source_->setSortingEnabled(true);
        for (QListWidget* list : {source_, chosen_}) {
            list->setSelectionMode(QListWidget::ExtendedSelection);
            // A double click moves the whole selection of the list, not just the entry under the
            // mouse.
            widgets::On(list, &QListWidget::itemDoubleClicked,
                        [this, list] { Move(*list, Entries::Selected); });
        }
    }

    void GetATHFiles() {
        for (const QString& ban : BusinessesWithAttachments()) {
            // The number has to stay in front, because Write cuts it off by its length. A business
            // without a record still appears, with nothing between the brackets.
            source_->addItem(ban + '(' + database::LoadBanRec(ban).value_or(database::TBanRec()).Name + ')');
        }
        SetItem(*source_, 0);
    }

    void Move(QListWidget& from, Entries which) {
        QListWidget& to = &from == source_ ? *chosen_ : *source_;
        // The entries are collected before any is taken, since each removal shifts the rows behind
        // it and would make a running row number skip entries.
        std::vector<QListWidgetItem*> moving;
        for (int row = 0; row < from.count(); ++row) {
            if (which == Entries::All || from.item(row)->isSelected()) {
                moving.push_back(from.item(row));
            }
        }
        // The row must be read before the entries leave the list. Of five entries, moving rows 1
        // and 3 gives first = 1, and afterwards row 1 holds what was row 2, so the selection goes
        // on to the next entry left.
        const int first = moving.empty() ? 0 : from.row(moving.front());
        for (QListWidgetItem* item : moving) {
            // takeItem gives up ownership and addItem passes it to the other list, so no entry is
            // copied or leaked. The row is looked up afresh because earlier removals have changed
            // it.
            to.addItem(from.takeItem(from.row(item)));
        }
        SetItem(from, first);
    }

    void SetItem(QListWidget& list, int row) {
        list.setFocus();
        // The row is limited to the last entry: after the end of a list has been moved away, the
        // new last one is selected. An empty list gives -1, which means no current entry.
        list.setCurrentRow(std::min(row, list.count() - 1), QItemSelectionModel::ClearAndSelect);
        for (const auto& [button, from] : moveButtons_) {
            button->setEnabled(from->count() > 0);
        }
        // With nothing chosen the write button is off, so Write is not started from it with an
        // empty list.
        write_->setEnabled(chosen_->count() > 0);
    }

    void Browse() {
        widgets::TDirDialog dialog{"選擇媒體申報檔複製目錄", folder_->text()};
        if (dialog.Execute()) {
            folder_->setText(dialog.Directory);
        }
    }

    void Write() {
        QStringList bans;
        for (int row = 0; row < chosen_->count(); ++row) {
            bans << chosen_->item(row)->text().left(common::kBanLength);
        }
        WriteMediaFiles(bans, folder_->text().trimmed());
    }

    QListWidget* source_ = Named<QListWidget>("SrcList");
    QListWidget* chosen_ = Named<QListWidget>("DstList");
    QLineEdit* folder_ = Named<QLineEdit>("edDir");
    QPushButton* write_ = nullptr;
    /// Each with the list that it takes from.
    std::vector<std::pair<QPushButton*, QListWidget*>> moveButtons_;
};

}  // namespace

void ShowMediaFiling() {
    TFrmQAVATH301().ShowModal();
}

}  // namespace annex
