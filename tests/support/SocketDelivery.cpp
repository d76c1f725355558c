/*
 * Finds both ends of a connection inside this process and waits until the kernel's queues between
 * them are empty. The far descriptor is the one in /proc/self/fd whose local and peer endpoints
 * are the sender's swapped. It is looked up once, before the wait, so both sockets must stay open
 * until the wait ends.
 */
#include "support/SocketDelivery.h"

#include <QAbstractSocket>
#include <QDir>
#include <QTest>
#include <QtGlobal>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstring>

namespace {

// An IPv4 endpoint; a dual-stack socket shows IPv4 peers as mapped IPv6 addresses.
struct Endpoint {
    quint32 address = 0;
    quint16 port = 0;
    bool operator==(const Endpoint& i_other) const {
        return address == i_other.address && port == i_other.port;
    }
};

bool ToEndpoint(const sockaddr_storage& i_address, Endpoint& o_endpoint) {
    if (i_address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(i_address);
        o_endpoint = {ntohl(in.sin_addr.s_addr), ntohs(in.sin_port)};
        return true;
    }
    if (i_address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(i_address);
        if (!IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr))
            return false;
        // A mapped address is ::ffff:a.b.c.d, so the IPv4 part is the last four of its sixteen
        // bytes, from offset 12, in network order.
        quint32 address = 0;
        std::memcpy(&address, in6.sin6_addr.s6_addr + 12, sizeof(address));
        o_endpoint = {ntohl(address), ntohs(in6.sin6_port)};
        return true;
    }
    return false;
}

bool Endpoints(int i_fd, Endpoint& o_local, Endpoint& o_peer) {
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    if (getsockname(i_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 || !ToEndpoint(address, o_local))
        return false;
    // getsockname() has put the length it wrote into size; the full capacity is needed again, or a
    // longer peer address would be cut short.
    size = sizeof(address);
    return getpeername(i_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
           ToEndpoint(address, o_peer);
}

// The descriptor of the other end of the connection, found among this process's own.
int OtherEnd(int i_fd) {
    Endpoint local;
    Endpoint peer;
    if (!Endpoints(i_fd, local, peer))
        return -1;
    const QStringList fds =
        QDir("/proc/self/fd").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : fds) {
        const int fd = name.toInt();
        Endpoint otherLocal;
        Endpoint otherPeer;
        // Descriptors that are not connected IP sockets fail in Endpoints() and are passed over.
        if (fd != i_fd && Endpoints(fd, otherLocal, otherPeer) && otherLocal == peer && otherPeer == local)
            return fd;
    }
    return -1;
}

} // namespace

bool WaitUntilTakenIn(QAbstractSocket& i_sender, int i_timeoutMs) {
    const int fd = static_cast<int>(i_sender.socketDescriptor());
    if (fd < 0)
        return false;
    const int other = OtherEnd(fd);
    if (other < 0)
        return false;
    return QTest::qWaitFor(
        [&] {
            // Bytes still in Qt's own buffer are unknown to the kernel, whose counters could read
            // zero too early.
            if (i_sender.bytesToWrite() > 0) {
                i_sender.flush();
                return false;
            }
            // The send queue is asked first: once it is empty, everything has been acknowledged
            // and is either unread at the other end or taken in. Asked the other way round, a byte
            // could arrive between the two calls and be missed.
            int unsent = 0;
            int unread = 0;
            if (ioctl(fd, SIOCOUTQ, &unsent) != 0 || ioctl(other, SIOCINQ, &unread) != 0)
                return false;
            return unsent == 0 && unread == 0;
        },
        i_timeoutMs);
}
