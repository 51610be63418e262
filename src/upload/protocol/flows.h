#pragma once

#include "upload/protocol/exchange.h"

// The three conversations with the filing server. Each throws what it has not shown itself.
namespace upload {

/// One business: the info query, the small package, then the large one.
UploadOutcome Upload(Exchange& exchange);

/// Fetches the receipt of a filing whose reply was lost.
UploadOutcome LastUpload(Exchange& exchange);

/// An agent's batch: the server checks the list, then each accepted business sends its large package.
UploadOutcome BHCheckUpload(Exchange& exchange);

}  // namespace upload
