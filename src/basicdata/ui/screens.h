#pragma once

#include <QString>
#include <functional>

// The basic-data screens, as the programs open them.
namespace basicdata {

/// What the notice about a changed tax registration number shows.
struct LosnNotice {
    QString ban;
    QString year;    ///< Of the work period, three digits.
    QString month;   ///< Two digits.
    QString county;  ///< The code, a blank and the name.
    QString losn;
    QString name;
};

/// Shows that notice: `byLink` when the user asked for it, otherwise after a new number has been saved.
/// Each program has its own; QavDesk's goes on to `ProcData` (basicdata/conversion.h).
using LosnNoticeHandler = std::function<void(bool byLink, const LosnNotice& notice)>;

/// The businesses, in a further child window of the shell.
void OpenApplicantForm(LosnNoticeHandler showLosnNotice);
/// The same in a modal window with a status bar of its own.
void ShowApplicantFormModal(LosnNoticeHandler showLosnNotice);

/// The filing agents, in a child window of the shell; one that is open comes to the front.
void OpenAgentForm();
void ShowAgentFormModal();

/// The dialog that moves a business's data of the period to another BAN.
void ShowConversionDialog();

}  // namespace basicdata
