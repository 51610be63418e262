#include "appbase/start_up.h"
#include "launch/ui/programs.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    const widgets::Application application(argc, argv, "Lumivane系統 Plusins 安裝程式");
    return appbase::RunProgram(launch::RunPrepAid);
}
