#pragma once

#include "server/PortMappingBackend.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// The port-mapping worker. It lives on the port-mapping thread and runs one request at a time,
// in the order they were queued; both protocols may wait on the network for seconds. It never
// touches the item store or the log: each slot hands its lines back in one batch.
class ThreadedServices : public QObject {
    Q_OBJECT
public:
    explicit ThreadedServices(std::unique_ptr<PortMappingBackend> ip_backend);
    ~ThreadedServices() override;

public slots:
    void init();
    void addUPnPPortMapping(QString i_address, int i_port);
    void removeUPnPPortMapping(int i_port);
    void addNatPMPPortMapping(int i_port);

signals:
    void logLinesReady(QStringList i_lines);

private:
    QString chooseOwnAddress(QStringList& io_lines);

    std::unique_ptr<PortMappingBackend> mp_backend;
    // Discovery runs once per run, whatever its outcome.
    bool m_upnpInitialized = false;
    PortMappingBackend::Gateway m_gateway;
};
