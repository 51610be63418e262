/*
 * Shows notices, each a modal dialog with a single button that closes it. The PdShowDescription
 * functions differ only in the widgets they prepare; ShowNotice puts these into a dialog from top
 * to bottom and runs it. ShowWebMsg builds its own window, because it has a page to load, links to
 * handle and a size to choose. All of them return only once the window is closed.
 */
#include "widgets/notice_forms.h"

#include <QPlainTextEdit>
#include <QTextBrowser>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/process.h"
#include "widgets/dialog.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr int kNoticeWidth = 520;
constexpr QSize kWebNoticeSize(751, 461);

QLabel* Paragraph(const QString& text, const QColor& color = {}) {
    QLabel* label = PlainLabel(text, color);
    label->setWordWrap(true);
    return label;
}

void ShowNotice(const QList<QWidget*>& content, const QString& caption, NoticeButton button) {
    Dialog notice(caption.isEmpty() ? "說明" : caption);
    notice.setWindowFlag(Qt::WindowStaysOnTopHint);
    notice.setMinimumWidth(kNoticeWidth);
    for (QWidget* widget : content) {
        notice.Body().addWidget(widget);
    }
    notice.AddAcceptButton(button == NoticeButton::OK ? "確定" : "關閉視窗", "BitBtn5")->setFocus();
    notice.ShowModal();
}

}  // namespace

// The button also decides the colour: blue with OK, the palette's own with Close.
void TfrmMsgForm2::PdShowDescription(const QString& message, const QString& caption, NoticeButton button) {
    ShowNotice({Paragraph(message, button == NoticeButton::OK ? Qt::blue : QColor())}, caption, button);
}

void TfrmMsgForm3::PdShowDescription(const QString& message, const QString& caption, NoticeButton button) {
    QList<QWidget*> content{Paragraph(message, kAlertRed)};
    // The fixed paragraph is left out only when the button is OK and the message itself already
    // contains its opening words. With Close it is shown whatever the message says.
    if (button != NoticeButton::OK || !message.contains("配合國際")) {
        content.prepend(
            Paragraph("一、配合國際標準組織對網路傳輸安全要求及提供您安心之\n"
                      "　　網路傳輸環境，繳稅服務網站已於107年6月26日8時起停\n"
                      "　　用TLS1.0及3DES加密通訊協定，改採TLS 1.1(或1.2)加密通\n"
                      "　　訊協定。"));
    }
    ShowNotice(content, caption, button);
}

void TfrmMsgForm5::PdShowDescription(const QString& message, const QString& caption, NoticeButton button) {
    auto* memo = Named<QPlainTextEdit>("Memo1", WithLineFeeds(message));
    memo->setReadOnly(true);
    ShowNotice({memo}, caption, button);
}

void ShowWebMsg(const QString& htmlFile, const QString& caption, int width, int height) {
    if (!platform::FileExists(htmlFile)) {
        return;
    }
    // The page may be stored in either encoding, so it is decoded here and handed to the browser
    // as text.
    const QString html = platform::FromUtf8OrCp950(platform::ReadFile(htmlFile));
    Dialog window(caption.isEmpty() ? "上傳完成" : caption);
    auto* web = Named<QTextBrowser>("web");
    // Keeps the control from following links itself; anchorClicked is still emitted, and the
    // handler below decides what happens.
    web->setOpenLinks(false);
    web->setHtml(html);
    QObject::connect(web, &QTextBrowser::anchorClicked, [](const QUrl& link) {
        if (!link.isLocalFile()) {  // the page may be the server's, which has no say over our files
            platform::OpenExternally(link);
        }
    });
    window.Body().addWidget(web);
    window.AddAcceptButton("關閉視窗", "btnClose")->setFocus();
    // Each side falls back by itself: a width of 900 with a height of 0 gives 900 by 461.
    window.resize(width != 0 ? width : kWebNoticeSize.width(),
                  height != 0 ? height : kWebNoticeSize.height());
    window.ShowModal();
}

}  // namespace widgets
