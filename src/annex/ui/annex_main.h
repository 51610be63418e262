#pragma once

namespace annex {

/// QavAnnex from its splash to the end of its main window. Gives the exit code.
int QavAnnexMain();

}  // namespace annex
