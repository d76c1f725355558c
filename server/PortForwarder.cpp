/*
 * Hands port-mapping requests from the caller's thread to a ThreadedServices object living on a
 * thread of its own. Each request is posted as a queued call, so requests run one at a time in the
 * order they were made, and log lines travel back the same way to be written on the forwarder's
 * thread.
 */
#include "server/PortForwarder.h"

#include "server/MiniupnpcNatpmpBackend.h"
#include "server/ThreadedServices.h"
#include "store/Log.h"

#include <QHostAddress>
#include <QTcpSocket>

PortForwarder* portForwarder = nullptr;

PortForwarder::PortForwarder() : PortForwarder(std::make_unique<MiniupnpcNatpmpBackend>()) {}

PortForwarder::PortForwarder(std::unique_ptr<PortMappingBackend> ip_backend)
    : mp_services(new ThreadedServices(std::move(ip_backend))) {
    portForwarder = this;
    m_thread.setObjectName("Port Forwarding");
    // Moved before the thread starts, so calls posted from now on run on the worker and wait in
    // its queue until the event loop is up.
    mp_services->moveToThread(&m_thread);
    connect(mp_services, &ThreadedServices::logLinesReady, this, &PortForwarder::logLines,
            Qt::QueuedConnection);
    m_thread.start(QThread::InheritPriority);
}

PortForwarder::~PortForwarder() {
    // exit() takes effect once the running call returns, so the wait lasts as long as that call.
    // Only then can the services object be deleted from this thread.
    m_thread.exit(0);
    m_thread.wait();
    delete mp_services;
    if (portForwarder == this)
        portForwarder = nullptr;
}

bool PortForwarder::stopWorker(unsigned long i_milliseconds) {
    m_thread.quit();
    return m_thread.wait(i_milliseconds);
}

void PortForwarder::initUPnP() {
    // The lambda captures the pointer itself, not this, so the worker never reads the forwarder's
    // members.
    ThreadedServices* services = mp_services;
    QMetaObject::invokeMethod(
        services, [services] { services->init(); }, Qt::QueuedConnection);
}

void PortForwarder::addUPnPPortMapping(QTcpSocket* ip_socket, int i_port) {
    // A null socket gives an empty address.
    const QString address = ip_socket ? ip_socket->localAddress().toString() : QString();
    ThreadedServices* services = mp_services;
    QMetaObject::invokeMethod(
        services, [services, address, i_port] { services->addUPnPPortMapping(address, i_port); },
        Qt::QueuedConnection);
}

void PortForwarder::addNatPMPPortMapping(int i_port) {
    ThreadedServices* services = mp_services;
    QMetaObject::invokeMethod(
        services, [services, i_port] { services->addNatPMPPortMapping(i_port); }, Qt::QueuedConnection);
}

void PortForwarder::removeUPnPPortMapping(int i_port) {
    ThreadedServices* services = mp_services;
    QMetaObject::invokeMethod(
        services, [services, i_port] { services->removeUPnPPortMapping(i_port); }, Qt::QueuedConnection);
}

void PortForwarder::logLines(QStringList i_lines) {
    for (const QString& line : i_lines)
        Log("Port Forwarding", 1, line, Item());
}
