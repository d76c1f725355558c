#pragma once

#include <QtGlobal>

// 127.0.0.1, as an IPv4 address travels in messages, and as text.
constexpr quint32 kLoopbackAddress = 0x7F000001u;
constexpr char kLoopbackText[] = "127.0.0.1";

// An IPv4 address and a port, as the server passes possible parents of the distributed network.
struct TCPAddress {
    quint32 m_address = 0;
    qint32 m_port = 0;

    TCPAddress() = default;
    TCPAddress(quint32 i_address, qint32 i_port) : m_address(i_address), m_port(i_port) {}
    bool operator==(const TCPAddress& i_other) const {
        return m_address == i_other.m_address && m_port == i_other.m_port;
    }
};
