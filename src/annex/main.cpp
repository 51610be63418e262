#include "annex/ui/annex_main.h"
#include "appbase/start_up.h"
#include "platform/files.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    const widgets::Application application(argc, argv, "附件上傳程式");
    return appbase::RunProgram(annex::QavAnnexMain);
}
