#include "annex/ui/annex_main.h"
#include "appbase/start_up.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    const widgets::Application application(argc, argv, "附件上傳程式");
    return appbase::RunProgram(annex::QavAnnexMain);
}
