#pragma once

#include <QIODevice>

namespace components {

/// Everything in `stream` from its beginning, wherever it stands.
QByteArray ReadWholeStream(QIODevice& stream);

/// Writes at the stream's position. Throws unless every byte was taken.
void WriteToStream(QIODevice& stream, const QByteArray& bytes);

}  // namespace components
