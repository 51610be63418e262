#pragma once

#include "annex/store.h"

// The index file tells the tax office which declared line each attached file belongs to.
namespace annex {

/// What the server grants for one upload. Empty for filing on a medium.
struct UploadTicket {
    QString serial;
    QString date;
};

/// "<BAN>_<category>", without the extension "xml".
QString IndexFileTitle(const Index& index);

/// The index file for `files`, which are rows of `AttachedFiles`. Throws for a statement of a business that
/// has not filed, since its entries carry the filing date.
QByteArray BuildAttachIndexXml(const Index& index, const SqlRows& files, const UploadTicket& ticket);

QString EscapeXmlText(const QString& text);

}  // namespace annex
