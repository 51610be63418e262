#pragma once

#include "support/sandbox.h"
#include "support/server/authority.h"

namespace support {

inline constexpr char kCardPin[] = "739104";
inline constexpr char kDiskettePassword[] = "Disk-pass-77";

/// A card reader: SoftHSM with a store of its own in the sandbox, named as the program's card module.
/// Child processes find it too. It starts out empty.
class CardReader {
public:
    explicit CardReader(const Sandbox& sandbox);
    ~CardReader();
    Q_DISABLE_COPY_MOVE(CardReader)

    /// Replaces the card by one with this certificate and RSA key, whose PIN is `kCardPin`.
    void Insert(const Identity& holder);
    void Eject();

private:
    const Sandbox& sandbox_;
};

/// Puts the certificate, and the key under `kDiskettePassword`, into drive A of the program folder.
void InsertDiskette(const Identity& holder);

}  // namespace support
