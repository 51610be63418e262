#pragma once

#include <QStringList>
#include <optional>

#include "upload/request.h"

// QavSend's command line:
//
//     (nothing), /REGSERVER   register the file type
//     /UNREGSERVER            remove it
//     /BROWSER FILE           upload for the BAN and the certificate kind that the file's first line names
//     BAN KIND [L | COUNT]    upload; with "L" fetch the receipt again; with anything else an agent's batch
namespace launch {

bool IsRegistration(const QStringList& arguments);

/// Registers or removes the file type. Throws when that fails.
void RunRegistration(const QStringList& arguments);

/// The upload that the arguments ask for. Nothing, after a message that says why, when the browser's file is
/// missing, the certificate kind is unknown or the BAN is not of that kind.
/// A start by the browser also opens the tax portal.
std::optional<upload::UploadRequest> GetMimeBan(const QStringList& arguments);

/// Starts Log/qavUpload.log afresh, provided that the folder exists.
void StartSendLog();
void WriteSendLog(const QString& step);

}  // namespace launch
