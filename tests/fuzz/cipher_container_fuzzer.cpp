// Whatever a container holds, deciphering gives bytes or an Error; and what was enciphered comes back.

#include <cstdlib>

#include "components/cipher_container.h"
#include "components/crc32.h"
#include "platform/error.h"

namespace {

using namespace components;

TEncrypt Cipher(bool checkCrc) {
    TEncrypt cipher;
    cipher.Tax = TTaxType::QAV;
    cipher.CheckCRC = checkCrc;
    return cipher;
}

void Decipher(const QByteArray& container, bool checkCrc) {
    try {
        Cipher(checkCrc).DecryptBytes(container);
    } catch (const platform::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const QByteArray input(data, static_cast<qsizetype>(size));
    Decipher(input, true);
    Decipher(input, false);
    if (input.isEmpty()) {
        return 0;
    }
    TEncrypt writer = Cipher(false);
    writer.CryptoType = input.front() % 2 == 0 ? TCryptoType::ctAES : TCryptoType::ctCBC;
    const QByteArray sound = writer.EncryptBytes(input);
    if (Cipher(false).DecryptBytes(sound) != input) {
        std::abort();
    }
    // A right head block and checksum let a hostile body reach the cipher.
    const QByteArray forged = sound.first(16) + input;
    Decipher(TCRC32::GetCRC32ByBytes(forged).toLatin1() + forged, true);
    return 0;
}
