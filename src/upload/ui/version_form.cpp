#include "upload/ui/version_form.h"

#include "common/version_file.h"
#include "upload/sites.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr int kFormWidth = 520;

QString StateText(VersionState state) {
    switch (state) {
        case VersionState::Reinstall:
            return "程式版本已更新，請重新下載與安裝新版程式，否則無法執行申報上傳作業。";
        case VersionState::UpdateAdvised:
            return "線上版本已更新，請儘快更新版本。";
        case VersionState::UpdateRequired:
            return "程式版本已更新，請點選[立即更新]按鍵更新程式，否則無法執行申報上傳作業。";
        case VersionState::Current:
            break;
    }
    return "目前已使用最新版本無需更新。";
}

}  // namespace

TWS005::TWS005(const VersionReply& reply) : Dialog("(QAVWS005)版本與訊息檢查") {
    const bool answered = !reply.result_id.isEmpty();
    const VersionState state =
        answered ? CompareVersion(common::gVersion, common::gVersionDate, reply.version, reply.versionDate)
                 : VersionState::Current;
    const bool outdated = state != VersionState::Current;

    AddLine("Label1", LocalVersionText());
    AddLine("Label2", OnlineVersionText(reply));
    QLabel* verdict = AddLine("Label3", answered ? StateText(state) : "連線失敗，請檢查網路連線或設定！");
    widgets::SetTextColor(*verdict, outdated || !answered ? widgets::kAlertRed : widgets::kNavy);
    AddLink("Label7", outdated ? DownloadPageUrl() : QString());
    Body().addSpacing(Body().spacing());
    AddLine("Label4", reply.HasNotice() ? reply.noticeDate + reply.noticeTitle : "目前無重大訊息公佈。");
    AddLink("Label6", reply.HasNotice() ? reply.noticeUrl : QString());
    widgets::SetTextColor(*AddLine("Label8", "(每月20日~28日不提供版本檢查服務)"), widgets::kHintGrey);
    Body().addStretch();

    QPushButton* update = AddButton("立即更新", "btUpdate", [this] {
        StartUpdater();
        accept();
    });
    update->setEnabled(state == VersionState::UpdateAdvised || state == VersionState::UpdateRequired);
    QPushButton* close = AddRejectButton("關閉", "Button1");
    close->setDefault(true);
    close->setFocus();
    setMinimumWidth(kFormWidth);
}

QLabel* TWS005::AddLine(const QString& name, const QString& text) {
    QLabel* label = widgets::PlainLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    Body().addWidget(label);
    return label;
}

void TWS005::AddLink(const QString& name, const QString& url) {
    QLabel* link = AddLine(name, "<a href=\"#\">" + url.toHtmlEscaped() + "</a>");
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setHidden(url.isEmpty());
    widgets::On(link, &QLabel::linkActivated, [url] { OpenURLByIE(url); });
}

}  // namespace upload
