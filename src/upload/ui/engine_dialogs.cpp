/*
 * Answers the engine's requests by building a dialog on the spot, running it modally and passing
 * on its result. Nothing is kept between calls, as each window lives only for its own statement.
 */
#include "upload/ui/engine_dialogs.h"

#include "upload/ui/certificate_dialogs.h"
#include "upload/ui/diskette_wizard.h"
#include "upload/ui/message_dialogs.h"

namespace upload {

std::optional<QString> EngineDialogs::AskPassword(const QString& account) {
    return TfmAskCertPasswd(account).Ask();
}

std::optional<QString> EngineDialogs::AskPin() {
    return TfmInputPIN().Ask();
}

bool EngineDialogs::CheckDiskette(DisketteCheck& check, const QString& title) {
    return TfrmGCACheckKey(check, title).ShowModal();
}

void EngineDialogs::ShowErrorWithHelp(const QString& text, const QString& help) {
    // The explanation opens after the error is closed, and its empty caption reuses the last one
    // PdShowDescription was given.
    if (TfrmDialgForm(text).AskForHelp()) {
        TfrmMsgForm::PdShowDescription(help, {}, widgets::NoticeButton::Close);
    }
}

void EngineDialogs::ShowInstalmentNotice(const QString& udrurl, const QString& udrdata) {
    TfrmMsgINSTAL_MK(udrurl, udrdata).ShowModal();
}

void EngineDialogs::ShowPage(const QString& htmlFile, const QString& caption) {
    widgets::ShowWebMsg(htmlFile, caption);
}

}  // namespace upload
