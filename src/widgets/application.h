#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

#include "platform/prompter.h"

namespace widgets {

/// The application object of every program with windows: the common look, Chinese standard texts, and
/// messages as dialogs.
class Application : public QApplication {
public:
    Application(int& argc, char** argv, const QString& title);
    ~Application() override;

private:
    QTranslator standardTexts_;
    std::unique_ptr<platform::Prompter> prompter_;
    platform::PrompterScope prompterScope_;
};

}  // namespace widgets
