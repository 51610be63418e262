#pragma once

#include <QWidget>

namespace auditapp {

/// The support desk's numbers and the links to the web, all from the settings.
QWidget* MakeContactBlock();

}  // namespace auditapp
