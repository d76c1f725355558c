#pragma once

// What the peer tests share: the schema as the application sets it up and the logged-in messenger
// of tests/support (Env), with the names the peer tests use for it.

#include "server/ServerFixture.h"
#include "support/LoggedInMessenger.h"

#include <QSignalSpy>
#include <QTcpServer>

namespace PeerFixture {

constexpr quint32 kLoopback = LoggedInMessenger::kLoopback;

using ServerFixture::PrepareStore;

inline QTcpSocket* MessengerEnd(const TestPeer& i_peer) {
    return LoggedInMessenger::MessengerEnd(i_peer);
}

using Env = LoggedInMessenger;

} // namespace PeerFixture
