#pragma once
// ICMP echo of the updater, behind an interface so the step machine can be run with a scripted pinger.
#include <QString>
#include <functional>
#include <memory>

namespace tess {

class Net_Pinger {
public:
    virtual ~Net_Pinger() = default;
    // Sends one echo request and waits up to `timeout_ms` for a reply carrying data.
    virtual bool Ping(const QString& host, int timeout_ms, const std::function<bool()>& cancelled) = 0;
};

// The payload of every echo request.
inline constexpr const char* Ping_Payload = "abcdefghijklmnopqrstuvwa";

// The system's ICMP echo client.
std::unique_ptr<Net_Pinger> Make_Icmp_Pinger();

} // namespace tess
