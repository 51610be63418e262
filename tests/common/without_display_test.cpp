// Every program with windows, started where no display could show them: a line that says so and exit 1,
// rather than Qt's abort as the application object is made.

#include "common/without_display.h"

#include "support/sandbox.h"
#include "support/tools.h"

namespace common {
namespace {

struct Start {
    const char* program;
    QStringList arguments;
};

TEST(WithoutDisplay, EveryWindowProgramSaysItNeedsOneAndEndsWithOne) {
    const support::Sandbox sandbox;
    const std::vector<Start> starts{
        {"QavDesk", {}},          {"QavAnnex", {}},
        {"QavAnnex", {"--help"}}, {"QavSend", {"/browser", sandbox.Path("filing.ozet")}},
        {"Update", {}},           {"PrepAid", {}},
        {"TabDump", {}},          {"QavDbMove", {}},
    };
    // Unset, Qt would look for X or Wayland; named, it would look for X alone. Neither is there, and a
    // DISPLAY left over from an ended remote login names no X server.
    for (const QStringList& platform : {QStringList{"-u", "QT_QPA_PLATFORM"},
                                        {"QT_QPA_PLATFORM=xcb"},
                                        {"-u", "QT_QPA_PLATFORM", "DISPLAY=:65000"}}) {
        for (const auto& [program, arguments] : starts) {
            const support::ToolResult run = support::RunTool(
                "env", QStringList{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"} + platform +
                           QStringList{"timeout", "20", QString(QAV_PROGRAM_FOLDER "/") + program} +
                           arguments);
            const std::string context =
                (platform.join(' ') + ' ' + program + ' ' + arguments.join(' ')).toStdString();
            EXPECT_EQ(run.exitCode, EXIT_FAILURE) << context;
            EXPECT_EQ(QString::fromUtf8(run.errors), NeedsDisplayText(QString(program) + ' ') + '\n')
                << context;
        }
    }
}

}  // namespace
}  // namespace common
