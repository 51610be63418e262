/*
 * Hands startup::Start the steps of the program as callbacks: the splash and the choice of period,
 * the folders, then the version check and the main window with its event loop. A failing splash or
 * folder step ends it with EXIT_FAILURE, while a period not chosen or an updater taking over
 * counts as EXIT_SUCCESS.
 */
#include "annex/ui/annex_main.h"

#include <QApplication>

#include "annex/folders.h"
#include "annex/ui/main_window.h"
#include "appbase/splash.h"
#include "appbase/start_up.h"
#include "platform/prompter.h"
#include "startup/program_start.h"
#include "widgets/period_dialog.h"

namespace annex {
namespace {

/// False when the program has to end, because the updater takes over.
bool OfferVersionCheck() {
    using platform::Button;
    const QString caption = "版本檢查";
    if (platform::MsgCustom(
            {"是否檢查新版本？", platform::MessageKind::Warning, {Button::Yes, Button::No}, caption}) ==
        Button::Yes) {
        return appbase::CheckVersionWhenOnline(appbase::OfflineNote::NotLogged);
    }
    // Declining the check only brings this advice; the start goes on.
    platform::MsgInfo("建議營業人在上傳前再檢查一次。", caption);
    return true;
}

}  // namespace

int QavAnnexMain() {
    using startup::PeriodChoice;
    return startup::Start({
        .choosePeriod = []() -> PeriodChoice {
            if (!appbase::ShowSplash(appbase::SplashMode::Welcome)) {
                return PeriodChoice::EndWith(EXIT_FAILURE);
            }
            const std::optional<QString> period = widgets::AskPeriod();
            return period ? PeriodChoice::Chosen(*period) : PeriodChoice::EndWith(EXIT_SUCCESS);
        },
        .beforeDatabases = []() -> startup::Ending {
            return PrepareAnnexFolders() ? std::nullopt : startup::Ending(EXIT_FAILURE);
        },
        .openDatabases = appbase::OpenDatabases::Open,
        .run =
            [] {
                if (!OfferVersionCheck()) {
                    return EXIT_SUCCESS;
                }
                // Local to the callback, so the window is destroyed before Start receives the exit
                // code.
                TQAVMainForm window;
                window.showMaximized();
                return QApplication::exec();
            },
    });
}

}  // namespace annex
