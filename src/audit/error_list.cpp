#include "audit/error_list.h"

#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "common/log.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "database/letterhead.h"
#include "platform/encoding.h"
#include "platform/prompter.h"

namespace audit {

namespace {

/// Bytes gathered before they are written: a list of a finding on every record is written in few calls.
constexpr qsizetype kBufferLength = 1 << 20;

QStringList FindErrorLists(const QString& name) {
    QStringList paths = platform::ListFiles(common::gDefaultPath, name + ".ERR*");
    for (QString& path : paths) {
        path.prepend(common::gDefaultPath);
    }
    return paths;
}

/// Removes a list at once but leaves the freeing of its blocks, which takes a while for the hundred megabytes
/// of a finding on every record, to a thread of its own: they are freed when the last handle closes.
void RemoveFreeingLater(const QString& path) {
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    platform::RemoveFile(path);
    if (handle >= 0) {
        std::thread([handle] { ::close(handle); }).detach();
    }
}

}  // namespace

ErrorList::ErrorList(const QString& path, Header header, int entriesPerPage)
    : file_(path), header_(std::move(header)), entriesPerPage_(entriesPerPage), writer_(file_) {
    file_.Write(platform::kUtf8Bom);
}

void ErrorList::EnsurePage() {
    if (page_ == 0 || entriesOnPage_ == entriesPerPage_) {
        StartPage();
    }
}

void ErrorList::StartPage() {
    entriesOnPage_ = 0;
    const QStringList head = header_(++page_);
    // A head mostly differs from the one before in its page number alone: its other lines are converted once.
    headUtf8_.resize(head.size());
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (i >= lastHead_.size() || head[i] != lastHead_[i]) {
            headUtf8_[i] = head[i].toUtf8();
        }
        AddUtf8Line(headUtf8_[i]);
    }
    lastHead_ = head;
}

void ErrorList::AddEntry(QStringView line) {
    AddUtf8Entry(line.toUtf8());
}

void ErrorList::AddUtf8Entry(QByteArrayView line) {
    EnsurePage();
    ++entriesOnPage_;
    AddUtf8Line(line);
}

void ErrorList::AddLine(QStringView line) {
    AddUtf8Line(line.toUtf8());
}

void ErrorList::AddHeldEntry(QByteArrayView line) {
    EnsurePage();
    ++entriesOnPage_;
    if (!held_.empty() && held_.end() == line.begin()) {
        held_ = QByteArrayView(held_.begin(), line.end());
        return;
    }
    CopyHeldEntries();
    held_ = line;
}

void ErrorList::CopyHeldEntries() {
    if (!held_.empty()) {
        Append(std::exchange(held_, {}));
    }
}

void ErrorList::AddUtf8Line(QByteArrayView line) {
    CopyHeldEntries();
    unwritten_.append(line);
    Append("\r\n");
}

void ErrorList::AddUtf8Lines(QByteArrayView lines) {
    CopyHeldEntries();
    Append(lines);
}

void ErrorList::Append(QByteArrayView bytes) {
    unwritten_.append(bytes);
    if (unwritten_.size() >= kBufferLength) {
        writer_.HandOn(unwritten_);
    }
}

void ErrorList::AddLines(const QStringList& lines) {
    for (const QString& line : lines) {
        AddLine(line);
    }
}

void ErrorList::Finish() {
    if (finished_) {
        return;
    }
    CopyHeldEntries();
    writer_.Finish();
    file_.Write(unwritten_);
    finished_ = true;
}

void ErrorList::Save() {
    Finish();
    file_.Commit();
}

QString ErrorListPath(const QString& name) {
    return common::gDefaultPath + name + ".ERR";
}

void DeleteErrorLists(const QString& name) {
    for (const QString& path : FindErrorLists(name)) {
        RemoveFreeingLater(path);
    }
}

void PreviewErrorLists(const QString& name) {
    for (const QString& path : FindErrorLists(name)) {
        common::WriteLog("<錯誤檔:" + path + ">");
        try {
            platform::ShowFile({.path = path, .caption = "純文字編輯器", .printName = "營業稅審核錯誤清單"});
        } catch (const std::exception& error) {
            common::WriteLog(platform::MessageOf(error));
        }
    }
}

char16_t FindingMark(bool blocking) {
    return blocking && common::gAttnMk ? u'!' : u'*';
}

void MarkFieldText(QString& field, bool blocking) {
    const QChar mark = FindingMark(blocking);
    if (field.startsWith(u'*')) {
        field[0] = mark;
    } else if (!field.startsWith(u'!')) {
        field.prepend(mark);
    }
}

QString ContactPhone(const QString& ban) {
    const auto row = database::FilterApplyerByBan(ban);
    return row ? database::TelephoneOf(*row, "AGENT_TEL", {.close = ""}) : "";
}

}  // namespace audit
