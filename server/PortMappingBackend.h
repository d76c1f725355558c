#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>

// The calls the port-mapping worker makes into the UPnP and NAT-PMP libraries and into the
// machine's interface list. Used on the port-mapping thread only; tests put a scripted one in
// place of the real one.
class PortMappingBackend {
public:
    // One answer to the SSDP search.
    struct Device {
        QByteArray descUrl;
        QByteArray st;
    };
    // What a mapping needs of the chosen gateway: its control URL and the service type of its
    // first WAN connection service. An empty control URL means UPnP is not set up.
    struct Gateway {
        QByteArray controlUrl;
        QByteArray serviceType;
    };

    virtual ~PortMappingBackend() = default;

    // Searches the network for devices, waiting up to i_delayMs. False, with the library's error
    // code, when no device answered.
    virtual bool discover(int i_delayMs, QList<Device>& o_devices, int& o_error) = 0;
    // Fetches and parses the device description. False when it cannot be fetched.
    virtual bool describe(const QByteArray& i_descUrl, Gateway& o_gateway) = 0;
    // 0 on success, else the UPnP or library error code.
    virtual int addPortMapping(const Gateway& i_gateway, const QByteArray& i_port,
                               const QByteArray& i_address, const QByteArray& i_description) = 0;
    virtual int deletePortMapping(const Gateway& i_gateway, const QByteArray& i_port) = 0;

    // NAT-PMP keeps no state between requests: open, request, read until done, close.
    virtual void natpmpOpen() = 0;
    virtual void natpmpRequestTcpMapping(int i_port, quint32 i_lifetimeSeconds) = 0;
    // 0 on success, kNatpmpTryAgain while the answer is pending, else the failure code.
    virtual int natpmpReadResponse() = 0;
    virtual void natpmpClose() = 0;

    virtual QList<QHostAddress> interfaceAddresses() = 0;

    static constexpr int kNatpmpTryAgain = -100;
};
