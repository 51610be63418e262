#pragma once

#include <QString>
#include <optional>

#include "upload/request.h"

namespace annex {

/// The windows that the logic needs beyond plain messages. Each gives nothing when the user cancels.
class AnnexDialogs {
public:
    virtual ~AnnexDialogs() = default;

    /// Password or business card.
    virtual std::optional<upload::CertKind> AskCertKind() = 0;
    virtual std::optional<QString> AskPassword(const QString& ban) = 0;
    virtual std::optional<QString> AskPin() = 0;
    /// The folder that holds the declared media files.
    virtual std::optional<QString> AskDeclaredFolder() = 0;
};

}  // namespace annex
