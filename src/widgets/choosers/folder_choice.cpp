/*
 * Lets the user switch between a read-only default folder and an editable folder of their own.
 * Switching, editing, browsing and setting a folder from code all end in Refresh, which adapts the
 * widgets and tells the owner only if the effective folder differs from the one last announced.
 * The constructor refreshes before an owner can set onChanged, so the starting folder is noted
 * silently and the owner has to do its first listing itself. Nothing is stored until Remember is
 * called.
 */
#include "widgets/choosers/folder_choice.h"

#include <QGridLayout>
#include <QKeyEvent>

#include "common/settings_files.h"
#include "common/text.h"
#include "common/work_period.h"
#include "widgets/dialog.h"
#include "widgets/dir_dialog.h"
#include "widgets/guard.h"

namespace widgets {
namespace {

constexpr char kDefaultChosen[] = "0";
constexpr char kOwnChosen[] = "9";

}  // namespace

// A special default turns off both the reading and the writing of the remembered choice, so such a
// dialog leaves the choice made in others alone. The own folder is still read and stored.
FolderChoice::FolderChoice(const QString& title, int pathIndex, const QString& specialDefault)
    : QGroupBox(title),
      pathIndex_(pathIndex),
      remembersChoice_(specialDefault.isEmpty()),
      useDefault_(Named<QRadioButton>("rbDefaultPath", "系統預設目錄")),
      useOwn_(Named<QRadioButton>("rbSelectPath", "自訂目錄")),
      defaultFolder_(Named<QLineEdit>("edDefaultPath",
                                      specialDefault.isEmpty() ? common::gDefaultPath : specialDefault)),
      ownFolder_(Named<QLineEdit>("edDir")),
      browse_(Named<QPushButton>("btnBrowseDir", "瀏覽")) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(useDefault_, 0, 0);
    grid->addWidget(useOwn_, 1, 0);
    grid->addWidget(defaultFolder_, 0, 1, 1, 2);
    grid->addWidget(ownFolder_, 1, 1);
    grid->addWidget(browse_, 1, 2);

    useDefault_->setToolTip("系統預設路徑為" + defaultFolder_->text());
    defaultFolder_->setToolTip(defaultFolder_->text());
    defaultFolder_->setReadOnly(true);
    // Tab passes this box by, yet a click still reaches it, so its text can be selected and
    // copied.
    defaultFolder_->setFocusPolicy(Qt::ClickFocus);
    QSizePolicy keepsItsRow = defaultFolder_->sizePolicy();
    // Refresh hides this box when the own folder is chosen; keeping its space stops the rows from
    // moving.
    keepsItsRow.setRetainSizeWhenHidden(true);
    defaultFolder_->setSizePolicy(keepsItsRow);
    // Otherwise Enter could press this button as the dialog's automatic default.
    browse_->setAutoDefault(false);

    const QString remembered = common::ReadOwnerPath(pathIndex);
    ownFolder_->setText(remembered.isEmpty() ? common::gDefaultPath : remembered);
    (remembersChoice_ && common::ReadOwnerPathKey(common::gPathSelectedKey) == kOwnChosen ? useOwn_
                                                                                          : useDefault_)
        ->setChecked(true);
    Refresh();

    // One signal is enough: the two buttons exclude each other, so this one toggles whichever is
    // clicked.
    On(useOwn_, &QRadioButton::toggled, [this] { Refresh(); });
    On(ownFolder_, &QLineEdit::editingFinished, [this] {
        if (isVisible()) {  // the edit also loses the focus when its dialog closes
            SetOwnFolder(ownFolder_->text());
        }
    });
    OnClick(browse_, [this] { Browse(); });
}

QString FolderChoice::Folder() const {
    const bool own = useOwn_->isChecked() && !ownFolder_->text().isEmpty();
    // The default is returned as it stands, so it has to end in a slash already; only the own
    // folder gets one added.
    return own ? common::AddBackslash(ownFolder_->text()) : defaultFolder_->text();
}

void FolderChoice::SetOwnFolder(const QString& folder) {
    // The fallback is empty until SetFallbackFolder is called. Until then an empty own folder
    // stays empty and Folder gives the default.
    ownFolder_->setText(folder.isEmpty() ? fallback_ : folder);
    Refresh();
}

void FolderChoice::SetFallbackFolder(const QString& folder) {
    fallback_ = folder;
    // Reads the remembered folder again instead of the box, because the constructor has already
    // filled the box with the default when nothing was remembered.
    SetOwnFolder(common::ReadOwnerPath(pathIndex_));
}

void FolderChoice::SetCaptions(const QString& useDefault, const QString& useOwn) {
    useDefault_->setText(useDefault);
    useOwn_->setText(useOwn);
}

void FolderChoice::FocusChoice() {
    (useOwn_->isChecked() ? useOwn_ : useDefault_)->setFocus();
}

void FolderChoice::Remember() const {
    // Stored even when the default is chosen, so the own folder is there again when the user
    // switches back.
    common::WriteOwnerPath(ownFolder_->text(), pathIndex_);
    if (remembersChoice_) {
        common::WriteOwnerPathKey(common::gPathSelectedKey,
                                  useOwn_->isChecked() ? kOwnChosen : kDefaultChosen);
    }
}

/// Enter walks on from here instead of confirming the dialog.
void FolderChoice::keyPressEvent(QKeyEvent* event) {
    if (!IsEnterKey(*event)) {
        QGroupBox::keyPressEvent(event);
        return;
    }
    if (afterOwnFolder && ownFolder_->hasFocus()) {
        afterOwnFolder->setFocus();
        return;
    }
    focusNextChild();
    // Enter does not stop at the own-folder button while the default is chosen, but goes one step
    // further.
    if (useOwn_->hasFocus() && !useOwn_->isChecked()) {
        focusNextChild();
    }
}

void FolderChoice::Browse() {
    TDirDialog dialog{.Directory = ownFolder_->text()};
    if (!browseTitle.isEmpty()) {
        dialog.Title = browseTitle;
    }
    // Cancelling the browser leaves the own folder as it was.
    if (dialog.Execute()) {
        SetOwnFolder(dialog.Directory);
    }
}

// With "A/" announced and "B/" chosen, the exchange stores "B/" and returns "A/", so the handler
// runs; a second call gets "B/" back and stays silent. Switching between two equal folders
// announces nothing either.
void FolderChoice::Refresh() {
    const bool own = useOwn_->isChecked();
    ownFolder_->setEnabled(own);
    browse_->setEnabled(own);
    defaultFolder_->setVisible(!own);
    // Noted before the handler runs: a message box that it opens ends the editing a second time.
    if (std::exchange(announced_, Folder()) != Folder() && onChanged) {
        onChanged();
    }
}

}  // namespace widgets
