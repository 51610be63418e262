#include "widgets/application.h"

#include <QLibraryInfo>

#include "widgets/dialog_prompter.h"
#include "widgets/look.h"

namespace widgets {

Application::Application(int& argc, char** argv, const QString& title)
    : QApplication(argc, argv), prompter_(std::make_unique<DialogPrompter>()), prompterScope_(*prompter_) {
    setApplicationName(title);
    setStyle("Fusion");
    // Screens colour their boxes and texts for a light background, whatever the desktop's theme.
    setPalette(QPalette(QColor(0xEF, 0xF1, 0xF4)));
    setFont(ScreenFont());
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    if (standardTexts_.load("qtbase_zh_TW", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&standardTexts_);
    }
    // Qt marks the focused button only once Tab has been pressed in its window, but here Enter moves the
    // focus too.
    connect(this, &QApplication::focusChanged, [](QWidget*, QWidget* focused) {
        if (focused) {
            focused->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        }
    });
}

Application::~Application() = default;

}  // namespace widgets
