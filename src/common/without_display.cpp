/*
 * Words the message that a window is needed and, where no display is found, prints it with the
 * program's bare file name to the error stream, returning true as the caller's signal to stop.
 */
#include "common/without_display.h"

#include <QFileInfo>
#include <cstdio>

#include "platform/system_info.h"

namespace common {

QString NeedsDisplayText(const QString& what) {
    return what +
           "需開啟視窗，本機找不到可用的顯示器（DISPLAY 或 WAYLAND_DISPLAY 未設定，或所指的顯示器無法連線），"
           "請在圖形桌面中執行；未執行任何作業。";
}

bool ToldThatNoDisplayCanShow(const char* program) {
    if (platform::HasDisplay()) {
        return false;
    }
    const QString name = QFileInfo(QString::fromLocal8Bit(program)).fileName();
    std::fprintf(stderr, "%s\n", qUtf8Printable(NeedsDisplayText(name + ' ')));
    return true;
}

}  // namespace common
