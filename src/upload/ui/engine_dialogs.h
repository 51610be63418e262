/*
 * Implements the engine's dialog interface with modal windows, so that the engine can ask for
 * passwords, PINs and diskettes or show messages without knowing the window classes.
 */
#pragma once

#include "upload/dialogs.h"

namespace upload {

/// The upload engine's dialogs as real windows.
class EngineDialogs : public UploadDialogs {
public:
    std::optional<QString> AskPassword(const QString& account) override;
    std::optional<QString> AskPin() override;
    bool CheckDiskette(DisketteCheck& check, const QString& title) override;
    void ShowErrorWithHelp(const QString& text, const QString& help) override;
    void ShowInstalmentNotice(const QString& udrurl, const QString& udrdata) override;
    void ShowPage(const QString& htmlFile, const QString& caption) override;
};

}  // namespace upload
