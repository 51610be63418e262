#pragma once

#include <QByteArray>
#include <memory>
#include <stdexcept>

#include <openssl/pem.h>

// The test server has OpenSSL code of its own, so that it is a witness and not a mirror of the client.
namespace support {

/// Owns what OpenSSL returned; null throws.
template <class T>
auto Own(T* object, void (*release)(T*)) {
    if (object == nullptr) {
        throw std::runtime_error("OpenSSL refused the data");
    }
    return std::unique_ptr<T, void (*)(T*)>(object, release);
}

inline auto MemoryReader(const QByteArray& bytes) {
    return Own(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())), BIO_vfree);
}

/// What `write` writes to the BIO that it is given. A result other than 1 throws.
template <class Write>
QByteArray Captured(Write write) {
    const auto out = Own(BIO_new(BIO_s_mem()), BIO_vfree);
    if (write(out.get()) != 1) {
        throw std::runtime_error("OpenSSL refused the data");
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    return {data, size};
}

inline auto PemCertificate(const QByteArray& pem) {
    return Own(PEM_read_bio_X509(MemoryReader(pem).get(), nullptr, nullptr, nullptr), X509_free);
}

inline auto PemKey(const QByteArray& pem) {
    return Own(PEM_read_bio_PrivateKey(MemoryReader(pem).get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

}  // namespace support
