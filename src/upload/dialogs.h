#pragma once

#include <QString>
#include <optional>

namespace upload {

class DisketteCheck;

/// The windows that the upload engine needs beyond plain messages. `EngineDialogs` (ui/) shows the real ones.
class UploadDialogs {
public:
    virtual ~UploadDialogs() = default;

    /// The password of `account`; nothing when the user cancelled or it is too weak.
    virtual std::optional<QString> AskPassword(const QString& account) = 0;
    /// The card's PIN; nothing when the user cancelled.
    virtual std::optional<QString> AskPin() = 0;
    /// Leads the user through `check`; true when it passed.
    virtual bool CheckDiskette(DisketteCheck& check, const QString& title) = 0;
    /// Shows `text`, and `help` as well when the user asks for it.
    virtual void ShowErrorWithHelp(const QString& text, const QString& help) = 0;
    /// Tells where to apply for instalments and offers to post `udrdata` to the page `udrurl`.
    virtual void ShowInstalmentNotice(const QString& udrurl, const QString& udrdata) = 0;
    /// Shows a local HTML file.
    virtual void ShowPage(const QString& htmlFile, const QString& caption) = 0;
};

}  // namespace upload
