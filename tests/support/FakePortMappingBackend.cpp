/*
 * Answers port mapping calls from scripted fields and logs them as lines of text. A logged call
 * first goes through record(), which takes and releases the mutex by itself; the add, delete and
 * NAT-PMP read results are then drawn under a second lock. interfaceAddresses() leaves no line in
 * the log.
 */
#include "support/FakePortMappingBackend.h"

#include <QMutexLocker>

QStringList FakePortMappingBackend::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QThread* FakePortMappingBackend::discoveryThread() const {
    QMutexLocker lock(&m_mutex);
    return mp_discoveryThread;
}

void FakePortMappingBackend::record(const QString& i_call) {
    QMutexLocker lock(&m_mutex);
    m_calls << i_call;
}

// The caller must hold m_mutex, because this removes the head of a shared list. Scripted with 5,
// 0, 7, successive calls return 5, 0, 7 and then 0 from there on.
int FakePortMappingBackend::next(QList<int>& io_results) {
    return io_results.isEmpty() ? 0 : io_results.takeFirst();
}

bool FakePortMappingBackend::discover(int i_delayMs, QList<Device>& o_devices, int& o_error) {
    record(QString("discover %1").arg(i_delayMs));
    {
        // Locked only after record() has returned: the mutex is not recursive, so calling record()
        // while holding it would deadlock.
        QMutexLocker lock(&m_mutex);
        if (!mp_discoveryThread)
            mp_discoveryThread = QThread::currentThread();
    }
    o_devices = devices;
    // With a device scripted, the error is 0 whatever discoverError holds.
    o_error = devices.isEmpty() ? discoverError : 0;
    return !devices.isEmpty();
}

bool FakePortMappingBackend::describe(const QByteArray& i_descUrl, Gateway& o_gateway) {
    record("describe " + QString::fromUtf8(i_descUrl));
    // When nothing is found, o_gateway keeps what the caller put in it.
    if (descriptionFound)
        o_gateway = describedGateway;
    return descriptionFound;
}

int FakePortMappingBackend::addPortMapping(const Gateway& i_gateway, const QByteArray& i_port,
                                           const QByteArray& i_address, const QByteArray& i_description) {
    record(QString("add [%1] [%2] %3 %4 %5")
               .arg(QString::fromUtf8(i_gateway.controlUrl), QString::fromUtf8(i_gateway.serviceType),
                    QString::fromUtf8(i_port), QString::fromUtf8(i_address),
                    QString::fromUtf8(i_description)));
    QMutexLocker lock(&m_mutex);
    return next(addResults);
}

int FakePortMappingBackend::deletePortMapping(const Gateway& i_gateway, const QByteArray& i_port) {
    record(QString("delete [%1] [%2] %3")
               .arg(QString::fromUtf8(i_gateway.controlUrl), QString::fromUtf8(i_gateway.serviceType),
                    QString::fromUtf8(i_port)));
    QMutexLocker lock(&m_mutex);
    return next(deleteResults);
}

void FakePortMappingBackend::natpmpOpen() {
    record("natpmp open");
}

void FakePortMappingBackend::natpmpRequestTcpMapping(int i_port, quint32 i_lifetimeSeconds) {
    record(QString("natpmp request %1 %2").arg(i_port).arg(i_lifetimeSeconds));
}

int FakePortMappingBackend::natpmpReadResponse() {
    record("natpmp read");
    QMutexLocker lock(&m_mutex);
    return next(natpmpResults);
}

void FakePortMappingBackend::natpmpClose() {
    record("natpmp close");
}

QList<QHostAddress> FakePortMappingBackend::interfaceAddresses() {
    QMutexLocker lock(&m_mutex);
    return addresses;
}
