/*
 * Makes short-lived P-256 keys and certificates with OpenSSL. Both public makers go through Make,
 * which creates a key, fills in the certificate and signs it with the issuer's key or, without an
 * issuer, its own. Copies of a Key_Cert share the same OpenSSL objects, which are freed with the
 * last owner.
 */
#include "tests/netupdater/sim/Pki.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace tess::sim {

namespace {

std::shared_ptr<EVP_PKEY> New_Key()
{
    EVP_PKEY* k = EVP_EC_gen("P-256");
    if (!k) throw std::runtime_error("key generation failed");
    return std::shared_ptr<EVP_PKEY>(k, EVP_PKEY_free);
}

void Add_Ext(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    // The extension values need no configuration database, so the context is told there is none.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("bad extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores its own copy, so this one must be freed here.
    X509_EXTENSION_free(ext);
}

Key_Cert Make(const std::string& name, const Key_Cert* issuer, bool ca)
{
    // Counts up over the whole process, so certificates from one CA get different serial numbers.
    static long serial = 1;
    Key_Cert kc;
    kc.key = New_Key();
    X509* c = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial++);
    // Valid from an hour ago, which tolerates small clock steps, until a day ahead.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600L * 24);
    X509_set_pubkey(c, kc.key.get());
    X509_NAME* n = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // Without an issuer the certificate names itself, so its subject must already be set.
    X509* issuer_cert = issuer ? issuer->cert.get() : c;
    X509_set_issuer_name(c, X509_get_subject_name(issuer_cert));
    if (ca) {
        Add_Ext(c, issuer_cert, NID_basic_constraints, "critical,CA:TRUE");
        Add_Ext(c, issuer_cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        Add_Ext(c, issuer_cert, NID_basic_constraints, "CA:FALSE");
        // Clients connect by IP address, and host checks match that against an IP entry, not a DNS
        // one.
        Add_Ext(c, issuer_cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        Add_Ext(c, issuer_cert, NID_ext_key_usage, "serverAuth");
    }
    // The signature covers all the fields, so it has to come last.
    X509_sign(c, issuer ? issuer->key.get() : kc.key.get(), EVP_sha256());
    kc.cert = std::shared_ptr<X509>(c, X509_free);
    return kc;
}

} // namespace

Key_Cert Make_Ca(const std::string& name) { return Make(name, nullptr, true); }
Key_Cert Make_Server_Cert(const std::string& name, const Key_Cert* issuer) { return Make(name, issuer, false); }

std::string Key_Cert::Cert_Pem() const
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, cert.get());
    char* data = nullptr;
    const long len = BIO_get_mem_data(b, &data);
    // The memory belongs to the BIO, so the text is copied before BIO_free.
    std::string s(data, size_t(len));
    BIO_free(b);
    return s;
}

std::string Key_Cert::Pin() const
{
    unsigned char* der = nullptr;
    // With a null pointer OpenSSL allocates the buffer itself. The pin depends on the key alone,
    // so another certificate for the same key has the same pin.
    const int len = i2d_PUBKEY(key.get(), &der);
    unsigned char md[SHA256_DIGEST_LENGTH];
    SHA256(der, size_t(len), md);
    OPENSSL_free(der);
    // 32 hash bytes become 44 characters and a terminating zero.
    unsigned char b64[64] = {0};
    EVP_EncodeBlock(b64, md, SHA256_DIGEST_LENGTH);
    return reinterpret_cast<char*>(b64);
}

std::string Sha256_Hex(const std::string& data)
{
    unsigned char md[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), md);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned char c : md) {
        s += hex[c >> 4];
        s += hex[c & 15];
    }
    return s;
}

} // namespace tess::sim
