#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace widgets {

/// The choice between the period's default folder and one of the user's own, as remembered in QAVPath.ini.
class FolderChoice : public QGroupBox {
public:
    /// `pathIndex` says which remembered folder is the user's own: common::kDbPathIndex or kUpLoadPathIndex.
    /// With a `specialDefault` in place of the period's default folder, the choice always starts there.
    FolderChoice(const QString& title, int pathIndex, const QString& specialDefault = {});

    /// The chosen folder, ending in "/". An empty own folder stands for the default one.
    QString Folder() const;
    /// Replaces the user's own folder, without choosing it.
    void SetOwnFolder(const QString& folder);
    /// Fills the own folder when none is remembered, and again whenever the user leaves it empty.
    void SetFallbackFolder(const QString& folder);
    void SetCaptions(const QString& useDefault, const QString& useOwn);
    /// Puts the focus on the chosen one of the two, where the arrow keys change the choice.
    void FocusChoice();
    /// Stores the own folder and the choice for the next dialog. Call it when the dialog closes.
    void Remember() const;

    /// Runs, guarded, when Folder() has changed.
    std::function<void()> onChanged;
    /// The folder browser's title, when it is not the usual one.
    QString browseTitle;
    /// Where Enter in the own folder leads, instead of to the browse button.
    QWidget* afterOwnFolder = nullptr;

private:
    void keyPressEvent(QKeyEvent* event) override;
    void Browse();
    void Refresh();

    int pathIndex_;
    bool remembersChoice_;
    QRadioButton* useDefault_;
    QRadioButton* useOwn_;
    QLineEdit* defaultFolder_;
    QLineEdit* ownFolder_;
    QPushButton* browse_;
    QString fallback_;
    QString announced_;
};

}  // namespace widgets
