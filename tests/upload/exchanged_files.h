#pragma once

#include <QDir>

#include "common/work_period.h"

namespace upload {

/// What only the exchange with the server writes into the temporary folder and left there. Whatever the
/// preparation wrote may stay, for QavSend.
inline QStringList ExchangedFilesLeft() {
    return QDir(common::gTempPath)
        .entryList({"*.arc", "*.Cert", "*.De64", "*.En64", "*.rpt", "*.Unseal", "*.zip"}, QDir::Files);
}

}  // namespace upload
