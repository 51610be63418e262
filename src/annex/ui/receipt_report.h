#pragma once

#include "annex/query_list.h"
#include "reports/document.h"

namespace annex {

/// The receipt of an attachment upload: its categories, every file, and the tax office's stamp.
reports::Document BuildAttachReceipt(const AttachQueryList& list);

}  // namespace annex
