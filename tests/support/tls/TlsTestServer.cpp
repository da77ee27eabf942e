/*
 * Makes certificates in memory and serves one of them over HTTPS on the loopback address.
 * Authority and SelfSigned both build through Make, which signs with the issuer's key or with the
 * new key itself. HttpsServer takes the resulting Identity, binds a free port and answers from its
 * own thread until it is destroyed.
 */
#include "TlsTestServer.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace tlstest {

namespace {

std::shared_ptr<EVP_PKEY> NewKey() { return {EVP_EC_gen("P-256"), EVP_PKEY_free}; }

// The context names subject and issuer because values such as "hash" and "keyid:always" are
// computed from their keys; the public key must already be set. X509_add_ext stores a copy, so the
// extension is freed here. A value that cannot be parsed adds nothing.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// Counts up so that certificates of one issuer do not share a serial number.
long g_serial = 1;

// A certificate for `key` named `commonName`, signed by `issuer` (itself when null).
Identity Make(const std::string& commonName, const std::string& altNames, bool ca, Validity validity,
              const Identity* issuer) {
    Identity id;
    id.key = NewKey();
    id.cert = std::shared_ptr<X509>(X509_new(), X509_free);
    X509* cert = id.cert.get();
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), g_serial++);
    // Days become seconds: the default -1 gives -86400, so the certificate has been valid since
    // yesterday.
    X509_gmtime_adj(X509_getm_notBefore(cert), validity.fromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), validity.toDays * 86400);
    X509_set_pubkey(cert, id.key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    // A self-signed certificate is its own signer, so its subject name has to be filled before it
    // is copied as the issuer name.
    X509* signer = issuer ? issuer->cert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    if (ca) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    }
    AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (issuer) AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    if (!altNames.empty()) AddExtension(cert, signer, NID_subject_alt_name, altNames.c_str());
    // The signature covers everything set above, so signing comes last.
    X509_sign(cert, issuer ? issuer->key.get() : id.key.get(), EVP_sha256());
    return id;
}

}  // namespace

std::string Identity::CertPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert.get());
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // The memory belongs to the BIO and is copied before the BIO is freed.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

bool Identity::WriteCert(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const std::string pem = CertPem();
    const bool ok = std::fwrite(pem.data(), 1, pem.size(), f) == pem.size();
    // fclose runs first, so the file is closed even after a short write, and a failed final flush
    // also counts as failure.
    return std::fclose(f) == 0 && ok;
}

Authority::Authority(const std::string& commonName) : self_(Make(commonName, "", true, {-1, 365}, nullptr)) {}

Identity Authority::Issue(const std::string& altNames, Validity validity) const {
    return Make("test server", altNames, false, validity, &self_);
}

Identity SelfSigned(const std::string& altNames) { return Make("self-signed server", altNames, false, {}, nullptr); }

HttpsServer::HttpsServer(const Identity& identity)
    : server_(std::make_unique<httplib::SSLServer>(identity.cert.get(), identity.key.get())) {
    // port_ stays -1 on this path, so valid() is false and no thread starts.
    if (!server_->is_valid()) return;
    server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    // Binding happens before the thread starts, so Url() has the real port once the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ > 0) thread_ = std::thread([this] { server_->listen_after_bind(); });
}

HttpsServer::~HttpsServer() {
    // The thread works inside server_, so it is stopped and joined before the members are
    // destroyed.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string HttpsServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace tlstest
