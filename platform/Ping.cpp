/*
 * Sends one ICMP echo request to an IPv4 host and waits for its answer, through the ICMP helper
 * API on Windows and through a socket elsewhere. Both ways first resolve the host and turn a local
 * problem into a Failed result with a reason. The socket way builds the packet itself, then reads
 * incoming packets until one matches its request, the deadline passes or the caller cancels. A
 * sequence counter shared by the whole process tells one request's reply from another's.
 */
#include "platform/Ping.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <icmpapi.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace tess {

namespace {

Echo_Result Failure(const QString& reason)
{
    Echo_Result r;
    r.status = Echo_Status::Failed;
    r.reason = reason;
    return r;
}

// IPv4 address of a dotted text or host name, in host byte order.
bool Resolve_IPv4(const QString& host, quint32* address, QString* reason)
{
    const QString name = host.trimmed();
    if (name.isEmpty()) {
        *reason = QStringLiteral("No host address given");
        return false;
    }
#ifdef Q_OS_WIN
    // Winsock must be started before the first name lookup; the static initialiser does this once,
    // even with several threads.
    static const bool started = [] { WSADATA d; return WSAStartup(MAKEWORD(2, 2), &d) == 0; }();
    (void)started;
#endif
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const QByteArray utf8 = name.toUtf8();
    if (::getaddrinfo(utf8.constData(), nullptr, &hints, &found) == 0) {
        // The first IPv4 entry wins. The list is freed on both ways out of a successful lookup.
        for (const addrinfo* a = found; a; a = a->ai_next) {
            if (a->ai_family != AF_INET || !a->ai_addr) continue;
            *address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
            ::freeaddrinfo(found);
            return true;
        }
        ::freeaddrinfo(found);
    }
    *reason = QStringLiteral("Cannot resolve the host \"%1\"").arg(host);
    return false;
}

} // namespace

#ifdef Q_OS_WIN

Echo_Result Icmp_Echo(const QString& host, const QByteArray& payload, int timeout_ms, Icmp_Socket_Kind,
                      const std::function<bool()>&)
{
    quint32 addr = 0;
    QString reason;
    if (!Resolve_IPv4(host, &addr, &reason)) return Failure(reason);
    HANDLE h = IcmpCreateFile();
    if (h == INVALID_HANDLE_VALUE) return Failure(QStringLiteral("Cannot open the ICMP echo service"));
    // Windows writes the reply structure, the echoed data and up to 8 bytes of an ICMP error into
    // this buffer; the rest is spare room.
    std::vector<char> reply(sizeof(ICMP_ECHO_REPLY) + size_t(payload.size()) + 8 + 1024);
    const DWORD n = IcmpSendEcho(h, htonl(addr), const_cast<char*>(payload.constData()), WORD(payload.size()),
                                 nullptr, reply.data(), DWORD(reply.size()), DWORD(timeout_ms < 0 ? 0 : timeout_ms));
    // The error code is read before the handle is closed, since closing may overwrite it.
    const DWORD err = n == 0 ? GetLastError() : 0;
    IcmpCloseHandle(h);
    Echo_Result r;
    if (n == 0) {
        if (err == IP_REQ_TIMED_OUT) { r.status = Echo_Status::Timeout; return r; }
        return Failure(QStringLiteral("The echo request failed (error %1)").arg(err));
    }
    const auto* rep = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data());
    // An answer with another status, such as an unreachable host, counts as no reply from the
    // device.
    if (rep->Status != IP_SUCCESS) { r.status = Echo_Status::Timeout; return r; }
    r.status = Echo_Status::Reply;
    r.bytes_received = int(rep->DataSize);
    return r;
}

#else

namespace {

// Internet checksum: adds big-endian 16-bit words, folds the carries back in and inverts the sum.
// An odd last byte counts as the high half of a word. The bytes 08 00 00 00 00 01 00 01 add up to
// 0x0802, which gives 0xF7FD.
quint16 Checksum(const unsigned char* p, size_t n)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2) sum += quint32(p[i] << 8 | p[i + 1]);
    if (n & 1) sum += quint32(p[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

qint64 Now_Ms()
{
    // The monotonic clock keeps a change of the system time from stretching or cutting the wait.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

QString Errno_Text(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Opens the ICMP socket: unprivileged datagram socket first, then a raw socket.
int Open_Icmp_Socket(Icmp_Socket_Kind kind, bool* raw, QString* reason)
{
    // Each errno is saved at once, because the next socket call may overwrite it and the message
    // at the end names both refusals.
    int dgram_errno = 0, raw_errno = 0;
    if (kind != Icmp_Socket_Kind::Raw) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) { *raw = false; return fd; }
        dgram_errno = errno;
    }
    if (kind != Icmp_Socket_Kind::Datagram) {
        const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) { *raw = true; return fd; }
        raw_errno = errno;
    }
    QStringList parts;
    if (kind != Icmp_Socket_Kind::Raw)
        parts << QStringLiteral("the unprivileged ICMP socket is refused (%1; allowed groups: net.ipv4.ping_group_range)")
                     .arg(Errno_Text(dgram_errno));
    if (kind != Icmp_Socket_Kind::Datagram)
        parts << QStringLiteral("the raw ICMP socket is refused (%1; it needs CAP_NET_RAW)").arg(Errno_Text(raw_errno));
    *reason = QStringLiteral("This user may not send ICMP echo requests: ") + parts.join(QStringLiteral(" and "));
    return -1;
}

// Closes the socket on each return path of Icmp_Echo after a successful open.
struct Fd_Guard {
    int fd;
    ~Fd_Guard() { if (fd >= 0) ::close(fd); }
};

// Shared by concurrent callers, hence atomic. It wraps to 0 after 65535.
std::atomic<quint16> g_sequence{0};

} // namespace

Echo_Result Icmp_Echo(const QString& host, const QByteArray& payload, int timeout_ms, Icmp_Socket_Kind kind,
                      const std::function<bool()>& cancelled)
{
    quint32 target = 0;
    QString reason;
    if (!Resolve_IPv4(host, &target, &reason)) return Failure(reason);

    bool raw = false;
    const int fd = Open_Icmp_Socket(kind, &raw, &reason);
    if (fd < 0) return Failure(reason);
    Fd_Guard guard{fd};

    // The kernel replaces the identifier of a datagram socket with its own port.
    const quint16 ident = quint16(::getpid() & 0xFFFF);
    const quint16 seq = quint16(g_sequence.fetch_add(1) + 1);

    std::vector<unsigned char> packet(8 + size_t(payload.size()));
    packet[0] = 8;  // echo request
    packet[1] = 0;
    packet[4] = quint8(ident >> 8);
    packet[5] = quint8(ident & 0xFF);
    packet[6] = quint8(seq >> 8);
    packet[7] = quint8(seq & 0xFF);
    if (!payload.isEmpty()) std::memcpy(packet.data() + 8, payload.constData(), size_t(payload.size()));
    // The checksum is taken while bytes 2 and 3 are still zero from the vector's construction,
    // then stored there high byte first.
    const quint16 sum = Checksum(packet.data(), packet.size());
    packet[2] = quint8(sum >> 8);
    packet[3] = quint8(sum & 0xFF);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(target);
    if (::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return Failure(QStringLiteral("The echo request could not be sent: %1").arg(Errno_Text(errno)));

    // A negative time-out counts as 0: the request is still sent, but the loop ends as a time-out
    // without reading.
    const qint64 deadline = Now_Ms() + (timeout_ms < 0 ? 0 : timeout_ms);
    unsigned char buf[2048];
    for (;;) {
        const qint64 left = deadline - Now_Ms();
        if (left <= 0) break;
        if (cancelled && cancelled()) break;
        pollfd p{fd, POLLIN, 0};
        // With a cancel callback the wait is cut into slices of at most 50 ms: 120 ms left becomes
        // 50, 50 and about 20. Without one, a single poll covers the remaining time.
        const int ready = ::poll(&p, 1, int(cancelled ? std::min<qint64>(left, 50) : left));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return Failure(QStringLiteral("Waiting for the echo reply failed: %1").arg(Errno_Text(errno)));
        }
        if (ready == 0) {
            // An empty slice leads back to the deadline and cancel checks; without slices it means
            // that the time is up.
            if (cancelled) continue;
            break;
        }
        sockaddr_in from{};
        socklen_t from_len = sizeof from;
        const ssize_t n = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &from_len);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return Failure(QStringLiteral("Reading the echo reply failed: %1").arg(Errno_Text(errno)));
        }
        // The low four bits of the first IP byte give the header length in 32-bit words: 0x45
        // gives 5 * 4 = 20 bytes to skip.
        size_t off = 0;
        if (raw) {
            if (n < 20) continue;
            off = size_t(buf[0] & 0x0F) * 4;  // the raw socket delivers the IP header too
        }
        if (size_t(n) < off + 8) continue;
        const unsigned char* icmp = buf + off;
        // Packets from other hosts, other ICMP types and older requests are passed over, and the
        // deadline keeps running meanwhile. The identifier is compared just for a raw socket,
        // which also sees replies meant for other programs.
        if (ntohl(from.sin_addr.s_addr) != target) continue;
        if (icmp[0] != 0 || icmp[1] != 0) continue;  // not an echo reply
        if ((quint16(icmp[6] << 8 | icmp[7])) != seq) continue;
        if (raw && (quint16(icmp[4] << 8 | icmp[5])) != ident) continue;
        Echo_Result r;
        r.status = Echo_Status::Reply;
        // A raw packet of 60 bytes with a 20-byte IP header leaves 60 - 20 - 8 = 32 data bytes.
        r.bytes_received = int(size_t(n) - off - 8);
        return r;
    }
    Echo_Result r;
    r.status = Echo_Status::Timeout;
    return r;
}

#endif

Pinger& System_Pinger()
{
    static Icmp_Pinger p;
    return p;
}

} // namespace tess
