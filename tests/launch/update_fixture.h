/*
 * Sets up a sandboxed installation and a local web server for tests that run an update. The
 * constructor writes the old files and points the settings at the server. Publish turns offers
 * into an update list and one reply for each download, and files them through Serve in a map where
 * the server's handler looks up requests by path. The test and the handler share that map, so both
 * take the mutex. Installed, InstalledVersion and AllFiles read back what a run left on disk.
 */
#pragma once

#include <QDirIterator>
#include <mutex>

#include <gmock/gmock.h>

#include "common/version_file.h"
#include "common/zlib_file.h"
#include "components/crc32.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/database_sandbox.h"
#include "support/server/authority.h"
#include "support/server/web_server.h"

namespace launch {

/// An installation of version 1.0.0 beside a made-up update service that offers 1.0.1.
class UpdateFixture : public testing::Test, public support::InstalledSandbox {
protected:
    static constexpr char kListPath[] = "/qav2/servletqavupdate";

    /// What is left empty is filled in correctly.
    struct Offer {
        QString name;
        QByteArray content = "new";
        QString installPath = ".";
        QString action = "D";
        QString version = "1.0.1";
        // An empty checksum or address cannot itself be offered, since Publish fills in the right
        // one. A wrong value such as "00000001" goes into the list as it stands.
        QString crc;
        QString url;
        support::WebReply::Delivery delivery = support::WebReply::Delivery::Whole;
        bool compressed = false;
    };

    // The members are built before this body runs, so the server's host is known by the time it
    // goes into the settings.
    UpdateFixture() {
        Redirect("ALLUSERSPROFILE", Path("shared"));
        Write("home/ca.pem", authority_.Certificate());
        Write("home/QavDesk", "old");
        Write("home/Update", "old");
        platform::WriteSetting("Network", "CaFile", "ca.pem");
        platform::WriteSetting("Hosts", "Filing", server.Host());
        common::WriteVersionFile(platform::ProgramFile("version"), "1.0.0", "1130101");
    }

    // A later reply to the same path replaces the earlier one, so a test can change the service
    // between two runs.
    void Serve(const QString& path, const support::WebReply& reply) {
        const std::scoped_lock lock(mutex_);
        replies_[path] = reply;
    }

    void Publish(const QList<Offer>& offers, const QString& version = "1.0.1",
                 const QString& date = "1130301") {
        QString items;
        for (const Offer& offer : offers) {
            // The length of the list so far serves as the number. It grows with each item, so no
            // two offers of one call share a path, and the first is /files/0.
            const QString path = "/files/" + QString::number(items.size()) + (offer.compressed ? ".ztv" : "");
            Serve(path, {.body = offer.compressed ? common::CompressStream(offer.content) : offer.content,
                         .delivery = offer.delivery});
            // Taken over the content before compression, so a compressed item is checked by what
            // it unpacks to.
            const QString crc = components::TCRC32::GetCRC32ByBytes(offer.content);
            items += QString(
                         "<UpdateList><Name>%1</Name><Version>%2</Version><VersionDate>1130301</VersionDate>"
                         "<DownloadPath>%3</DownloadPath><InstallPath>%4</InstallPath><Action>%5</Action>"
                         "<CRC>%6</CRC></UpdateList>\n")
                         .arg(offer.name, offer.version, offer.url.isEmpty() ? server.Url(path) : offer.url,
                              offer.installPath, offer.action, offer.crc.isEmpty() ? crc : offer.crc);
        }
        // The declaration names Big5 while the bytes are sent as UTF-8, and the version is padded
        // with spaces. An install from this list has to cope with both.
        const QString list = QString(
                                 "<?xml version='1.0' encoding='Big5'?>\n<TAX Name='更新'><Version> %1 "
                                 "</Version><VersionDate>%2</VersionDate>%3</TAX>")
                                 .arg(version, date, items);
        Serve(kListPath, {.body = list.toUtf8()});
    }

    static QByteArray Installed(const QString& name) {
        return platform::ReadFile(platform::ProgramFile(name));
    }

    static QString InstalledVersion() {
        QString version;
        QString date;
        common::ReadVersionFile(platform::ProgramFile("version"), version, date);
        return version + ' ' + date;
    }

    /// The checksum of every file in the sandbox, but for the stored list.
    QMap<QString, QString> AllFiles() const {
        QMap<QString, QString> files;
        for (QDirIterator entries(Path(""), QDir::Files, QDirIterator::Subdirectories); entries.hasNext();) {
            const QString path = entries.next();
            files[path] = components::TCRC32::CalcFileByName(path);
        }
        // A run can store the list without installing its items, which would upset a comparison of
        // before and after.
        files.remove(platform::ProgramFile("config.xml"));
        return files;
    }

private:
    const support::Authority authority_;
    std::mutex mutex_;
    QMap<QString, support::WebReply> replies_;

protected:
    // Declared last because its handler uses the mutex and the replies: members are destroyed in
    // reverse order, so the server goes before them. The authority has to exist before it for the
    // certificate. A path without a reply gets a 404.
    support::WebServer server{authority_.IssueServer(), [this](const support::WebRequest& request) {
                                  const std::scoped_lock lock(mutex_);
                                  return replies_.value(request.Path(), {.status = 404});
                              }};
};

}  // namespace launch
