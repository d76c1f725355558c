#pragma once

#include <QHostAddress>
#include <QTcpServer>

// Ports for listeners in tests. Test programs run side by side, so none may rely on a fixed or
// randomly drawn port being free.

// A port p with p and p + 1 both free on every address, as the two peer listeners need.
inline quint16 FreePortPair()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTcpServer first;
        if (!first.listen(QHostAddress::Any, 0))
            continue;
        const quint16 port = first.serverPort();
        if (port >= 65535)
            continue;
        QTcpServer second;
        if (second.listen(QHostAddress::Any, static_cast<quint16>(port + 1)))
            return port;
    }
    return 0;
}

// A port nothing listens on: connections to it are refused at once.
inline quint16 ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}
