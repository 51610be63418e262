#include "platform/open_without_link.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/error.h"

namespace platform {

int OpenWithoutLink(const QString& path, int flags) {
    const QByteArray name = QFile::encodeName(path);
    const int file = ::open(name.constData(), flags | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0 || errno != ELOOP) {
        return file;
    }
    // The same error also tells of too many links on the way to the folder, which is no link of this file.
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        throw FileError(QString("無法使用「%1」：它是符號連結。本程式不經由連結寫入，以免改動它所指的檔案；"
                                "請刪除這個連結後再試。")
                            .arg(path));
    }
    errno = ELOOP;
    return -1;
}

}  // namespace platform
