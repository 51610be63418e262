#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace common {

/// The XML message, with the root element TAX, in which the attachment server and the update service answer.
/// Names are case-sensitive and their order is free. What a message lacks is empty; unknown elements are
/// ignored, and of a repeated one the first counts.
struct TaxReplyXml {
    /// One named value of an attachment answer.
    struct Data {
        QString Name;
        QString Text;
    };

    /// One file of an update.
    struct UpdateItem {
        QString Name;
        QString Version;
        QString VersionDate;
        QString DownloadPath;
        QString InstallPath;
        QString Action;
        QString CRC;
    };

    QString Name;
    QString Code;
    QString Msg;  ///< For the user, on success as on refusal.
    QString Date;
    QString Version;
    QString VersionDate;  ///< YYYMMDD
    QList<Data> DataList;
    QList<UpdateItem> UpdateList;

    bool IsAccepted() const { return Code == "0"; }
    /// The text of the first item with this name.
    std::optional<QString> DataByName(const QString& name) const;
};

/// Reads a message; an encoding declaration in it has no effect. Throws `platform::Error` for a text that is
/// not well-formed, declares a document type or has another root element.
TaxReplyXml BindTaxReplyXml(const QString& text);

}  // namespace common
