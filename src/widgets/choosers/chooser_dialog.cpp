/*
 * Runs the part that the choosers share: a new folder or receipt choice leads to RefreshList,
 * which gets lines from the derived class through LinesFor and hands them to the list, whose ticks
 * in turn enable OK. The first refresh waits for Choose, since LinesFor is virtual and cannot be
 * reached in the derived class while this constructor runs. Rows and options must therefore be
 * added between construction and Choose.
 */
#include "widgets/choosers/chooser_dialog.h"

#include <QFileInfo>

#include "common/settings_files.h"
#include "common/work_period.h"
#include "database/ban_list.h"
#include "platform/prompter.h"
#include "widgets/guard.h"

namespace widgets {
namespace {

constexpr char kDisplayTypeKey[] = "DisplayType";
constexpr int kShowAll = 0;
constexpr QSize kSize(720, 560);

}  // namespace

ChooserDialog::ChooserDialog(const Setup& setup)
    : Dialog(setup.caption),
      folder_(new FolderChoice(setup.folderTitle, setup.pathIndex)),
      list_(new BanCheckList(setup.header, setup.mode)) {
    Body().addWidget(folder_);
    Body().addWidget(list_, 1);
    QPushButton* invert = AddButton("全選", "BitBtn1", [this] { list_->InvertTicks(); });
    invert->setVisible(setup.mode == BanCheckList::Mode::Many);
    SplitButtonRow();
    QPushButton* ok = AddAcceptButton("確定");
    AddRejectButton("取消");
    resize(kSize);

    // SetLines announces as well, so each refresh decides anew whether OK is enabled.
    ok->setEnabled(false);
    list_->onTicksChanged = [this, ok] { ok->setEnabled(list_->SelectedCount() > 0); };
}

// Each row goes directly above the list and so below the rows added earlier: they appear in the
// order of the calls.
void ChooserDialog::AddAboveList(QWidget* row) {
    Body().insertWidget(Body().indexOf(list_), row);
}

void ChooserDialog::AddReceiptChoice(const QStringList& captions) {
    const QStringList names{"rbShowAllFile", "rbShowNoB64", "rbShowB64"};
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    const int remembered = common::ReadOwnerPathInt(kDisplayTypeKey);
    for (int id = 0; id < names.size(); ++id) {
        auto* button = Named<QRadioButton>(names[id], captions[id]);
        // Show-all is checked first as the fallback. A remembered 2 takes over from it on joining
        // the exclusive group, while an unknown value such as 7 leaves it checked. The captions
        // must number at least three.
        button->setChecked(id == kShowAll || id == remembered);
        receiptChoice_.addButton(button, id);
        layout->addWidget(button);
    }
    AddAboveList(row);
    // Only a click by the user raises this signal, so the checking above starts no refresh.
    On(&receiptChoice_, &QButtonGroup::idClicked, [this] { RefreshList(); });
}

void ChooserDialog::ApplyReceiptChoice(QStringList& lines, const std::optional<QString>& agent) const {
    // Without AddReceiptChoice the group is empty and its checked id is -1, so the lines pass
    // unchanged, as they do for show-all.
    if (receiptChoice_.checkedId() > kShowAll) {
        database::FilterBansByReceipts(lines, common::gApplyTETPath + common::gWorkPeriod,
                                       static_cast<database::ReceiptFilter>(receiptChoice_.checkedId()),
                                       agent);
    }
}

void ChooserDialog::RefreshList() {
    if (QFileInfo(folder_->Folder()).isDir()) {
        list_->SetLines(LinesFor(folder_->Folder()));
    } else {
        // Emptied before the message, so that no lines of the previous folder stay behind it and
        // OK is disabled.
        list_->SetLines({});
        platform::MsgError("目錄或磁碟片不存在, 無法讀取檔案列表, 請重新選擇.");
    }
}

std::optional<BanSelection> ChooserDialog::Choose() {
    folder_->onChanged = [this] { RefreshList(); };
    TabInLayoutOrder();
    RefreshList();
    if (list_->Lines().isEmpty()) {
        folder_->FocusChoice();
    } else {
        list_->setFocus();
    }
    const bool confirmed = ShowModal();
    // Stored before the result is looked at, so that cancelling keeps the folder and receipt
    // choice too.
    folder_->Remember();
    if (receiptChoice_.checkedButton()) {
        common::WriteOwnerPathKey(kDisplayTypeKey, QString::number(receiptChoice_.checkedId()));
    }
    if (!confirmed || list_->SelectedCount() == 0) {
        return std::nullopt;
    }
    return Selection();
}

BanSelection ChooserDialog::Selection() const {
    return {folder_->Folder(), list_->TickedBans()};
}

}  // namespace widgets
