/*
 * Runs one upload from request to outcome and turns failures into messages on the screen.
 * RunQAV240 starts the log and calls Run, which checks the ID and the kind of certificate,
 * authenticates, checks the package of a single upload and then hands the exchange to the flow for
 * the mode. The first two checks precede authentication, so a request they refuse never asks for a
 * password or PIN. The functions at the end serve a stand-alone upload; its cancel handler shares
 * the global stop flag with Run.
 */
#include "upload/engine.h"

#include <QScopeGuard>

#include "common/identity.h"
#include "common/log.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/exception_report.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "upload/messages.h"
#include "upload/protocol/exchange.h"
#include "upload/protocol/flows.h"
#include "upload/sites.h"
#include "upload/work_files.h"

namespace upload {
namespace {

void ShowUnexpected(const std::exception& error) {
    platform::MsgError(database::UnhandledExceptionText(error));
}

/// The ID goes into file names, so nothing but letters and digits will do.
bool CheckFilerId(const UploadRequest& request) {
    if (common::IsBlank(request.ban)) {
        platform::ShowMessage(request.mode == UploadMode::Batch ? "找不到代理人統編" : "找不到上傳統編");
        OpenPortal();
        return false;
    }
    // Only IDs shorter than kBanLength are refused for their size; a longer one passes if it is
    // alphanumeric.
    if (request.ban.size() < common::kBanLength || !common::IsAlphaNumeric(request.ban)) {
        platform::ShowMessage("Err BAN:" + request.ban);
        return false;
    }
    return true;
}

// A re-issue is thus open to the password and the business card alone. A value outside the
// enumeration falls through to the refusal at the end.
bool IsKindAllowed(const UploadRequest& request) {
    switch (request.kind) {
        case CertKind::Diskette:
            return request.mode == UploadMode::Single;
        case CertKind::CitizenCard:
            return request.mode == UploadMode::Batch;
        case CertKind::Password:
        case CertKind::BusinessCard:
            return true;
    }
    return false;
}

struct Flow {
    const char* name;
    UploadOutcome (*run)(Exchange&);
};

// Single leaves the switch and shares the last return, so Upload is also what runs for a value
// without a case.
Flow FlowOf(UploadMode mode) {
    switch (mode) {
        case UploadMode::Reissue:
            return {"Last Upload", LastUpload};
        case UploadMode::Batch:
            return {"Batch Upload", BHCheckUpload};
        case UploadMode::Single:
            break;
    }
    return {"Single Upload", Upload};
}

/// How the steps' names begin for each kind of certificate.
QString StepPrefix(CertKind kind) {
    if (kind == CertKind::Diskette) {
        return "Step-6 GCA ";
    }
    return kind == CertKind::Password ? "Step-7 Cert " : "Step-8 CA ";
}

}  // namespace

// The engine keeps a reference to the dialogs, and the card's PIN callback uses them too, so they
// must outlive this object.
TDMQAVWD240::TDMQAVWD240(UploadDialogs& dialogs)
    : dialogs_(dialogs), card_([&dialogs] { return dialogs.AskPin(); }) {}

UploadOutcome TDMQAVWD240::RunQAV240(const UploadRequest& request) {
    card_.ForgetPin();
    // The guard runs on every way out, exceptions included. Together with the call above it keeps
    // a PIN entered for an earlier check out of this run, and this run's PIN out of the next.
    const auto logOut = qScopeGuard([this] { card_.ForgetPin(); });
    const WorkFileSweep exchanged(request.ban);
    try {
        UploadInit();
        return Run(request);
    } catch (const platform::HttpError& error) {
        ShowRequestError(error);
    } catch (const UploadError& error) {
        Trace(error.Message());
        platform::MsgError(error.Message());
    } catch (const std::exception& error) {
        Trace("[QavSend.Qavwd240.Upload]Exception: " + platform::MessageOf(error));
        ShowUnexpected(error);
    }
    return UploadOutcome::Failed;
}

UploadOutcome TDMQAVWD240::Run(const UploadRequest& request) {
    if (!CheckFilerId(request)) {
        return UploadOutcome::Failed;
    }
    if (!IsKindAllowed(request)) {
        throw UploadError("本項作業不能使用所選的憑證種類，請改用帳號密碼或工商憑證。");
    }
    // Sends each step's name to the trace and, if the caller set onStep, to the caller: for a
    // business card "Upload Begin" is reported as "Step-8 CA Upload Begin" and traced with
    // "qavSend " in front.
    const auto step = [&request](const QString& text) {
        const QString name = StepPrefix(request.kind) + text;
        Trace("qavSend " + name);
        if (request.onStep) {
            request.onStep(name);
        }
    };
    // The diskette's own wizard asks no password, and its upload is a single one, whatever was asked.
    const bool diskette = request.kind == CertKind::Diskette;
    const auto stepUnlessDiskette = [&step, diskette](const QString& text) {
        if (!diskette) {
            step(text);
        }
    };
    Exchange exchange(request, dialogs_, card_);
    stepUnlessDiskette("Upload Ask Password Begin");
    const bool authenticated = exchange.Authenticate();
    stepUnlessDiskette("Upload Ask Password End");
    if (!authenticated) {
        // A password login that did not succeed counts as abandoned, one with a card or diskette
        // as failed.
        return request.kind == CertKind::Password ? UploadOutcome::Abandoned : UploadOutcome::Failed;
    }

    step("Upload Prepare Begin");
    // Other modes skip this comparison with the .PKT_U file. A mismatch ends the run before the
    // flow starts, so nothing is reported after "Upload Prepare Begin".
    if (request.mode == UploadMode::Single && !IsSamePack(request.ban, WorkFile(request.ban, ".PKT_U"))) {
        const QString changed = "上傳報表記錄檔被異動，無法啟動上傳程式！";
        Trace(changed);
        platform::MsgError(changed);
        return UploadOutcome::Abandoned;
    }
    step("Upload Prepare End");

    // Cleared just before the flow starts, so that a stop confirmed during an earlier run does not
    // carry over into this one.
    platform::gStopFlag = false;
    const Flow flow = FlowOf(request.mode);
    step("Upload Begin");
    stepUnlessDiskette(flow.name + QString(" Begin"));
    Trace("Upload: CAType=" + exchange.CertType());
    Trace("Upload: CheckID=" + request.ban);
    const UploadOutcome outcome = flow.run(exchange);
    stepUnlessDiskette(flow.name + QString(" End"));
    step("Upload End");
    return outcome;
}

// The log's name must be set before anything is redirected to it. An existing file is not created
// anew.
void UploadInit() {
    common::gUploadLogFileName = common::gLogPath + "qavSend1.log";
    if (!platform::FileExists(common::gUploadLogFileName)) {
        common::CreateLogFile(common::gUploadLogFileName);
    }
    common::RedirectProgramLog(common::gUploadLogFileName);
    Trace("UploadInit");
}

void StopStrans(const QString& ban) {
    // The flag takes the answer itself, so declining also sets it back to false.
    platform::gStopFlag = platform::MsgYesNo("是否中斷目前作業？");
    if (!platform::gStopFlag) {
        return;
    }
    // The .PKT_U file that Run compares is not in this list and stays in place.
    for (const char* ending :
         {".De64", ".Cert", ".Unseal", ".En64", ".arc", ".PKT", ".BAN", ".RGD", ".PAY"}) {
        platform::RemoveFile(WorkFile(ban, ending));
    }
    platform::ShowMessage("作業已被中斷！");
}

void onUpLoadExcept(const std::exception& error) {
    ShowUnexpected(error);
    Trace("onUpLoadExcept: " + platform::MessageOf(error));
}

}  // namespace upload
