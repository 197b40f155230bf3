#pragma once
// A one-shot plain-HTTP server on 127.0.0.1 for tests (link Qt6::Network).
// It accepts one connection, records the request head, waits `delay_ms`, then sends `reply` and closes.
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <future>
#include <thread>

namespace tess::test {

class Loopback_Http_Server {
public:
    explicit Loopback_Http_Server(QByteArray reply, int delay_ms = 0)
    {
        std::promise<quint16> port_promise;
        auto port_future = port_promise.get_future();
        thread_ = std::thread([this, reply = std::move(reply), delay_ms, p = std::move(port_promise)]() mutable {
            QTcpServer server;
            if (!server.listen(QHostAddress::LocalHost, 0)) { p.set_value(0); return; }
            p.set_value(server.serverPort());
            if (!server.waitForNewConnection(15000)) return;
            QTcpSocket* s = server.nextPendingConnection();
            QByteArray head;
            while (!head.contains("\r\n\r\n") && s->waitForReadyRead(5000)) head += s->readAll();
            request_ = head;
            if (delay_ms > 0) QThread::msleep(ulong(delay_ms));
            s->write(reply);
            s->flush();
            while (s->bytesToWrite() > 0 && s->waitForBytesWritten(2000)) {}
            s->disconnectFromHost();
            if (s->state() != QAbstractSocket::UnconnectedState) s->waitForDisconnected(2000);
            delete s;
        });
        port_ = port_future.get();
    }
    ~Loopback_Http_Server() { Join(); }
    Loopback_Http_Server(const Loopback_Http_Server&) = delete;
    Loopback_Http_Server& operator=(const Loopback_Http_Server&) = delete;

    // "http://127.0.0.1:port"
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    // The request head as received (after Join).
    QByteArray Request() { Join(); return request_; }
    void Join() { if (thread_.joinable()) thread_.join(); }

    // A complete HTTP/1.0 reply with the given status line part and body.
    static QByteArray Reply(const QByteArray& body, const QByteArray& status = "200 OK")
    {
        return "HTTP/1.0 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

private:
    std::thread thread_;
    quint16 port_ = 0;
    QByteArray request_;
};

// Points the web-server setting at an address for the lifetime of the object.
class Scoped_Web_Server {
public:
    explicit Scoped_Web_Server(const QString& base)
        : had_(qEnvironmentVariableIsSet("TESS_WEB_SERVER")), old_(qgetenv("TESS_WEB_SERVER"))
    { qputenv("TESS_WEB_SERVER", base.toUtf8()); }
    ~Scoped_Web_Server() { if (had_) qputenv("TESS_WEB_SERVER", old_); else qunsetenv("TESS_WEB_SERVER"); }
    Scoped_Web_Server(const Scoped_Web_Server&) = delete;
    Scoped_Web_Server& operator=(const Scoped_Web_Server&) = delete;

private:
    bool had_;
    QByteArray old_;
};

} // namespace tess::test
