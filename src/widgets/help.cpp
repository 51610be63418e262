/*
 * Finds the help file of a topic and shows it, in the browser or in the text viewer. ShowHelp
 * first goes through CheckHelp, which reports a missing file, and then looks the path up again.
 * The viewer is both the direct way for RTF and text files and the fallback for HTML.
 */
#include "widgets/help.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/text_view.h"

namespace widgets {
namespace {

QString FindHelpFile(const HelpTopic& help) {
    // The order is the preference: a topic with both an .html and an .rtf file opens the .html
    // one.
    for (const char* extension : {".html", ".rtf", ".TXT"}) {
        const QString path = platform::ProgramFile("Help/HELP_" + help.topic + extension);
        if (platform::FileExists(path)) {
            return platform::ResolveFile(path);
        }
    }
    return {};
}

void ShowInViewer(const HelpTopic& help, const QString& path) {
    try {
        TfrmTextView viewer;
        viewer.GetFile(path, "填表說明");
        viewer.SetPrintName(help.title);
        viewer.ShowModal();
    } catch (const platform::FileError& error) {
        platform::ShowMessage(QString("無法載入%1:\"%2\"\r\n錯誤訊息:%3")
                                  .arg(help.title, path.section('/', -1), error.Message()));
    }
}

}  // namespace

bool CheckHelp(const HelpTopic& help) {
    const bool found = !FindHelpFile(help).isEmpty();
    if (!found) {
        platform::ShowMessage(QString("無法載入%1,找不到檔案:\"HELP_%2.html\"").arg(help.title, help.topic));
    }
    return found;
}

void ShowHelp(const HelpTopic& help) {
    if (!CheckHelp(help)) {
        return;
    }
    const QString path = FindHelpFile(help);
    // Holds copies of the topic and the path, so it does not depend on ShowHelp's own variables
    // when OpenExternally is handed it as the fallback.
    const auto showInViewer = [help, path] { RunGuarded([&] { ShowInViewer(help, path); }); };
    if (!path.endsWith(".html", Qt::CaseInsensitive) ||
        !platform::OpenExternally(QUrl::fromLocalFile(path), showInViewer)) {
        showInViewer();
    }
}

}  // namespace widgets
