#pragma once

#include "upload/certificates/card_client.h"
#include "upload/dialogs.h"
#include "upload/request.h"

namespace upload {

/// The upload engine: authenticates, sends prepared packages to the filing server and turns its reply into
/// the receipt and payment-slip files. It needs the work period, the program version and `database::dmQAV()`.
///
/// The caller writes the business's row of QAVDB1_LAST_UPLOAD first. The engine fills in UPD_SUCCESS_NO, and
/// keeps QRY_SEN "1" for as long as a sent filing has neither its receipt nor a refusal.
class TDMQAVWD240 {
public:
    explicit TDMQAVWD240(UploadDialogs& dialogs);

    /// One upload, re-issue or batch from start to end. Every failure is shown here; none is thrown.
    UploadOutcome RunQAV240(const UploadRequest& request);

    /// The certificate card, for checks that precede an upload. RunQAV240 always asks for the PIN anew.
    CardClient& Card() { return card_; }

private:
    UploadOutcome Run(const UploadRequest& request);

    UploadDialogs& dialogs_;
    CardClient card_;
};

/// Starts the upload trace, Log/qavSend1.log, and points the program log at it. RunQAV240 calls it.
void UploadInit();

/// The cancel handler of a stand-alone upload: asks, sets `gStopFlag` and deletes the work files of `ban`.
void StopStrans(const QString& ban);

/// The exception handler of a stand-alone upload: shows the exception and traces it.
void onUpLoadExcept(const std::exception& error);

}  // namespace upload
