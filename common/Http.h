#pragma once
// HTTP(S) requests over libcurl, for the updater and the configurator's version query: one handle per
// request, HTTP/1.1 (or 1.0), TLS 1.2 only, a connect time-out, a stall time-out and an optional total
// limit, bodies streamed from and to files.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

namespace tess {

enum class Tls_Kind {
    Plain,     // http://
    Device,    // https:// to the device: its key is pinned on first use instead of a CA check
    Verified,  // https:// with the system's trusted certificates (or a CA file) and the host name
};

enum class Http_Failure { None, Http_Status, Socket, General, Aborted, Pin_Mismatch };

struct Http_Request {
    QByteArray method = "GET";
    QString url;
    Tls_Kind tls = Tls_Kind::Plain;
    QString ca_file;                 // Verified: CA bundle instead of the system store
    QString user, password;          // Basic authentication, sent with the first request
    QList<QByteArray> headers;       // extra header lines
    QByteArray body;                 // POST body when body_file and multipart_file are empty
    QString body_file;               // POST body streamed from this file
    QString multipart_file;          // multipart/form-data with one file part, streamed
    QByteArray multipart_name;       // name of that part
    QByteArray content_type;         // Content-Type of a plain body
    QIODevice* sink = nullptr;       // answer body goes here instead of Http_Result::body
    qint64 max_body = 1 << 20;       // bytes of the answer kept in memory
    QString expected_pin;            // Device: pin to check; empty on first use
    int connect_timeout_ms = 10000;
    int stall_timeout_ms = 30000;    // no byte moved for this long ends the request
    int answer_timeout_ms = 0;       // once a POST body is sent whole: the wait for the answer (0: the stall limit)
    int total_timeout_ms = 0;        // the whole request; 0: no limit
    bool http_1_0 = false;           // HTTP/1.0 instead of 1.1
    QByteArray user_agent;           // empty: no User-Agent header
    bool direct = false;             // never through a proxy from the environment
    bool fail_over_max_body = false; // an answer longer than max_body fails instead of being cut
    std::function<void(qint64 sent, qint64 total)> on_upload;      // total > 0 only
    std::function<void(qint64 received, qint64 total)> on_download;  // total > 0 only (not chunked)
    std::function<bool()> cancelled;  // polled while the request runs
};

struct Http_Result {
    Http_Failure failure = Http_Failure::None;
    long status = 0;
    QString status_line;  // "HTTP/1.1 401 Unauthorized"
    QByteArray body;
    QString error;        // readable reason of a failure
    QString peer_pin;     // Device: pin of the key the device presented
    qint64 received = 0;  // answer body bytes
    qint64 content_length = -1;
    bool ok() const { return failure == Http_Failure::None; }
};

class Http_Client {
public:
    virtual ~Http_Client() = default;
    virtual Http_Result Perform(const Http_Request& request) = 0;
};

// The libcurl client (one per program; thread-safe, each call uses its own handle).
Http_Client& Curl_Client();

// Base64 of the SHA-256 of a DER SubjectPublicKeyInfo.
QString Pin_Of_Public_Key(const QByteArray& spki_der);

// An answer body as a JSON object; `is_object` false (and an empty object) for anything else.
QJsonObject Json_Object_Of(const QByteArray& body, bool* is_object);

// Percent-encodes a query value.
QString Url_Query_Value(const QString& value);

} // namespace tess
