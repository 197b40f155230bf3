#include "netupdater/Ping.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tess {

namespace {

uint16_t Checksum(const unsigned char* data, size_t len)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < len; i += 2) sum += uint32_t(data[i] << 8 | data[i + 1]);
    if (len & 1) sum += uint32_t(data[len - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(uint16_t(~sum));
}

bool Resolve_IPv4(const QString& host, sockaddr_in* out)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &list) != 0 || !list) return false;
    *out = *reinterpret_cast<sockaddr_in*>(list->ai_addr);
    freeaddrinfo(list);
    return true;
}

class Icmp_Pinger : public Pinger {
public:
    bool Ping(const QString& host, int timeout_ms, const std::function<bool()>& cancelled) override
    {
        sockaddr_in to{};
        if (!Resolve_IPv4(host, &to)) return false;
        bool raw = false;
        int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
        if (fd < 0) {
            fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
            raw = true;
        }
        if (fd < 0) return false;
        const uint16_t id = uint16_t(getpid() & 0xFFFF);
        const uint16_t seq = ++seq_;
        unsigned char packet[64] = {0};
        const size_t payload = std::strlen(Ping_Payload);
        packet[0] = ICMP_ECHO;
        packet[1] = 0;
        packet[4] = uint8_t(id >> 8);
        packet[5] = uint8_t(id);
        packet[6] = uint8_t(seq >> 8);
        packet[7] = uint8_t(seq);
        std::memcpy(packet + 8, Ping_Payload, payload);
        const size_t len = 8 + payload;
        const uint16_t sum = Checksum(packet, len);
        std::memcpy(packet + 2, &sum, 2);
        bool answered = false;
        if (sendto(fd, packet, len, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == ssize_t(len)) {
            QElapsedTimer timer;
            timer.start();
            while (!answered && timer.elapsed() < timeout_ms && !(cancelled && cancelled())) {
                pollfd p{fd, POLLIN, 0};
                const int wait = int(std::min<qint64>(50, timeout_ms - timer.elapsed()));
                if (poll(&p, 1, std::max(wait, 0)) <= 0) continue;
                unsigned char buf[1500];
                sockaddr_in from{};
                socklen_t from_len = sizeof from;
                const ssize_t got = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &from_len);
                if (got <= 0 || from.sin_addr.s_addr != to.sin_addr.s_addr) continue;
                size_t off = 0;
                if (raw) off = size_t(buf[0] & 0x0F) * 4;
                if (size_t(got) < off + 8) continue;
                const unsigned char* icmp = buf + off;
                const uint16_t rseq = uint16_t(icmp[6] << 8 | icmp[7]);
                const uint16_t rid = uint16_t(icmp[4] << 8 | icmp[5]);
                if (icmp[0] != ICMP_ECHOREPLY || rseq != seq || (raw && rid != id)) continue;
                answered = size_t(got) > off + 8;  // a reply that carries data
            }
        }
        close(fd);
        return answered;
    }

private:
    uint16_t seq_ = 0;
};

} // namespace

std::unique_ptr<Pinger> Make_Icmp_Pinger() { return std::make_unique<Icmp_Pinger>(); }

} // namespace tess
