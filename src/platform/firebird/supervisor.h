#pragma once

// The program QavDbServer, which a program starts where no server runs (`ReachServer`). It puts itself into
// the background, makes the server's security database and password at the first start, starts the engine's
// server on a free port of the loopback address and tells the programs that port. It ends the server a
// short time after the last program that uses it has ended, and at its own end by SIGTERM. When the server
// ended cleanly, the slots that killed programs left naming it are emptied, since the server rolled their
// work back; where it died, they stay, and the next program that opens such a database repairs it.
namespace platform::firebird {

int RunServerSupervisor();

}  // namespace platform::firebird
