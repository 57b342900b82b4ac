#pragma once

// Small helpers shared by the sources of this folder; not for other folders.

#include "platform/crypto/Certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>

#include <QByteArray>
#include <QString>
#include <memory>

namespace qv::crypto::detail {

struct BioFree {
    void operator()(BIO *b) const { BIO_free(b); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;

struct BnFree {
    void operator()(BIGNUM *b) const { BN_free(b); }
};
using BnPtr = std::unique_ptr<BIGNUM, BnFree>;

inline BioPtr memoryBio() {
    return BioPtr(BIO_new(BIO_s_mem()));
}

inline BioPtr readBio(const QByteArray &bytes) {
    return BioPtr(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

inline QByteArray bioBytes(BIO *bio) {
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? QByteArray(data, n) : QByteArray();
}

const EVP_MD *digestOf(Digest digest);

// The RSA modulus of a key in upper-case hexadecimal without leading zeros,
// as the library's big-number printer writes it; empty for other key kinds.
QString rsaModulusHex(const EVP_PKEY *key);

}  // namespace qv::crypto::detail
