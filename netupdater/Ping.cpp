/*
 * Implements the updater's pinger with the platform's ICMP echo, passing the time limit and cancel
 * check through.
 */
#include "netupdater/Ping.h"
#include "platform/Ping.h"

namespace tess {

namespace {

class System_Net_Pinger : public Net_Pinger {
public:
    bool Ping(const QString& host, int timeout_ms, const std::function<bool()>& cancelled) override
    {
        const Echo_Result r = Icmp_Echo(host, QByteArray(Ping_Payload), timeout_ms, Icmp_Socket_Kind::Any, cancelled);
        // A reply without data does not count as an answer.
        return r.status == Echo_Status::Reply && r.bytes_received > 0;
    }
};

} // namespace

std::unique_ptr<Net_Pinger> Make_Icmp_Pinger() { return std::make_unique<System_Net_Pinger>(); }

} // namespace tess
