/*
 * Re-encodes the lines of several UTF-8 files into one new file, and reports success or a platform
 * error in a message box.
 */
#include "transfer/merge.h"

#include <QFileInfo>

#include "common/media_lines.h"
#include "components/record_file.h"
#include "platform/files.h"
#include "platform/progress.h"

namespace transfer {

void MergeFiles(const QStringList& sources, const QString& target) {
    if (QFileInfo::exists(platform::ResolveFile(target))) {
        platform::ShowMessage("該檔案已存在請另存新檔");
        return;
    }
    try {
        platform::Progress progress("合併中...", sources.size());
        platform::AtomicFile merged(target);
        for (const QString& source : sources) {
            merged.Write(components::EncodeRecordLines(common::LoadUtf8Lines(source)));
            progress.Advance();
        }
        // An error in one of the sources leaves the loop before this line, so the target never
        // appears with only some of them in it.
        merged.Commit();
    } catch (const platform::Error& error) {
        platform::MsgError(error.Message());
        return;
    }
    platform::ShowMessage("進銷項媒體檔合併完成");
}

}  // namespace transfer
