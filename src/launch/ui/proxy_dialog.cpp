/*
 * Builds the proxy form, fills it from LoadProxySettings and hands the typed values to
 * SaveProxySettings on confirmation. Cancelling or clearing stores nothing, so the settings change
 * solely through Confirm.
 */
#include "launch/ui/proxy_dialog.h"

#include <QGridLayout>
#include <QLabel>

#include "launch/setup/set_up.h"
#include "widgets/look.h"

namespace launch {
namespace {

constexpr int kDialogWidth = 480;
constexpr char kExplanation[] =
    "為了使本系統運作更加流暢, 請您輸入 Proxy 伺服器之相關資訊,  您可洽詢您的系統管理員或網際網路服務業者 "
    "(如果您不鍵入任何資料, 則系統將使用Internet Explorer的Proxy設定為預設值)";

}  // namespace

TfrmProxySetup::TfrmProxySetup() : Dialog("Proxy 伺服器設定") {
    QLabel* explanation = widgets::PlainLabel(kExplanation);
    explanation->setWordWrap(true);
    Body().addWidget(explanation);

    auto* grid = new QGridLayout;
    const auto addRow = [grid](const QString& caption, QLineEdit* edit, const QString& value,
                               const QString& note = {}) {
        // Read once before the widgets are added, because adding them raises the count; all three
        // cells need the same row. An empty QGridLayout already counts one row, so the first
        // caption lands in row 1.
        const int row = grid->rowCount();
        edit->setText(value);
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(widgets::PlainLabel(note, widgets::kHintGrey), row, 2);
    };
    // May show a message of its own when the stored password cannot be read, before this dialog
    // appears.
    const ProxySettings settings = LoadProxySettings();
    edProxyPassword_->setEchoMode(QLineEdit::Password);
    addRow("HTTP Proxy 位址", edProxyIP_, settings.ProxyIP);
    addRow("HTTP Proxy 連接埠", edProxyPort_, settings.ProxyPort);
    addRow("HTTP Proxy 帳號", edProxyUserName_, settings.ProxyUserName, "(非必要)");
    addRow("HTTP Proxy 密碼", edProxyPassword_, settings.ProxyPassword, "(非必要)");
    Body().addLayout(grid);

    // Being the default button, it also answers the Enter key.
    AddButton("確定", "btnOk", [this] { Confirm(); })->setDefault(true);
    AddRejectButton("取消");
    AddButton("清空", "btnClear", [this] { ClearEdits(); });
    setMinimumWidth(kDialogWidth);
    edProxyIP_->setFocus();
}

void TfrmProxySetup::Confirm() {
    // Throws for a bad port; accept() is then not reached, and the dialog stays open with what was
    // typed.
    SaveProxySettings(
        {edProxyIP_->text(), edProxyPort_->text(), edProxyUserName_->text(), edProxyPassword_->text()});
    accept();
}

// Empties the edits alone. Confirming afterwards stores empty values, and the next load then shows
// the address and port of the desktop's proxy.
void TfrmProxySetup::ClearEdits() {
    for (QLineEdit* edit : {edProxyIP_, edProxyPort_, edProxyUserName_, edProxyPassword_}) {
        edit->clear();
    }
    edProxyIP_->setFocus();
}

}  // namespace launch
