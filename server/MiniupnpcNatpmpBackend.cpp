/*
 * Turns the port-mapping worker's requests into miniupnpc and libnatpmp calls and copies UPnP
 * results into Qt types, so no library memory leaves a method. The UPnP path keeps nothing between
 * calls: discovery yields description URLs, describing one fills a Gateway, and the mapping calls
 * take that Gateway. The NAT-PMP path works on one stored session, which must be opened before a
 * request is sent or a response read.
 */
#include "server/MiniupnpcNatpmpBackend.h"

#include <QNetworkInterface>

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/miniwget.h>
#include <miniupnpc/upnpcommands.h>
#include <natpmp.h>

#include <cstdlib>
#include <cstring>

// The open flag records whether the session still has to be closed, which makes a repeated close
// harmless.
struct MiniupnpcNatpmpBackend::NatpmpState {
    natpmp_t natpmp;
    natpmpresp_t response;
    bool open = false;
};

MiniupnpcNatpmpBackend::MiniupnpcNatpmpBackend() : mp_natpmp(std::make_unique<NatpmpState>()) {
    std::memset(&mp_natpmp->natpmp, 0, sizeof mp_natpmp->natpmp);
    std::memset(&mp_natpmp->response, 0, sizeof mp_natpmp->response);
}

MiniupnpcNatpmpBackend::~MiniupnpcNatpmpBackend() {
    natpmpClose();
}

bool MiniupnpcNatpmpBackend::discover(int i_delayMs, QList<Device>& o_devices, int& o_error) {
    o_devices.clear();
    o_error = 0;
    // UPNP_LOCAL_PORT_ANY leaves the source port to the system, the 0 after it selects IPv4, and 2
    // is the TTL of the multicast search.
    UPNPDev* list = upnpDiscover(i_delayMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &o_error);
    if (!list)
        return false;
    // The strings belong to the list, so they are copied before it is freed; a null one becomes an
    // empty array.
    for (UPNPDev* device = list; device; device = device->pNext)
        o_devices.append(
            {QByteArray(device->descURL ? device->descURL : ""), QByteArray(device->st ? device->st : "")});
    freeUPNPDevlist(list);
    return true;
}

bool MiniupnpcNatpmpBackend::describe(const QByteArray& i_descUrl, Gateway& o_gateway) {
    int size = 0;
    int status = 0;
    // The downloaded buffer is ours to free; parserootdesc() copies what it keeps into data, so
    // the buffer can go right after parsing.
    char* xml = static_cast<char*>(miniwget(i_descUrl.constData(), &size, 0, &status));
    if (!xml)
        return false;
    IGDdatas data;
    std::memset(&data, 0, sizeof data);
    parserootdesc(xml, size, &data);
    std::free(xml);

    UPNPUrls urls;
    std::memset(&urls, 0, sizeof urls);
    // Builds the absolute control URL in memory the library allocates, hence the copy before
    // FreeUPNPUrls().
    GetUPNPUrls(&urls, &data, i_descUrl.constData(), 0);
    o_gateway.controlUrl = QByteArray(urls.controlURL ? urls.controlURL : "");
    o_gateway.serviceType = QByteArray(data.first.servicetype);
    FreeUPNPUrls(&urls);
    return true;
}

int MiniupnpcNatpmpBackend::addPortMapping(const Gateway& i_gateway, const QByteArray& i_port,
                                           const QByteArray& i_address, const QByteArray& i_description) {
    // An unset gateway reaches the library as an empty URL, which it answers with its own error code.
    return UPNP_AddPortMapping(i_gateway.controlUrl.constData(), i_gateway.serviceType.constData(),
                               i_port.constData(), i_port.constData(), i_address.constData(),
                               i_description.constData(), "TCP", nullptr, nullptr);
}

int MiniupnpcNatpmpBackend::deletePortMapping(const Gateway& i_gateway, const QByteArray& i_port) {
    return UPNP_DeletePortMapping(i_gateway.controlUrl.constData(), i_gateway.serviceType.constData(),
                                  i_port.constData(), "TCP", nullptr);
}

void MiniupnpcNatpmpBackend::natpmpOpen() {
    // Reopening without this would leak the previous session's socket.
    natpmpClose();
    std::memset(&mp_natpmp->natpmp, 0, sizeof mp_natpmp->natpmp);
    initnatpmp(&mp_natpmp->natpmp, 0, 0);
    mp_natpmp->open = true;
}

void MiniupnpcNatpmpBackend::natpmpRequestTcpMapping(int i_port, quint32 i_lifetimeSeconds) {
    const uint16_t port = static_cast<uint16_t>(i_port);
    sendnewportmappingrequest(&mp_natpmp->natpmp, NATPMP_PROTOCOL_TCP, port, port, i_lifetimeSeconds);
}

int MiniupnpcNatpmpBackend::natpmpReadResponse() {
    // The library's code is passed on unchanged, so the caller repeats the call while it gets
    // kNatpmpTryAgain.
    return readnatpmpresponseorretry(&mp_natpmp->natpmp, &mp_natpmp->response);
}

void MiniupnpcNatpmpBackend::natpmpClose() {
    if (!mp_natpmp->open)
        return;
    closenatpmp(&mp_natpmp->natpmp);
    mp_natpmp->open = false;
}

QList<QHostAddress> MiniupnpcNatpmpBackend::interfaceAddresses() {
    return QNetworkInterface::allAddresses();
}
