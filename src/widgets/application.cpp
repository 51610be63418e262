#include "widgets/application.h"

#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStyleFactory>

#include "widgets/dialog_prompter.h"
#include "widgets/look.h"

namespace widgets {
namespace {

/// Fusion measures a menu item a little narrower than it then draws its text with a mnemonic in a Chinese
/// font, so the longest item of each menu lost its middle to an ellipsis. One character more is room enough.
class RoomyMenus : public QProxyStyle {
public:
    RoomyMenus() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem && option) {
            result.rwidth() += option->fontMetrics.horizontalAdvance(u'字');
        }
        return result;
    }
};

}  // namespace

Application::Application(int& argc, char** argv, const QString& title)
    : QApplication(argc, argv), prompter_(std::make_unique<DialogPrompter>()), prompterScope_(*prompter_) {
    setApplicationName(title);
    setStyle(new RoomyMenus);  // the application owns it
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
