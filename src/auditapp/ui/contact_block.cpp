/*
 * Fills two columns with the support desk's numbers and the web links from the settings, where a
 * number is shown as plain text and a page link carries its settings key to widgets::OpenLink once
 * the user activates it.
 */
#include "auditapp/ui/contact_block.h"

#include <QFormLayout>

#include "appbase/main_window_parts.h"
#include "platform/settings.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/web_links.h"

namespace auditapp {
namespace {

QString ShownSetting(const QString& section, const QString& key) {
    const QString value = platform::Setting(section, key);
    return value.isEmpty() ? "(未設定)" : value;
}

// The '#' is only a placeholder: QLabel leaves openExternalLinks off by default and so emits
// linkActivated, which runs `open`. The text is escaped because the label reads it as HTML, where
// an ampersand from the settings would count as markup.
QLabel* Link(const QString& text, const QString& hint, const std::function<void()>& open) {
    auto* link = new QLabel("<a href='#'>" + text.toHtmlEscaped() + "</a>");
    link->setToolTip(hint);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    widgets::On(link, &QLabel::linkActivated, open);
    return link;
}

QLabel* PageLink(const QString& key, const QString& hint, const QString& text = {}) {
    // Without a text of its own the link shows the setting itself. The key is captured by value,
    // as the click comes long after this call has returned.
    return Link(text.isEmpty() ? ShownSetting("Links", key) : text, hint, [key] { widgets::OpenLink(key); });
}

QLabel* Contact(const QString& key) {
    return widgets::PlainLabel(ShownSetting("Contact", key));
}

}  // namespace

QWidget* MakeContactBlock() {
    auto* desk = new QFormLayout;
    desk->addRow("客服專線：", Contact("Telephone"));
    desk->addRow("傳真專線：", Contact("Fax"));
    desk->addRow("電子信箱：", Contact("Mail"));
    desk->addRow(Link("智慧客服", "連線到智慧客服", appbase::OpenChat));

    auto* web = new QFormLayout;
    web->setLabelAlignment(Qt::AlignRight);
    web->addRow("報稅網站：", PageLink("FilingHome", "連線到網路報稅主網頁"));
    web->addRow("繳稅網站：", PageLink("PaymentSite", "連到財金公司網路繳稅主網頁"));
    web->addRow("Orlet稅務入口網：", PageLink("TaxPortal", "連到Orlet稅務入口網"));
    web->addRow(PageLink("ElectronicInvoices", {}, "電子發票  節能減碳  省錢又環保"));

    auto* block = new QWidget;
    auto* columns = new QHBoxLayout(block);
    columns->setContentsMargins({});
    columns->addLayout(desk, 1);
    columns->addLayout(web, 1);
    return block;
}

}  // namespace auditapp
