#include "startup/escaping_error.h"

#include "common/exceptions.h"
#include "common/log.h"
#include "platform/error.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace startup {

int RunReported(const std::function<int()>& body, const TellUntold& tellUntold) {
    try {
        const int exitCode = body();
        // The guard of an event handler ended the loops where the user would not wait for the settings store.
        return platform::gSettingsGivenUp ? EXIT_FAILURE : exitCode;
    } catch (const common::EQavCancel&) {
        return EXIT_SUCCESS;
    } catch (const platform::SettingsWaitCancelled&) {
        return EXIT_FAILURE;  // the user chose to end it rather than wait: nothing to show, nothing to log
    } catch (const std::exception& error) {
        try {
            platform::CloseWait();
            platform::MsgError(platform::MessageOf(error));
            common::WriteLog(platform::ClassNameOf(error) + ":" + platform::MessageOf(error));
        } catch (const std::exception& further) {
            // Perhaps the log cannot be written.
            tellUntold(error, further);
        }
        return EXIT_FAILURE;
    }
}

}  // namespace startup
