#pragma once

#include "server/PortMappingBackend.h"

#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>

class QTcpSocket;
class ThreadedServices;

// Asks the router to forward the listening ports, through UPnP and NAT-PMP. Every call returns at
// once: the work runs on the port-mapping thread and its log lines come back queued. Lives until
// the process ends; mappings are never removed.
class PortForwarder : public QObject {
    Q_OBJECT
public:
    // Maps through the real miniupnpc and libnatpmp.
    PortForwarder();
    explicit PortForwarder(std::unique_ptr<PortMappingBackend> ip_backend);
    ~PortForwarder() override;

    void initUPnP();
    // The socket's local address is read here, so the worker never touches a socket.
    void addUPnPPortMapping(QTcpSocket* ip_socket, int i_port);
    void addNatPMPPortMapping(int i_port);
    void removeUPnPPortMapping(int i_port);
    // Asks the port-mapping thread to end and waits at most i_milliseconds; false if it is still
    // busy. The mappings stay.
    bool stopWorker(unsigned long i_milliseconds);

public slots:
    void logLines(QStringList i_lines);

private:
    QThread m_thread;
    ThreadedServices* mp_services = nullptr;
};

extern PortForwarder* portForwarder;
