#pragma once

#include "widgets/plain_shell.h"

namespace support {

/// The Shell of tests, current for as long as it lives. Declare it after the sandbox, so that its windows
/// close before their databases do.
class TestShell : public widgets::PlainShell {
public:
    ~TestShell() override { DeleteChildren(); }

    void ShowStatusMsg(widgets::StatusKind, const QString& text) override { statusTexts << text; }
    void MainMenu1Switch(bool enabled) override { menuEnabled = enabled; }

    QStringList statusTexts;
    bool menuEnabled = true;

private:
    widgets::ShellScope scope_{*this};
};

}  // namespace support
