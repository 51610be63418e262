/*
 * Connects the filing desk to an HTTPS server and lets a test script its failures. Requests arrive
 * on the web server's thread in Answer, which either lets Process call the desk's service for the
 * path or uses a fault queued for that path. One mutex guards the desk, the faults and the
 * complaints, because the test's thread reads and changes them meanwhile. ConfigureClient belongs
 * before the client's first request, since it sets both the client's hosts and the version that
 * the desk demands.
 */
#include "support/server/filing_server.h"

#include "common/version_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace support {
namespace {

constexpr int kNotFound = 404;

using Service = QString (FilingDesk::*)(const WebRequest&);

// Process looks paths up with value(), which gives a null pointer for a path that is not listed.
const QMap<QString, Service> kServices{
    {kVersionPath, &FilingDesk::Version},         {kInfoQueryPath, &FilingDesk::InfoQuery},
    {kFirstUploadPath, &FilingDesk::FirstUpload}, {kSecondUploadPath, &FilingDesk::SecondUpload},
    {kReissuePath, &FilingDesk::Reissue},         {kBatchCheckPath, &FilingDesk::BatchCheck},
    {kSignCheckPath, &FilingDesk::SignCheck},     {kOwnerPath, &FilingDesk::Owner},
};

}  // namespace

// Members are built in the order of their declaration: the authority issues the sealing identity,
// the desk needs both, and the web server comes last because its handler uses the rest.
FilingServer::FilingServer(quint16 port)
    : sealing_(authority_.IssueHolder("Test filing server", {})),
      desk_(SealOpener(authority_.Certificate(), sealing_)),
      web_(
          authority_.IssueServer(), [this](const WebRequest& request) { return Answer(request); }, port) {}

void FilingServer::ConfigureClient() {
    const QString caFile = "test-ca.pem";
    platform::WriteFile(platform::ProgramFile(caFile), authority_.Certificate());
    platform::WriteFile(platform::ProgramFile("server.cer"), sealing_.certificate);
    platform::WriteSetting("Network", "CaFile", caFile);
    platform::WriteSetting("Hosts", "Filing", Host());
    platform::WriteSetting("Hosts", "Portal", "portal.example");
    platform::QavRegistry().Write("ssl_ip", Host());
    // Must run before the change below, which copies the loaded version into the rules;
    // CheckCredentials compares requests with it.
    common::LoadProgramVersion();
    Change([](FilingRules& rules) {
        rules.version = common::gVersion;
        rules.versionDate = common::gVersionDate;
    });
}

void FilingServer::Change(const std::function<void(FilingRules&)>& change) {
    const std::scoped_lock lock(mutex_);
    // Runs with the lock held. The mutex is not recursive, so the callback must not call a method
    // here that locks it.
    change(desk_.rules);
}

void FilingServer::FailNext(const QString& path, const WebReply& reply) {
    const std::scoped_lock lock(mutex_);
    faults_[path].append({reply, true});
}

void FilingServer::RefuseNext(const QString& path, int code, const QString& text) {
    const std::scoped_lock lock(mutex_);
    // The text is made now, so its date_time is the time of this call, not of the refused request.
    // Sign checks get the XML form.
    faults_[path].append({{desk_.RefusalText(path == kSignCheckPath, {code, text}).toUtf8()}, false});
}

QStringList FilingServer::Paths() const {
    QStringList paths;
    for (const WebRequest& request : Requests()) {
        paths << request.Path();
    }
    return paths;
}

QList<RecordedFiling> FilingServer::Filings() const {
    const std::scoped_lock lock(mutex_);
    return desk_.Filings();
}

QStringList FilingServer::Complaints() const {
    const std::scoped_lock lock(mutex_);
    return complaints_;
}

WebReply FilingServer::Answer(const WebRequest& request) {
    const std::scoped_lock lock(mutex_);
    QList<Fault>& faults = faults_[request.Path()];
    // Looks at the first fault without removing it. After FailNext and then RefuseNext for one
    // path, the first request is processed and its reply replaced, and the second never reaches
    // the desk.
    WebReply reply = faults.isEmpty() || faults.front().processed ? Process(request) : WebReply();
    if (!faults.isEmpty()) {
        reply = faults.takeFirst().reply;
    }
    if (onAnswered) {
        // Still under the lock, so the callback must not call Filings, Complaints or Change.
        onAnswered(request, reply);
    }
    return reply;
}

WebReply FilingServer::Process(const WebRequest& request) {
    const Service service = kServices.value(request.Path());
    if (service == nullptr) {
        // An unknown path is answered with 404 but adds no complaint.
        return {.status = kNotFound};
    }
    const auto refuse = [&](const Refusal& refusal) -> WebReply {
        complaints_ << request.Path() + ": " + refusal.Message();
        return {desk_.RefusalText(request.Path() == kSignCheckPath, refusal).toUtf8()};
    };
    try {
        return {(desk_.*service)(request).toUtf8()};
    } catch (const Refusal& refusal) {
        return refuse(refusal);
    } catch (const std::exception& error) {
        // Other exceptions, such as those from parsing, also become a refusal and a complaint
        // instead of leaving the handler.
        return refuse({Refusal::kBadFormat, platform::MessageOf(error)});
    }
}

}  // namespace support
