#pragma once

#include <functional>
#include <vector>

#include "database/applicants.h"
#include "widgets/ban_edit.h"
#include "widgets/dialog.h"

namespace invoices {

/// One button of a launcher.
struct LauncherEntry {
    QString caption;
    std::function<void(const database::TBanRec&)> open;
    bool isModal = false;  ///< The launcher stays open behind it.
    QString help;          ///< Shown by a small button beside it.
};

struct LauncherSpec {
    QString title;
    QString note;
    QString blankBanText;
    QString wrongBanText;
    std::vector<LauncherEntry> entries;
    QString importCaption;
    std::function<void()> importMediaFiles;
};

/// The door to the sales or the purchase side: it asks for a business and offers its entry screens.
class Launcher : public widgets::Dialog {
public:
    explicit Launcher(LauncherSpec spec);

    /// Shows the dialog, and once it has closed, the screen that was chosen.
    void Run();

protected:
    /// Keeps the keyboard in the BAN edit until that holds a valid BAN.
    bool focusNextPrevChild(bool next) override;

private:
    void AddEntry(const LauncherEntry& entry);
    void AddImportLink();
    bool AcceptBan();
    void Choose(const LauncherEntry& entry);

    LauncherSpec spec_;
    widgets::BanEdit* ban_ = widgets::Named<widgets::BanEdit>("MaskEdit1");
    std::function<void()> openChosen_;
};

}  // namespace invoices
