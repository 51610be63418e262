/*
 * Rebuilds a database by having the server back it up to a file and restore that file into a new
 * database, which is then renamed over the old one. `RepairDatabase` drives both steps through one
 * service attachment: `ServiceRequest` encodes what is asked, and `ServiceManager` starts it and
 * draws its output line by line. Those lines serve as progress and as a sign of failure, since one
 * that contains "ERROR" keeps the next step from being taken. Nothing here changes the file at the
 * original path before the last rename.
 */
#include "platform/firebird/repair.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <functional>

#include <sys/stat.h>

#include "platform/firebird/status.h"
#include "platform/progress.h"
#include "platform/sql_error.h"

namespace platform::firebird {
namespace {

/// The parameters of a request to the server's service manager: a tag, then a value of its kind.
class ServiceRequest {
public:
    explicit ServiceRequest(char action) : bytes_(1, action) {}

    // The length goes out in two bytes, the low one first: a text of 300 bytes is preceded by
    // 0x2C, 0x01. A value can therefore hold at most 65535 bytes.
    ServiceRequest& Text(char tag, const QByteArray& value) {
        bytes_.append(tag)
            .append(static_cast<char>(value.size() & 0xFF))
            .append(static_cast<char>(value.size() >> 8));
        bytes_.append(value);
        return *this;
    }
    ServiceRequest& Number(char tag, uint32_t value) {
        bytes_.append(tag);
        // Four bytes whatever the value, the lowest first: 0x0102 becomes 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.append(static_cast<char>((value >> shift) & 0xFF));
        }
        return *this;
    }
    ServiceRequest& Flag(char tag) {
        bytes_.append(tag);
        return *this;
    }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

/// The server's service manager, which runs the engine's backup and restore inside the server.
class ServiceManager {
public:
    explicit ServiceManager(const ServerLink& link) {
        QByteArray options(1, char{isc_spb_version});
        options.append(isc_spb_current_version);
        // Here the length takes a single byte, unlike in `ServiceRequest::Text`, so a value can
        // hold at most 255 bytes.
        const auto add = [&options](char tag, const QByteArray& value) {
            options.append(tag).append(static_cast<char>(value.size())).append(value);
        };
        add(isc_spb_user_name, kServerUser);
        add(isc_spb_password, link.password);
        const QByteArray name = link.ServiceManager();
        Status status;
        isc_service_attach(status, 0, name.constData(), &handle_, static_cast<unsigned short>(options.size()),
                           options.constData());
        // A throw from here leaves the object unconstructed, so the destructor does not run and no
        // detach is tried.
        status.Check();
    }
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;
    ~ServiceManager() {
        Status ignored;
        isc_service_detach(ignored, &handle_);
    }

    /// Runs the request to its end; `line` takes each line that it reports.
    void Run(const ServiceRequest& request, const std::function<void(const QString&)>& line) {
        Status status;
        isc_service_start(status, &handle_, nullptr, static_cast<unsigned short>(request.Bytes().size()),
                          request.Bytes().constData());
        status.Check();
        const char asked[] = {isc_info_svc_line};
        for (;;) {
            // The answer to each query is a tag, a two-byte length and then the text, which
            // therefore starts at byte 3.
            char answer[16 * 1024] = {};
            Status queried;
            isc_service_query(queried, &handle_, nullptr, 0, nullptr, sizeof asked, asked, sizeof answer,
                              answer);
            queried.Check();
            if (answer[0] != isc_info_svc_line) {
                return;
            }
            const auto length = static_cast<int>(isc_vax_integer(answer + 1, 2));
            // A line of no length is how the service says that its output has ended.
            if (length <= 0) {
                return;
            }
            line(QString::fromUtf8(answer + 3, length));
        }
    }

private:
    isc_svc_handle handle_ = 0;
};

QString Beside(const QString& path, const QString& suffix) {
    // "/data/a.fdb" with ".repaired" gives "/data/.a.fdb.repaired". Staying in the same folder
    // keeps the file on the same file system, without which `rename` could not move it into place.
    const QFileInfo file(path);
    return file.absoluteDir().filePath('.' + file.fileName() + suffix);
}

}  // namespace

void RepairDatabase(const ServerLink& link, const QString& path) {
    const QString backup = Beside(path, ".repair.fbk");
    const QString restored = Beside(path, ".repaired");
    // What an interrupted run left behind has to go first: the restore is asked to create its
    // database, not to replace one.
    QFile::remove(backup);
    QFile::remove(restored);
    // Runs on every way out, also when a step throws. After a successful rename nothing is left
    // under the restored name, so that removal does nothing.
    const auto leftovers = qScopeGuard([&] {
        QFile::remove(backup);
        QFile::remove(restored);
    });
    Progress progress("資料庫修復中...");
    int64_t lines = 0;
    QStringList errors;
    // Shared by both steps, so the position keeps rising from the backup into the restore.
    const auto report = [&](const QString& line) {
        if (line.contains("ERROR", Qt::CaseInsensitive)) {
            errors.append(line);
        }
        progress.SetPosition(++lines);
    };
    ServiceManager service(link);
    service.Run(ServiceRequest(isc_action_svc_backup)
                    .Text(isc_spb_dbname, path.toUtf8())
                    .Text(isc_spb_bkp_file, backup.toUtf8())
                    .Number(isc_spb_options, isc_spb_bkp_no_garbage_collect)
                    .Flag(isc_spb_verbose),
                report);
    if (errors.isEmpty()) {
        service.Run(ServiceRequest(isc_action_svc_restore)
                        .Text(isc_spb_bkp_file, backup.toUtf8())
                        .Text(isc_spb_dbname, restored.toUtf8())
                        .Number(isc_spb_options, isc_spb_res_create)
                        .Flag(isc_spb_verbose),
                    report);
    }
    struct stat before {};
    // The order matters, and `||` stops at the first failure: the old file's permissions are read
    // and given to the new one before the rename, so the database never appears at `path` with
    // other permissions. The rename replaces the old file in one step.
    if (!errors.isEmpty() || !QFile::exists(restored) ||
        ::stat(QFile::encodeName(path).constData(), &before) != 0 ||
        ::chmod(QFile::encodeName(restored).constData(), before.st_mode & 07777) != 0 ||
        ::rename(QFile::encodeName(restored).constData(), QFile::encodeName(path).constData()) != 0) {
        throw SqlError("資料庫無法修復：" + path + (errors.isEmpty() ? QString() : '\n' + errors.join('\n')));
    }
}

}  // namespace platform::firebird
