#include "upload/ui/screens.h"

#include "platform/progress.h"
#include "upload/ui/version_form.h"

namespace upload {

bool ShowVersionCheck() {
    const VersionReply reply = [] {
        const platform::Progress wait("版本檢查中，請稍候...");
        return CheckVersion();
    }();
    return TWS005(reply).ShowModal();
}

}  // namespace upload
