#pragma once
// ICMP echo, behind an interface so the step machine can be run with a scripted pinger.
#include <QString>
#include <functional>
#include <memory>

namespace tess {

class Pinger {
public:
    virtual ~Pinger() = default;
    // Sends one echo request and waits up to `timeout_ms` for a reply carrying data.
    virtual bool Ping(const QString& host, int timeout_ms, const std::function<bool()>& cancelled) = 0;
};

// The payload of every echo request.
inline constexpr const char* Ping_Payload = "abcdefghijklmnopqrstuvwa";

// IPv4 echo through an ICMP datagram socket, or a raw socket where only that is allowed.
std::unique_ptr<Pinger> Make_Icmp_Pinger();

} // namespace tess
