#pragma once
// ICMP echo client (IPv4).
#include <QByteArray>
#include <QString>
#include <functional>

namespace tess {

enum class Echo_Status {
    Reply,    // an echo reply from the host arrived
    Timeout,  // no reply within the time-out
    Failed,   // the request could not be sent (see reason)
};

struct Echo_Result {
    Echo_Status status = Echo_Status::Failed;
    int bytes_received = 0;  // data bytes of the reply (0 on time-out)
    QString reason;          // why the request failed
};

// Which socket the echo client may use.
enum class Icmp_Socket_Kind {
    Any,       // unprivileged datagram socket, else raw socket
    Datagram,  // only the unprivileged ICMP datagram socket
    Raw,       // only the raw socket
};

// Sends one echo request with `payload` to `host` (dotted IPv4 or a host name resolved to IPv4)
// and waits at most `timeout_ms` for the matching reply. Never blocks longer than the time-out.
// `cancelled`, when given, is asked about every 50 ms while waiting; true ends the wait as a time-out.
Echo_Result Icmp_Echo(const QString& host, const QByteArray& payload, int timeout_ms,
                      Icmp_Socket_Kind kind = Icmp_Socket_Kind::Any,
                      const std::function<bool()>& cancelled = {});

// One echo request at a time; forms take this so tests can answer for a device.
class Pinger {
public:
    virtual ~Pinger() = default;
    virtual Echo_Result Echo(const QString& host, const QByteArray& payload, int timeout_ms) = 0;
};

// The system's echo client (Icmp_Echo).
class Icmp_Pinger : public Pinger {
public:
    Echo_Result Echo(const QString& host, const QByteArray& payload, int timeout_ms) override
    { return Icmp_Echo(host, payload, timeout_ms); }
};

Pinger& System_Pinger();

} // namespace tess
