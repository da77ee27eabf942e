#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace platform {

// Every OpenSSL function the platform calls. OpenSSL is opened at run time (libssl, which brings
// libcrypto with it), on the first hash, cipher, random bytes or TLS set-up: the loader does not
// bind its thousands of symbols at every start. The types come from OpenSSL's own declarations.
#define TESSARY_OPENSSL_FUNCTIONS(X)                                                                \
    X(OPENSSL_init_ssl) X(OPENSSL_cleanup)                                                          \
    X(EVP_Digest) X(EVP_sha1) X(EVP_md5) X(EVP_aes_128_cbc) X(EVP_aes_192_cbc) X(EVP_aes_256_cbc)   \
    X(EVP_CIPHER_CTX_new) X(EVP_CIPHER_CTX_free) X(EVP_CIPHER_CTX_set_padding) X(EVP_CipherInit_ex) \
    X(EVP_CipherUpdate) X(EVP_CipherFinal_ex) X(EVP_EncodeBlock) X(EVP_DecodeBlock) X(RAND_bytes)   \
    X(X509_STORE_new) X(X509_STORE_free) X(X509_STORE_load_file) X(X509_STORE_load_path)            \
    X(X509_STORE_set_flags) X(SSL_CTX_set1_cert_store) X(SSL_CTX_get_cert_store)

// The table of OpenSSL's functions in the opened library, under their own names.
struct OpenSslApi {
#define TESSARY_OPENSSL_MEMBER(name) decltype(&::name) name = nullptr;
    TESSARY_OPENSSL_FUNCTIONS(TESSARY_OPENSSL_MEMBER)
#undef TESSARY_OPENSSL_MEMBER
};

// OpenSSL, opened (and set up, its configuration read) on the calling thread at the first call,
// or null when it cannot be used: then one error line has named it, and every hash, cipher and
// secure request fails as on a broken input.
const OpenSslApi* OpenSsl();

// Arranges OpenSSL's clean-up at exit (when it was opened by then) to run after the destructors
// of the statics made after this call: the owners of workers that use OpenSSL call it before
// making themselves, so that they have joined them first. Opens nothing; cheap after the first.
void CleanUpOpenSslAfterwards();

}  // namespace platform
