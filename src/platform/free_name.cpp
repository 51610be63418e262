/*
 * Tries numbered candidates in turn and returns the first not found, without creating or reserving
 * it.
 */
#include "platform/free_name.h"

#include "platform/files.h"

namespace platform {

QString FreeName(const QString& stem, const QString& ending) {
    QString name = stem + ending;
    for (int copy = 2; FileExists(name); ++copy) {
        name = stem + '_' + QString::number(copy) + ending;
    }
    return name;
}

}  // namespace platform
