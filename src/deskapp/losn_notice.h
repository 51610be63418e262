#pragma once

#include "basicdata/ui/screens.h"

namespace deskapp {

/// Guides the user through what a changed tax registration number entails: it offers to change the number in
/// all data keyed in, and then links to the two exports. `byLink`: the user asked, no number was just saved.
/// True when the user confirmed the change.
bool ShowLosnChangeNotice(bool byLink, const basicdata::LosnNotice& notice);

}  // namespace deskapp
