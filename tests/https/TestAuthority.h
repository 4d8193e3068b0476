#pragma once

#include <filesystem>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <string>

// A certificate authority made afresh for a test run, which signs server certificates for
// 127.0.0.1. Nothing is read from or left on disk except the files a test asks for.
class TestAuthority {
public:
    struct Identity {
        std::string certificatePem;
        std::string keyPem;
    };

    explicit TestAuthority(const std::string& name = "Letter Wheel Test Authority");
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    std::string CertificatePem() const;
    void WriteCertificate(const std::filesystem::path& file) const;
    // A server certificate for the address 127.0.0.1, signed by this authority.
    Identity IssueForLoopback() const;

private:
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};
