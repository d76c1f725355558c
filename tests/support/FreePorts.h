#pragma once

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

// Ports for listeners that tests start later. Test programs run side by side, so none may rely on
// a fixed or randomly drawn port being free; and a port from the system's ephemeral range could be
// taken by any outgoing connection before the listener binds it, so these come from below it.

inline bool PortIsFree(quint16 i_port) {
    QTcpServer probe;
    return probe.listen(QHostAddress::Any, i_port);
}

// A port p with p and p + 1 both free on every address, as the two peer listeners need.
inline quint16 FreePortPair() {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const quint16 port = static_cast<quint16>(QRandomGenerator::global()->bounded(20000, 32000));
        if (PortIsFree(port) && PortIsFree(static_cast<quint16>(port + 1)))
            return port;
    }
    return 0;
}

// A single free port, for a listener started later.
inline quint16 FreePort() {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const quint16 port = static_cast<quint16>(QRandomGenerator::global()->bounded(20000, 32000));
        if (PortIsFree(port))
            return port;
    }
    return 0;
}

// A port nothing listens on: connections to it are refused at once.
inline quint16 ClosedPort() {
    return FreePort();
}
