/*
 * Implements the worker's port-mapping calls on top of two C libraries, holding NAT-PMP state
 * between calls while the UPnP calls work from their arguments alone.
 */
#pragma once

#include "server/PortMappingBackend.h"

#include <memory>

// Port mapping through the real miniupnpc and libnatpmp.
class MiniupnpcNatpmpBackend : public PortMappingBackend {
public:
    MiniupnpcNatpmpBackend();
    ~MiniupnpcNatpmpBackend() override;

    bool discover(int i_delayMs, QList<Device>& o_devices, int& o_error) override;
    bool describe(const QByteArray& i_descUrl, Gateway& o_gateway) override;
    int addPortMapping(const Gateway& i_gateway, const QByteArray& i_port, const QByteArray& i_address,
                       const QByteArray& i_description) override;
    int deletePortMapping(const Gateway& i_gateway, const QByteArray& i_port) override;

    void natpmpOpen() override;
    void natpmpRequestTcpMapping(int i_port, quint32 i_lifetimeSeconds) override;
    int natpmpReadResponse() override;
    void natpmpClose() override;

    QList<QHostAddress> interfaceAddresses() override;

private:
    // Defined in the .cpp, which keeps natpmp.h out of this header; the destructor must be defined
    // there too, where the type is complete.
    struct NatpmpState;
    std::unique_ptr<NatpmpState> mp_natpmp;
};
