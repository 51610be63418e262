#pragma once

#include <QLabel>

#include "upload/version_check.h"
#include "widgets/dialog.h"

namespace upload {

/// Shows the result of the version and notice check. It is accepted when the user has started the updater.
class TWS005 : public widgets::Dialog {
public:
    explicit TWS005(const VersionReply& reply);

private:
    QLabel* AddLine(const QString& name, const QString& text);
    void AddLink(const QString& name, const QString& url);
};

}  // namespace upload
