#pragma once

#include <QByteArray>
#include <QString>

namespace widgets {

/// The text of an RTF document, without its formatting. Eight-bit characters are read as CP950.
QString TextOfRtf(const QByteArray& rtf);

}  // namespace widgets
