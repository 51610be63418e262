/*
 * Supplies the notice about deferred payment and writes a local page that sends the server's data
 * on to the application site by itself.
 */
#include "upload/instalments.h"

#include "common/work_period.h"
#include "platform/files.h"
#include "upload/messages.h"
#include "upload/sites.h"

namespace upload {
namespace {

constexpr char kPage[] = R"html(<!-- saved from url=(0014)about:internet -->
<!DOCTYPE html>
<html>
<head><meta charset="utf-8"><title>申請延期或分期繳納</title></head>
<body onload="document.forms[0].submit()">
<form method="post" action="%1"><input type="hidden" name="%2" value="%3"></form>
</body>
</html>
)html";

}  // namespace

QString InstalmentNoticeText() {
    return "如您是因受嚴重特殊傳染性肺炎疫情影響，不能於規定期間內一次繳清稅捐，欲申請延期或分期繳納者，請至O"
           "rlet稅務\n"
           "入口網>線上服務>受肺炎疫情影響申請延期、分期繳稅\n" +
           PortalUrl("/udrmain/online-service/file-tax-payment-postpone-installment-due-to-covid-19") +
           "\n申請延期或分期繳納";
}

QString WriteInstalmentPage(const QString& udrurl, const QString& udrdata) {
    if (!IsWebAddress(udrurl)) {
        throw UploadError("無法開啟網址：" + udrurl);
    }
    // Splits at the first "=": "key=a=b" gives the name "key" and the value "a=b". Without one the
    // name is empty and the whole text becomes the value.
    const qsizetype equals = udrdata.indexOf('=');
    const QString name = equals < 0 ? QString() : udrdata.left(equals);
    const QString value = udrdata.mid(equals + 1);
    QString path = common::gUpLoadPath + "udr.html";
    platform::WriteFile(
        path,
        QString(kPage).arg(udrurl.toHtmlEscaped(), name.toHtmlEscaped(), value.toHtmlEscaped()).toUtf8());
    return path;
}

}  // namespace upload
