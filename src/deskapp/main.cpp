#include "appbase/start_up.h"
#include "deskapp/desk_main.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    const widgets::Application application(argc, argv, "建檔程式");
    return appbase::RunProgram(deskapp::QavDeskMain);
}
