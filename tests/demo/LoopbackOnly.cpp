/*
 * Lists the network interfaces, moves the process into a fresh network namespace when it finds any
 * besides lo, and then sets lo's up flag through an ioctl. The list is read again after the move,
 * so success rests on what is really there and not on unshare alone.
 */
#include "LoopbackOnly.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool WriteFile(const char* i_path, const QByteArray& i_text) {
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly) && file.write(i_text) == i_text.size();
}

bool OnlyLoopback() {
    struct if_nameindex* names = ::if_nameindex();
    // No list counts as "more than loopback", so the caller goes on to a new namespace.
    if (!names)
        return false;
    bool only = true;
    for (const struct if_nameindex* name = names; name->if_index != 0 || name->if_name; ++name)
        if (std::strcmp(name->if_name, "lo") != 0)
            only = false;
    ::if_freenameindex(names);
    return only;
}

// Brings loopback up where it is down; true when it is up.
bool LoopbackUp(QString& o_failure) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        o_failure = QString("no socket: %1").arg(std::strerror(errno));
        return false;
    }
    ifreq request = {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    // A new namespace starts with lo down. The flags were read first, so that adding IFF_UP keeps
    // the others.
    if (up && !(request.ifr_flags & IFF_UP)) {
        request.ifr_flags |= IFF_UP;
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    if (!up)
        o_failure = QString("cannot bring loopback up: %1").arg(std::strerror(errno));
    ::close(fd);
    return up;
}

} // namespace

bool KeepToLoopback(QString& o_failure) {
    if (OnlyLoopback())
        return LoopbackUp(o_failure);
    if (::unshare(CLONE_NEWNET) != 0) {
        // Read before the unshare: inside a user namespace with no map yet, both calls give the
        // overflow id.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
            o_failure = QString("cannot make a network namespace: %1").arg(std::strerror(errno));
            return false;
        }
        // Without privileges, the kernel accepts a gid_map only once setgroups is denied.
        WriteFile("/proc/self/setgroups", "deny");
        const QByteArray user = QByteArray::number(uid);
        const QByteArray group = QByteArray::number(gid);
        // Inside id, outside id, count: user 1000 writes "1000 1000 1".
        if (!WriteFile("/proc/self/uid_map", user + ' ' + user + " 1") ||
            !WriteFile("/proc/self/gid_map", group + ' ' + group + " 1")) {
            o_failure = "cannot map the user into the new namespace";
            return false;
        }
    }
    if (!OnlyLoopback()) {
        o_failure = "the new network namespace holds more than loopback";
        return false;
    }
    return LoopbackUp(o_failure);
}
