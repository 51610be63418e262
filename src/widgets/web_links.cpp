/*
 * Both public functions read an address from the settings through one helper, which shows a
 * platform::Error as a message instead of passing it on.
 */
#include "widgets/web_links.h"

#include "platform/error.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/settings.h"

namespace widgets {
namespace {

void OpenSetting(const QString& section, const QString& key, const QString& prefix = {}) {
    try {
        const QString address = prefix + platform::RequiredSetting(section, key);
        // Holds its own copy of the address, so it stays valid even if called after this function
        // returns.
        const auto report = [address] { platform::MsgError("無法開啟：" + address); };
        if (!platform::OpenExternally(QUrl(address), report)) {
            report();
        }
    } catch (const platform::Error& error) {
        platform::MsgWarning(error.Message());
    }
}

}  // namespace

void OpenLink(const QString& key) {
    OpenSetting("Links", key);
}

void MailSupport() {
    // The prefix supplies the scheme, so the setting holds the bare address.
    OpenSetting("Contact", "Mail", "mailto:");
}

}  // namespace widgets
