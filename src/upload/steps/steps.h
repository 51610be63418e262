#pragma once

#include "upload/steps/step_dialogs.h"

// The three ways from audited media files to a receipt. A business that fails is skipped after a message;
// what is thrown ends the step.
namespace upload {

/// Whose numbering of the steps the messages use.
enum class StartedFrom { AuditProgram, CommandLine };

/// Step QAV250: checks, packs, pays for and uploads the chosen businesses one after the other.
void RunQav250(const StepContext& context, StartedFrom startedFrom);

/// Step QAV280: checks and packs an agent's clients and uploads them as one batch, without payments.
void RunQav280(const StepContext& context);

/// Step WS004: fetches the receipt of a filing that was sent but never answered, provided that `folder`
/// holds the very files that were sent. False when the server was not asked: the user cancelled, or has
/// been told why not.
bool RunReissue(const StepContext& context, const QString& ban, const QString& folder);

}  // namespace upload
