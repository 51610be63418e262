#include "common/failure_heading.h"

#include "components/record_file.h"
#include "platform/error.h"

namespace common {

QString FailureHeading(const std::exception& error) {
    // Each kind derives from the one after it, so the narrower is asked first.
    if (dynamic_cast<const components::EWrongEncoding*>(&error) != nullptr) {
        return "檔案編碼錯誤，無法讀取";
    }
    if (dynamic_cast<const components::EContentRefused*>(&error) != nullptr) {
        return "檔案格式錯誤，無法讀取";
    }
    if (dynamic_cast<const platform::DiskFull*>(&error) != nullptr) {
        return "磁碟空間不足，檔案未寫入";
    }
    if (dynamic_cast<const platform::FileError*>(&error) != nullptr) {
        return "檔案存取錯誤";
    }
    return {};
}

QString FailureHeading(const std::exception& error, const QString& unknown) {
    const QString known = FailureHeading(error);
    return known.isEmpty() ? unknown : known;
}

}  // namespace common
