/*
 * Gives sockets whose reading stopped early another read from a zero-interval timer, so other
 * events get a turn in between. schedule() adds a socket at most once and starts the timer;
 * readScheduled() then reads each waiting socket in order. A close handler left through
 * deferClose() runs after the read that no longer reschedules its socket.
 */
#include "peer/SlicedReads.h"

#include <utility>

SlicedReads::SlicedReads(Read i_read, QObject* ip_parent) : QObject(ip_parent), m_read(std::move(i_read)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SlicedReads::readScheduled);
}

SlicedReads::Entry* SlicedReads::entryOf(const QTcpSocket* ip_socket) {
    for (Entry& entry : m_entries)
        if (entry.socket == ip_socket)
            return &entry;
    return nullptr;
}

bool SlicedReads::isScheduled(const QTcpSocket* ip_socket) const {
    return const_cast<SlicedReads*>(this)->entryOf(ip_socket) != nullptr;
}

void SlicedReads::schedule(QTcpSocket* ip_socket) {
    if (!ip_socket || entryOf(ip_socket))
        return;
    m_entries.push_back(Entry{ip_socket, {}});
    m_timer.start();
}

bool SlicedReads::deferClose(QTcpSocket* ip_socket, std::function<void()> i_onDrained) {
    Entry* entry = entryOf(ip_socket);
    if (!entry)
        return false;
    entry->onDrained = std::move(i_onDrained);
    return true;
}

void SlicedReads::readScheduled() {
    // A read may schedule its socket again, for the turn after this one.
    std::vector<Entry> due;
    due.swap(m_entries);
    // The read callback or a close handler may delete this object, so it is checked after each
    // before any member is touched again.
    const QPointer<SlicedReads> alive(this);
    for (Entry& entry : due) {
        if (!entry.socket)
            continue;
        m_read(entry.socket);
        if (!alive)
            return;
        if (!entry.onDrained)
            continue;
        // The read stopped early again, so the close handler moves to the new entry and waits for
        // a later turn.
        if (Entry* again = entryOf(entry.socket)) {
            again->onDrained = std::move(entry.onDrained);
            continue;
        }
        entry.onDrained();
        if (!alive)
            return;
    }
}
