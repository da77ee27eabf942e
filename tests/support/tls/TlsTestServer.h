#pragma once

// Certificates made on the spot and an HTTPS server on 127.0.0.1 that presents one of them, for
// the tests and benchmarks of the HTTP client's certificate checks.
#include <memory>
#include <string>
#include <thread>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace httplib {
class SSLServer;
}

namespace tlstest {

// A key pair and the certificate that names it.
struct Identity {
    std::shared_ptr<EVP_PKEY> key;
    std::shared_ptr<X509> cert;

    std::string CertPem() const;
    // Writes the certificate (PEM) to path; false when it could not be written.
    bool WriteCert(const std::string& path) const;
};

// The validity window, in days from now.
struct Validity {
    long fromDays = -1;
    long toDays = 30;
};

// A self-signed certificate authority.
class Authority {
public:
    explicit Authority(const std::string& commonName);
    const Identity& identity() const { return self_; }

    // A server certificate signed by this authority. `altNames` is a subjectAltName value,
    // e.g. "IP:127.0.0.1,DNS:localhost".
    Identity Issue(const std::string& altNames, Validity validity = {}) const;

private:
    Identity self_;
};

// A server certificate that signs itself (no authority vouches for it).
Identity SelfSigned(const std::string& altNames);

// Answers GET /hello with "hello" over TLS with the given identity, on a port of its own.
class HttpsServer {
public:
    explicit HttpsServer(const Identity& identity);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // https://127.0.0.1:PORT/path
    std::string Url(const std::string& path) const;
    bool valid() const { return port_ > 0; }

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace tlstest
