/*
 * Runs HTTP requests through libcurl and turns their outcome into one result. Perform sets up an
 * easy handle from the request, then drives it in a multi handle loop that also watches for
 * cancelling and time limits. The callbacks run inside that loop and share one Transfer, through
 * which they fill the result and leave the flags that later explain a failure. For a device, the
 * TLS check compares the public key with a stored pin instead of asking a CA. Small helpers for
 * pins, JSON bodies and query values complete it.
 */
#include "common/Http.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>

namespace tess {

// A SHA-256 hash has 32 bytes, so a pin is always 44 Base64 characters; pins are compared as text.
QString Pin_Of_Public_Key(const QByteArray& spki_der)
{
    return QString::fromLatin1(QCryptographicHash::hash(spki_der, QCryptographicHash::Sha256).toBase64());
}

// A valid JSON array also gives false, as callers expect named members.
QJsonObject Json_Object_Of(const QByteArray& body, bool* is_object)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    *is_object = err.error == QJsonParseError::NoError && doc.isObject();
    return *is_object ? doc.object() : QJsonObject();
}

// For example, "a b&c" becomes "a%20b%26c", so the value cannot end its parameter early.
QString Url_Query_Value(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

namespace {

// State of one Perform call, handed to each callback as its user pointer. It owns nothing: the
// request, result and body file must outlive the transfer. The flags keep the reason why a
// callback stopped, which a libcurl code alone would not tell.
struct Transfer {
    const Http_Request* req = nullptr;
    Http_Result* res = nullptr;
    QFile* body_file = nullptr;
    bool pin_mismatch = false;
    bool sink_failed = false;
    bool too_large = false;
    qint64 up_total = 0, up_now = 0;
};

// libcurl passes one header line per call. A later status line replaces an earlier one, so after
// an interim "100 Continue" the final status remains.
size_t On_Header(char* data, size_t size, size_t n, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * n)).trimmed();
    if (line.startsWith("HTTP/")) t->res->status_line = QString::fromLatin1(line);
    return size * n;
}

// Returning fewer bytes than were offered makes libcurl end the transfer with an error. With a
// sink, max_body plays no part. Otherwise, with max_body 100, 90 bytes kept and 20 arriving,
// fail_over_max_body stops the transfer at once, while without it 10 bytes are appended and the
// rest is dropped. received counts dropped bytes too.
size_t On_Write(char* data, size_t size, size_t n, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const qint64 len = qint64(size * n);
    t->res->received += len;
    if (t->req->sink) {
        if (t->req->sink->write(data, len) != len) {
            t->sink_failed = true;
            return 0;
        }
    } else if (t->req->fail_over_max_body && t->res->body.size() + len > t->req->max_body) {
        t->too_large = true;
        return 0;
    } else if (t->res->body.size() < t->req->max_body) {
        t->res->body.append(data, qsizetype(std::min<qint64>(len, t->req->max_body - t->res->body.size())));
    }
    return size * n;
}

// A return of 0 tells libcurl that the body has ended, so a read error needs its own abort code.
size_t On_Read(char* buffer, size_t size, size_t n, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const qint64 got = t->body_file->read(buffer, qint64(size * n));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// Totals are 0 while unknown, so the request's callbacks are skipped then. The upload counts are
// stored for Perform, which uses them to see when a body has been sent whole. Cancelling is
// handled in the loop there, hence the constant 0.
int On_Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* t = static_cast<Transfer*>(user);
    t->up_total = qint64(ultotal);
    t->up_now = qint64(ulnow);
    if (t->req->on_upload && ultotal > 0) t->req->on_upload(qint64(ulnow), qint64(ultotal));
    if (t->req->on_download && dltotal > 0) t->req->on_download(qint64(dlnow), qint64(dltotal));
    return 0;
}

// Checks the device's key against its pin (or records it on first use) during the handshake,
// so nothing, and no password, is sent to a device whose key changed.
int Verify_Device_Key(X509_STORE_CTX* store, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    if (!leaf) return 0;
    unsigned char* der = nullptr;
    // With a null pointer OpenSSL allocates the buffer itself, which is why it is released with
    // OPENSSL_free.
    const int len = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(leaf), &der);
    if (len <= 0) return 0;
    // Stored before the comparison, so the caller learns the presented pin on first use and also
    // after a mismatch.
    t->res->peer_pin = Pin_Of_Public_Key(QByteArray(reinterpret_cast<const char*>(der), len));
    OPENSSL_free(der);
    if (!t->req->expected_pin.isEmpty() && t->req->expected_pin != t->res->peer_pin) {
        t->pin_mismatch = true;
        return 0;
    }
    return 1;
}

// libcurl calls this after preparing the context. Peer verification must be switched on again
// here, because a client in OpenSSL's no-verify mode carries on with the handshake even when the
// callback returns 0.
CURLcode On_Ssl_Ctx(CURL*, void* ssl_ctx, void* user)
{
    auto* ctx = static_cast<SSL_CTX*>(ssl_ctx);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(ctx, Verify_Device_Key, user);
    return CURLE_OK;
}

// Separates network trouble from other libcurl errors; Perform reports the first as Socket and the
// rest as General.
bool Is_Socket_Error(CURLcode c)
{
    switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return true;
    default:
        return false;
    }
}

// Owners of the libcurl handles of one request.
struct Easy_Free {
    void operator()(CURL* e) const { curl_easy_cleanup(e); }
};
struct Multi_Free {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct Slist_Free {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct Mime_Free {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
using Easy_Handle = std::unique_ptr<CURL, Easy_Free>;
using Multi_Handle = std::unique_ptr<CURLM, Multi_Free>;
using Header_List = std::unique_ptr<curl_slist, Slist_Free>;
using Mime_Handle = std::unique_ptr<curl_mime, Mime_Free>;

void Append(Header_List& list, const char* line)
{
    // curl_slist_append returns null on failure and leaves the old list intact. On success the
    // head may be the same pointer as before, so ownership is released first; a plain reset would
    // otherwise free the list still in use.
    if (curl_slist* head = curl_slist_append(list.get(), line)) {
        (void)list.release();
        list.reset(head);
    }
}

// The easy handle inside its multi handle for the time of the transfer.
class Attached {
public:
    Attached(CURLM* m, CURL* e) : m_(m), e_(e) { curl_multi_add_handle(m_, e_); }
    // Runs at the end of Perform's inner block, before either handle is cleaned up.
    ~Attached() { curl_multi_remove_handle(m_, e_); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    CURLM* m_;
    CURL* e_;
};

class Curl_Http_Client : public Http_Client {
public:
    Curl_Http_Client() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    Http_Result Perform(const Http_Request& req) override;
};

// Works in three stages: options and body, the polling loop, and the translation of flags and
// codes into a failure. Everything libcurl only points to, such as the error buffer, header list
// and POST body, must stay alive until the loop has ended.
Http_Result Curl_Http_Client::Perform(const Http_Request& req)
{
    Http_Result res;
    Transfer t;
    t.req = &req;
    t.res = &res;

    const Easy_Handle easy(curl_easy_init());
    const Multi_Handle multi(curl_multi_init());
    if (!easy || !multi) {
        res.failure = Http_Failure::General;
        res.error = QStringLiteral("Cannot create an HTTP client");
        return res;
    }
    CURL* e = easy.get();
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray url = req.url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals, which would affect the whole process when requests run in
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(req.http_1_0 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1));
    // Ties the URL scheme to the TLS kind: an "http" URL in a Device or Verified request fails
    // instead of going out unencrypted.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, req.tls == Tls_Kind::Plain ? "http" : "https");
    // A redirect is not followed, so a 302 ends as an Http_Status failure.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // An empty proxy string also overrides proxy settings from the environment.
    if (req.direct) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(req.connect_timeout_ms));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, On_Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, On_Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, On_Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    if (!req.user_agent.isEmpty()) curl_easy_setopt(e, CURLOPT_USERAGENT, req.user_agent.constData());

    if (req.tls != Tls_Kind::Plain) {
        curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        // A resumed TLS 1.2 session carries no server certificate, so there would be no key to
        // compare with the pin.
        curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }
    if (req.tls == Tls_Kind::Device) {
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        // A device is judged by its pin, not by a CA or host name; On_Ssl_Ctx installs that check.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, On_Ssl_Ctx);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t);
    } else if (req.tls == Tls_Kind::Verified) {
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    const QByteArray ca = req.ca_file.toLocal8Bit();
    if (req.tls == Tls_Kind::Verified && !ca.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.constData());

    const QByteArray user = req.user.toUtf8(), pass = req.password.toUtf8();
    if (!req.user.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, pass.constData());
    }

    Header_List headers;
    for (const QByteArray& h : req.headers) Append(headers, h.constData());
    Mime_Handle mime;
    QFile body_file;
    bool setup_ok = true;
    if (req.method == "POST") {
        // An empty Expect header stops libcurl from sending "Expect: 100-continue" and waiting for
        // a reply before a larger body.
        Append(headers, "Expect:");
        if (!req.multipart_file.isEmpty()) {
            mime.reset(curl_mime_init(e));
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_name(part, req.multipart_name.constData());
            if (curl_mime_filedata(part, req.multipart_file.toLocal8Bit().constData()) != CURLE_OK) setup_ok = false;
            curl_mime_type(part, "application/octet-stream");
            curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
        } else {
            if (!req.content_type.isEmpty()) Append(headers, ("Content-Type: " + req.content_type).constData());
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            if (!req.body_file.isEmpty()) {
                body_file.setFileName(req.body_file);
                if (!body_file.open(QIODevice::ReadOnly)) {
                    setup_ok = false;
                } else {
                    t.body_file = &body_file;
                    curl_easy_setopt(e, CURLOPT_READFUNCTION, On_Read);
                    curl_easy_setopt(e, CURLOPT_READDATA, &t);
                    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body_file.size()));
                }
            } else {
                // libcurl does not copy this data; req.body stays valid for the whole call. The
                // explicit size lets the body contain zero bytes.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, req.body.constData());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.body.size()));
            }
        }
    }
    if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    // Tested before the loop, so a file that cannot be opened never leads to a request without its
    // body.
    if (!setup_ok) {
        res.failure = Http_Failure::General;
        res.error = QStringLiteral("Cannot open %1").arg(req.body_file.isEmpty() ? req.multipart_file : req.body_file);
        return res;
    }

    CURLcode code = CURLE_OK;
    bool aborted = false, stalled = false, unanswered = false, overdue = false;
    {
        // Driven through a multi handle so a cancel or a stall is seen within 50 ms.
        const Attached attached(multi.get(), e);
        QElapsedTimer since_move, since_start;
        since_move.start();
        since_start.start();
        // No real sum is negative, so the first round counts as movement and starts the stall
        // clock.
        curl_off_t last_moved = -1;
        int running = 1;
        while (true) {
            curl_multi_perform(multi.get(), &running);
            // Tested before cancelling and the limits, so a transfer that has just finished keeps
            // its own result.
            if (!running) break;
            if (req.cancelled && req.cancelled()) { aborted = true; break; }
            if (req.total_timeout_ms > 0 && since_start.elapsed() > req.total_timeout_ms) { overdue = true; break; }
            curl_off_t up = 0, down = 0;
            long head = 0;
            curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &up);
            curl_easy_getinfo(e, CURLINFO_SIZE_DOWNLOAD_T, &down);
            curl_easy_getinfo(e, CURLINFO_HEADER_SIZE, &head);
            // Header bytes count as well, so an answer that so far consists of headers only is not
            // taken for a stall.
            const curl_off_t moved = up + down + head;
            // Sent whole and no answer yet: the device may take long to take in what it got.
            const bool awaiting_answer =
                req.answer_timeout_ms > 0 && t.up_total > 0 && t.up_now >= t.up_total && head == 0;
            if (moved != last_moved) {
                last_moved = moved;
                since_move.restart();
            } else if (since_move.elapsed() > (awaiting_answer ? req.answer_timeout_ms : req.stall_timeout_ms)) {
                stalled = true;
                unanswered = awaiting_answer;
                break;
            }
            // Returns early on socket activity, so the 50 ms only bound the wait and do not slow a
            // busy transfer.
            curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
        }
        // A transfer that was broken off has no completion message; code stays CURLE_OK and the
        // flags below decide. The message must be read while the easy handle is still attached.
        if (!aborted && !stalled && !overdue) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
                if (msg->msg == CURLMSG_DONE) code = msg->data.result;
            }
        }
    }

    // Stays 0 when no status line arrived.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &res.status);
    curl_off_t cl = -1;
    if (curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl) == CURLE_OK) res.content_length = qint64(cl);

    // The flags come before the libcurl code, because a pin mismatch or an oversized body also
    // sets a code and would otherwise be reported with a general text.
    if (aborted) {
        res.failure = Http_Failure::Aborted;
        res.error = QStringLiteral("Aborted");
    } else if (overdue) {
        res.failure = Http_Failure::Socket;
        res.error = QStringLiteral("No complete answer within %1 ms").arg(req.total_timeout_ms);
    } else if (stalled) {
        res.failure = Http_Failure::Socket;
        res.error = unanswered ? QStringLiteral("No answer within %1 ms").arg(req.answer_timeout_ms)
                               : QStringLiteral("No data moved for %1 ms").arg(req.stall_timeout_ms);
    } else if (t.pin_mismatch) {
        res.failure = Http_Failure::Pin_Mismatch;
        res.error = QStringLiteral("Device certificate changed");
    } else if (t.too_large) {
        res.failure = Http_Failure::General;
        res.error = QStringLiteral("Answer longer than %1 bytes").arg(req.max_body);
    } else if (code != CURLE_OK) {
        res.failure = (Is_Socket_Error(code) && !t.sink_failed) ? Http_Failure::Socket : Http_Failure::General;
        // The buffer holds the more detailed text but may be empty, hence the fallback.
        res.error = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(code)).trimmed();
    } else if (res.status < 200 || res.status > 299) {
        res.failure = Http_Failure::Http_Status;
        res.error = res.status_line.isEmpty() ? QStringLiteral("HTTP %1").arg(res.status) : res.status_line;
    }
    return res;
}

} // namespace

// Built on first use, which C++ makes once even with several threads; its constructor initializes
// libcurl before any request.
Http_Client& Curl_Client()
{
    static Curl_Http_Client client;
    return client;
}

} // namespace tess
