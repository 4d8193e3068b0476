#include "https/TestAuthority.h"

#include <atomic>
#include <fstream>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {
void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test authority: ") + what);
    }
}

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The "hash" value is worked out from the certificate's public key and "keyid" is copied from
    // the issuer's subject key identifier, so both must be in place before the extension is made.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* NewCertificate(EVP_PKEY* subjectKey, const std::string& commonName, long serial) {
    X509* certificate = X509_new();
    Check(certificate != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Valid from an hour ago, so a clock slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, subjectKey);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    return certificate;
}

std::string Pem(X509* certificate) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data pointer leads into the BIO's own buffer, so the text is copied before BIO_free.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string Pem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no passphrase: the key is written unencrypted.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

// One counter serves every authority in the process, so no two certificates share a serial; the
// first handed out is 2.
long NextSerial() {
    static std::atomic<long> serial = 1;
    return ++serial;
}
} // namespace

TestAuthority::TestAuthority(const std::string& name) : key(NewKey()) {
    certificate = NewCertificate(key, name, NextSerial());
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(certificate, key, EVP_sha256()) > 0, "signing the authority");
}

TestAuthority::~TestAuthority() {
    X509_free(certificate);
    EVP_PKEY_free(key);
}

std::string TestAuthority::CertificatePem() const {
    return Pem(certificate);
}

void TestAuthority::WriteCertificate(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    out << CertificatePem();
    // A file that could not be opened is caught here too, as the stream stays failed.
    Check(static_cast<bool>(out), "writing the certificate file");
}

TestAuthority::Identity TestAuthority::IssueForLoopback() const {
    EVP_PKEY* serverKey = NewKey();
    X509* server = NewCertificate(serverKey, "127.0.0.1", NextSerial());
    X509_set_issuer_name(server, X509_get_subject_name(certificate));
    AddExtension(server, certificate, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server, certificate, NID_key_usage, "critical,digitalSignature");
    AddExtension(server, certificate, NID_ext_key_usage, "serverAuth");
    // Clients match an IP address against this entry, not against the common name.
    AddExtension(server, certificate, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(server, certificate, NID_subject_key_identifier, "hash");
    // "always" makes this fail unless the authority has its subject key identifier, which the
    // constructor adds.
    AddExtension(server, certificate, NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(server, key, EVP_sha256()) > 0, "signing the server certificate");
    Identity identity{Pem(server), Pem(serverKey)};
    X509_free(server);
    EVP_PKEY_free(serverKey);
    return identity;
}
