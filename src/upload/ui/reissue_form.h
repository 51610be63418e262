#pragma once

#include "upload/steps/step_dialogs.h"
#include "widgets/choosers/folder_choice.h"
#include "widgets/dialog.h"

namespace upload {

/// Asks whose receipt is to be fetched again, and where its media files are.
class TWS004 : public widgets::Dialog {
public:
    explicit TWS004(const StepContext& context);

private:
    void done(int result) override;

    widgets::FolderChoice* folder_;
};

}  // namespace upload
