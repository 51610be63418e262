#pragma once

#include <QString>

namespace widgets {

/// The help of one screen: HELP_<topic>.html, .rtf or .TXT in the Help folder.
struct HelpTopic {
    QString topic;  ///< Such as "Sale".
    QString title;  ///< As the messages name it, such as "銷項資料檔填寫說明檔".
};

/// Tells the user when the topic has no file. Screens call it when they open.
bool CheckHelp(const HelpTopic& help);

/// Opens the HTML file in the browser (in our viewer when there is none), else the RTF or text file.
void ShowHelp(const HelpTopic& help);

}  // namespace widgets
