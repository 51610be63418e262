#pragma once

#include "widgets/dialog.h"
#include "widgets/notice_forms.h"

namespace upload {

/// An error with the buttons "Ok" and "Help".
class TfrmDialgForm : public widgets::Dialog {
public:
    explicit TfrmDialgForm(const QString& message);

    /// Shows the dialog modally; true when the user asked for help.
    bool AskForHelp();

private:
    bool helpWanted_ = false;
};

/// A longer explanation.
struct TfrmMsgForm {
    /// An empty caption keeps the one last used, at first "說明".
    static void PdShowDescription(const QString& message, const QString& caption,
                                  widgets::NoticeButton button);
};

/// Tells a business that wants to pay by instalments where to apply, and can take it there.
class TfrmMsgINSTAL_MK : public widgets::Dialog {
public:
    /// `udrdata` is one form field, as name=value, that the page `udrurl` expects by POST.
    TfrmMsgINSTAL_MK(const QString& udrurl, const QString& udrdata);
};

}  // namespace upload
