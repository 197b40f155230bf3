/*
 * Performs a blocking HTTP request with libcurl and reports its outcome as an Http_Result. Perform
 * sets up an easy handle, drives it in a polling loop and then turns the way it ended into a
 * failure kind. Meanwhile libcurl calls the On_ functions, which share one Transfer on Perform's
 * stack: they collect status line and body, feed the upload and record its progress. For a device
 * connection the TLS handshake also goes through Verify_Device_Key, which compares the device's
 * public key with the expected pin.
 */
#include "netupdater/Http.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>

namespace tess {

// The SHA-256 digest has 32 bytes, so a pin is 44 Base64 characters long. It covers the public key
// and not the whole certificate, so a certificate reissued with the same key keeps its pin.
QString Pin_Of_Public_Key(const QByteArray& spki_der)
{
    return QString::fromLatin1(QCryptographicHash::hash(spki_der, QCryptographicHash::Sha256).toBase64());
}

QString Url_Query_Value(const QString& value)
{
    // Encodes the UTF-8 bytes and leaves letters, digits and "-._~" as they are: "a b&c" becomes
    // "a%20b%26c", so the value cannot end its query field early.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

namespace {

// State of one Perform call, passed to the callbacks as their user pointer. It owns none of what
// it points to, and it must outlive the transfer.
struct Transfer {
    const Http_Request* req = nullptr;
    Http_Result* res = nullptr;
    QFile* body_file = nullptr;
    bool pin_mismatch = false;
    bool sink_failed = false;
    // Copied from libcurl's progress callback; the polling loop uses them to tell when the request
    // has been sent whole.
    qint64 up_total = 0, up_now = 0;
};

size_t On_Header(char* data, size_t size, size_t n, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * n)).trimmed();
    // libcurl passes one header line per call, without a terminating zero. A later status line
    // replaces an earlier one, so after an interim "100 Continue" the final answer's line remains.
    if (line.startsWith("HTTP/")) t->res->status_line = QString::fromLatin1(line);
    return size * n;
}

size_t On_Write(char* data, size_t size, size_t n, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const qint64 len = qint64(size * n);
    t->res->received += len;
    if (t->req->sink) {
        if (t->req->sink->write(data, len) != len) {
            t->sink_failed = true;
            // Returning fewer bytes than were offered makes libcurl end the transfer with a write
            // error.
            return 0;
        }
    } else if (t->res->body.size() < t->req->max_body) {
        // Keeps at most max_body bytes and drops the rest. With a limit of 100 and 90 bytes
        // stored, a block of 30 adds 10. The full block is still reported as consumed, so the
        // transfer goes on, and `received` counts all 30.
        t->res->body.append(data, qsizetype(std::min<qint64>(len, t->req->max_body - t->res->body.size())));
    }
    return size * n;
}

size_t On_Read(char* buffer, size_t size, size_t n, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const qint64 got = t->body_file->read(buffer, qint64(size * n));
    // Zero tells libcurl that the upload data has ended, so a read error needs the separate abort
    // code or it would pass for the end of the file.
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

int On_Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* t = static_cast<Transfer*>(user);
    t->up_total = qint64(ultotal);
    t->up_now = qint64(ulnow);
    // libcurl reports a total of 0 while the size is unknown, so the observers are called just
    // with positive totals.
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
    // With a null `der`, OpenSSL allocates the buffer itself, and it has to be released with
    // OPENSSL_free.
    const int len = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(leaf), &der);
    if (len <= 0) return 0;
    // Stored before the comparison, so the caller learns the key that was presented even when it
    // is refused. An empty expected pin accepts the key and leaves it to the caller to keep.
    t->res->peer_pin = Pin_Of_Public_Key(QByteArray(reinterpret_cast<const char*>(der), len));
    OPENSSL_free(der);
    if (!t->req->expected_pin.isEmpty() && t->req->expected_pin != t->res->peer_pin) {
        t->pin_mismatch = true;
        return 0;
    }
    return 1;
}

CURLcode On_Ssl_Ctx(CURL*, void* ssl_ctx, void* user)
{
    auto* ctx = static_cast<SSL_CTX*>(ssl_ctx);
    // Turns peer verification back on in OpenSSL after Perform has switched it off in libcurl.
    // Without it a client handshake would continue whatever Verify_Device_Key returns. The
    // callback takes the place of OpenSSL's own chain check.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(ctx, Verify_Device_Key, user);
    return CURLE_OK;
}

// Separates connection trouble from other libcurl errors, such as a bad URL or a failed handshake,
// which Perform reports as General.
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

class Curl_Http_Client : public Http_Client {
public:
    Curl_Http_Client() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    Http_Result Perform(const Http_Request& req) override;
};

Http_Result Curl_Http_Client::Perform(const Http_Request& req)
{
    Http_Result res;
    Transfer t;
    t.req = &req;
    t.res = &res;

    CURL* e = curl_easy_init();
    if (!e) {
        res.failure = Http_Failure::General;
        res.error = QStringLiteral("Cannot create an HTTP client");
        return res;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray url = req.url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, req.tls == Tls_Kind::Plain ? "http" : "https");
    // Redirects are not followed, so a 302 reaches the caller as an Http_Status failure.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(req.connect_timeout_ms));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, On_Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, On_Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, On_Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);

    if (req.tls != Tls_Kind::Plain) {
        curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        // A resumed TLS 1.2 session skips the certificate exchange, and with it the key check, so
        // sessions are not reused.
        curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }
    if (req.tls == Tls_Kind::Device) {
        // An empty proxy text makes libcurl ignore the proxy environment variables too, so the
        // device is contacted directly.
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, On_Ssl_Ctx);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t);
    } else if (req.tls == Tls_Kind::Verified) {
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    const QByteArray ca = req.ca_file.toLocal8Bit();
    // Without a CA file, libcurl's default certificate store applies.
    if (req.tls == Tls_Kind::Verified && !ca.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.constData());

    const QByteArray user = req.user.toUtf8(), pass = req.password.toUtf8();
    if (!req.user.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, pass.constData());
    }

    curl_slist* headers = nullptr;
    for (const QByteArray& h : req.headers) headers = curl_slist_append(headers, h.constData());
    curl_mime* mime = nullptr;
    QFile body_file;
    bool setup_ok = true;
    if (req.method == "POST") {
        // An empty Expect header stops libcurl from asking for "100 Continue" and holding the body
        // back until the answer comes.
        headers = curl_slist_append(headers, "Expect:");
        if (!req.multipart_file.isEmpty()) {
            mime = curl_mime_init(e);
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, req.multipart_name.constData());
            if (curl_mime_filedata(part, req.multipart_file.toLocal8Bit().constData()) != CURLE_OK) setup_ok = false;
            curl_mime_type(part, "application/octet-stream");
            curl_easy_setopt(e, CURLOPT_MIMEPOST, mime);
        } else {
            if (!req.content_type.isEmpty())
                headers = curl_slist_append(headers, ("Content-Type: " + req.content_type).constData());
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            if (!req.body_file.isEmpty()) {
                body_file.setFileName(req.body_file);
                if (!body_file.open(QIODevice::ReadOnly)) {
                    setup_ok = false;
                } else {
                    t.body_file = &body_file;
                    curl_easy_setopt(e, CURLOPT_READFUNCTION, On_Read);
                    curl_easy_setopt(e, CURLOPT_READDATA, &t);
                    // The known size gives the request a Content-Length and gives On_Progress a
                    // total, which the wait for an answer below depends on.
                    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body_file.size()));
                }
            } else {
                // libcurl does not copy this buffer; it stays valid because `req` outlives the
                // transfer.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, req.body.constData());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.body.size()));
            }
        }
    }
    if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);

    CURLcode code = CURLE_OK;
    bool aborted = false, stalled = false, unanswered = false;
    if (!setup_ok) {
        res.failure = Http_Failure::General;
        res.error = QStringLiteral("Cannot open %1").arg(req.body_file.isEmpty() ? req.multipart_file : req.body_file);
    } else {
        // Driven through a multi handle so a cancel or a stall is seen within 50 ms.
        CURLM* m = curl_multi_init();
        curl_multi_add_handle(m, e);
        QElapsedTimer since_move;
        since_move.start();
        // No real byte count is negative, so the first pass counts as movement and starts the
        // stall clock.
        curl_off_t last_moved = -1;
        int running = 1;
        while (true) {
            curl_multi_perform(m, &running);
            // Tested before cancellation, so a transfer that finishes in this pass keeps its real
            // result.
            if (!running) break;
            if (req.cancelled && req.cancelled()) { aborted = true; break; }
            curl_off_t up = 0, down = 0;
            long head = 0;
            curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &up);
            curl_easy_getinfo(e, CURLINFO_SIZE_DOWNLOAD_T, &down);
            curl_easy_getinfo(e, CURLINFO_HEADER_SIZE, &head);
            // Headers count as movement as well, so a slow answer that has sent just its header
            // still restarts the clock.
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
            curl_multi_poll(m, nullptr, 0, 50, nullptr);
        }
        code = CURLE_OK;
        if (!aborted && !stalled) {
            int left = 0;
            // The message belongs to the multi handle, so its result is copied out before that
            // handle is cleaned up.
            while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
                if (msg->msg == CURLMSG_DONE) code = msg->data.result;
            }
        }
        curl_multi_remove_handle(m, e);
        curl_multi_cleanup(m);

        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &res.status);
        curl_off_t cl = -1;
        if (curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl) == CURLE_OK) res.content_length = qint64(cl);

        // The order matters: a refused pin also leaves an error in `code`, so it must be tested
        // first to be reported as Pin_Mismatch and not as a general TLS error.
        if (aborted) {
            res.failure = Http_Failure::Aborted;
            res.error = QStringLiteral("Aborted");
        } else if (stalled) {
            res.failure = Http_Failure::Socket;
            res.error = unanswered ? QStringLiteral("No answer within %1 ms").arg(req.answer_timeout_ms)
                                   : QStringLiteral("No data moved for %1 ms").arg(req.stall_timeout_ms);
        } else if (t.pin_mismatch) {
            res.failure = Http_Failure::Pin_Mismatch;
            res.error = QStringLiteral("Device certificate changed");
        } else if (code != CURLE_OK) {
            res.failure = (Is_Socket_Error(code) && !t.sink_failed) ? Http_Failure::Socket : Http_Failure::General;
            res.error = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(code)).trimmed();
        } else if (res.status < 200 || res.status > 299) {
            res.failure = Http_Failure::Http_Status;
            res.error = res.status_line.isEmpty() ? QStringLiteral("HTTP %1").arg(res.status) : res.status_line;
        }
    }
    // Reached after a failed setup as well, so the header list, form and handle are released on
    // that path too.
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(e);
    return res;
}

} // namespace

Http_Client& Curl_Client()
{
    // Created on the first call, which also runs curl_global_init once; C++ guards this
    // initialisation against concurrent first calls.
    static Curl_Http_Client client;
    return client;
}

} // namespace tess
