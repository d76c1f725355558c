#pragma once

#include "server/PortMappingBackend.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>

// Scripted answers of the UPnP and NAT-PMP libraries, and a record of every call made with its
// arguments. Script it before handing it to the worker; read the record once the worker's lines
// have come back.
class FakePortMappingBackend : public PortMappingBackend {
public:
    // Discovery: the devices that answer; none means discovery fails with discoverError.
    QList<Device> devices;
    int discoverError = 0;
    // Description: found when true, giving this gateway.
    bool descriptionFound = true;
    Gateway describedGateway;
    // Results in call order; once used up, 0 (success).
    QList<int> addResults;
    QList<int> deleteResults;
    QList<int> natpmpResults;
    QList<QHostAddress> addresses;

    QStringList calls() const;
    // The thread the first discovery ran on.
    QThread* discoveryThread() const;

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
    void record(const QString& i_call);
    static int next(QList<int>& io_results);

    mutable QMutex m_mutex;
    QStringList m_calls;
    QThread* mp_discoveryThread = nullptr;
};
