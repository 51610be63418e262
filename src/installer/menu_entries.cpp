#include "installer/menu_entries.h"

#include "common/program_names.h"
#include "platform/desktop_entries.h"
#include "platform/files.h"

namespace installer {
namespace {

struct MenuEntry {
    const char* file;
    const char* program;  ///< Also the entry's generic name.
    const char* name;
    const char* comment;
    /// What the entry starts, when not `program` itself: QavAudit's windows are a program of their own.
    const char* executable = nullptr;
};

// The names under which the menu lists the programs, and which the next installation rewrites.
constexpr MenuEntry kMenuEntries[] = {
    {"qav-desk.desktop", "QavDesk", "營業稅Lumivane系統 建檔程式",
     "登錄進銷項資料與申報書，依申報流程導引申報"},
    {"qav-audit.desktop", "QavAudit", "營業稅Lumivane系統 審核程式", "審核媒體檔並上傳申報",
     common::kAuditWindowProgram},
    {"qav-annex.desktop", "QavAnnex", "營業稅Lumivane系統 附件上傳程式", "上傳申報書附件並列印收執聯"},
};

constexpr char kEntryText[] = R"([Desktop Entry]
Type=Application
Name=%1
GenericName=%2
Comment=%3
Keywords=%2;營業稅;
Exec=%4
Path=%5
Terminal=false
Categories=Office;Finance;
)";

/// A plain value of a desktop entry escapes its backslashes and line breaks.
QString EntryValue(QString text) {
    return text.replace('\\', R"(\\)").replace('\n', R"(\n)");
}

}  // namespace

void WriteMenuEntries(const QString& folder) {
    for (const MenuEntry& entry : kMenuEntries) {
        const QString program =
            platform::JoinPath(folder, entry.executable != nullptr ? entry.executable : entry.program);
        platform::WriteUserDataFile(QString("applications/") + entry.file,
                                    QString(kEntryText)
                                        .arg(entry.name, entry.program, entry.comment,
                                             platform::ExecArgument(program), EntryValue(folder)));
    }
}

}  // namespace installer
