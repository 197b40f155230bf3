#pragma once
// Keys and certificates made at test time: a test CA and server certificates for 127.0.0.1.
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <memory>
#include <string>

namespace tess::sim {

struct Key_Cert {
    std::shared_ptr<EVP_PKEY> key;
    std::shared_ptr<X509> cert;
    std::string Cert_Pem() const;
    // Base64 SHA-256 of the DER public key, as the updater pins it.
    std::string Pin() const;
};

// A self-signed CA.
Key_Cert Make_Ca(const std::string& name);
// A server certificate for 127.0.0.1 and localhost, signed by `issuer` (self-signed when null).
Key_Cert Make_Server_Cert(const std::string& name, const Key_Cert* issuer);

std::string Sha256_Hex(const std::string& data);

} // namespace tess::sim
