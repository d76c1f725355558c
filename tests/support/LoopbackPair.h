#pragma once

#include "support/TestTimeouts.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// Both ends of one TCP connection on 127.0.0.1: the test keeps the far end, and the near end
// (without a parent) goes to the code under test, which then owns it.
class LoopbackPair {
public:
    bool open() {
        if (!m_listener.listen(QHostAddress::LocalHost))
            return false;
        far.connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        if (!far.waitForConnected(kResultTimeoutMs) || !m_listener.waitForNewConnection(kResultTimeoutMs))
            return false;
        near = m_listener.nextPendingConnection();
        if (!near)
            return false;
        near->setParent(nullptr);
        return true;
    }

    QTcpSocket far;
    QTcpSocket* near = nullptr;

private:
    QTcpServer m_listener;
};
