/*
 * Asks the router to forward a port to this machine, over UPnP or NAT-PMP, through the backend it
 * owns. init() has to run before the UPnP slots, because it finds the device and fills m_gateway,
 * which they hand to the backend with each request. The NAT-PMP slot needs none of that and opens
 * and closes its own session. Each slot collects its lines locally and emits them at its end, so
 * the lines of one request stay together.
 */
#include "server/ThreadedServices.h"

#include "server/TCPAddress.h"

#include <QAbstractSocket>
#include <QRegularExpression>
#include <QThread>

namespace {

const int kDiscoveryDelayMs = 2000;
// Over 31 years, which asks for a mapping that in practice does not expire; nothing here renews
// it.
const quint32 kNatpmpLifetimeSeconds = 999999999;
const char kMappingDescription[] = "BrindlexQT";

} // namespace

ThreadedServices::ThreadedServices(std::unique_ptr<PortMappingBackend> ip_backend)
    : mp_backend(std::move(ip_backend)) {}

ThreadedServices::~ThreadedServices() = default;

void ThreadedServices::init() {
    if (m_upnpInitialized)
        return;
    QStringList lines;
    lines << "Initializing UPnP";
    m_gateway = PortMappingBackend::Gateway();

    QList<PortMappingBackend::Device> devices;
    int error = 0;
    // An empty list counts as a failure too, which keeps devices.first() below valid.
    if (!mp_backend->discover(kDiscoveryDelayMs, devices, error) || devices.isEmpty()) {
        lines << QString("No device list found during discovery. miniupnp error code: %1").arg(error);
    } else {
        lines << "Device list found";
        // Points into devices, so the list must not change until describe() has used it. The first
        // device whose type names an InternetGatewayDevice wins; the ones before it are logged as
        // skipped.
        const PortMappingBackend::Device* chosen = nullptr;
        for (const PortMappingBackend::Device& device : devices) {
            if (device.st.contains("InternetGatewayDevice")) {
                chosen = &device;
                lines << QString("%1, InternetGatewayDevice, found").arg(QString::fromUtf8(device.descUrl));
                break;
            }
            lines << QString("%1, %2 skipping")
                         .arg(QString::fromUtf8(device.descUrl), QString::fromUtf8(device.st));
        }
        if (!chosen) {
            chosen = &devices.first();
            lines << QString("Defaulting to first device found, %1").arg(QString::fromUtf8(chosen->st));
        }
        // Fills m_gateway, whose control URL the own-address choice and the removal rely on later.
        if (mp_backend->describe(chosen->descUrl, m_gateway))
            lines << "Device XML found.";
        else
            lines << "Device XML not found.";
    }

    // Not repeated while the client runs, also after a failure.
    m_upnpInitialized = true;
    emit logLinesReady(lines);
}

QString ThreadedServices::chooseOwnAddress(QStringList& io_lines) {
    io_lines << "Own address is reported as 127.0.0.1, checking all addresses.";
    // Captures the first three of an address's four numbers. An own address ending in 5 thus
    // matches a control URL whose host ends in 1 when the other three numbers agree, as they do
    // within a typical home network.
    static const QRegularExpression network(R"(\d+\.\d+\.\d+)");
    const QString controlUrl = QString::fromUtf8(m_gateway.controlUrl);
    const QList<QHostAddress> addresses = mp_backend->interfaceAddresses();
    // Stays the answer when the machine has no other IPv4 address.
    QString choice = kLoopbackText;
    // From the last to the first: without a match the first IPv4 address of the machine's order wins.
    for (int index = addresses.size() - 1; index >= 0; --index) {
        const QHostAddress& address = addresses.at(index);
        const QString text = address.toString();
        if (text == kLoopbackText || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // Set before the match is tested, so each usable address replaces the one before it until
        // a match ends the loop.
        choice = text;
        const QRegularExpressionMatch match = network.match(text);
        if (match.hasMatch() && controlUrl.contains(match.captured(0)))
            break;
    }
    return choice;
}

void ThreadedServices::addUPnPPortMapping(QString i_address, int i_port) {
    QStringList lines;
    QString address = i_address;
    // The router needs an address it can reach, and loopback means this machine only to itself.
    // Any other address from the caller is used unchanged.
    if (address == kLoopbackText)
        address = chooseOwnAddress(lines);
    lines << QString("Found own address to be %1").arg(address);

    const QByteArray port = QByteArray::number(i_port);
    const QByteArray addressBytes = address.toUtf8();
    const int result = mp_backend->addPortMapping(m_gateway, port, addressBytes, kMappingDescription);
    if (result == 0) {
        lines << QString("Port %1 successfully mapped.").arg(i_port);
    } else if (result == 718) {
        // Result 718 is handled as a port that is taken: the old mapping is removed and the same
        // request is sent once more, with no further retry.
        lines << "Port already mapped, attempting to remove existing mapping before retrying.";
        // The removal hands back its own lines first.
        removeUPnPPortMapping(i_port);
        const int second = mp_backend->addPortMapping(m_gateway, port, addressBytes, kMappingDescription);
        if (second == 0)
            lines << "Second mapping attempt successful.";
        else if (second != 718)
            lines << QString("Second mapping attempt failed, miniupnp error: %1").arg(second);
    } else {
        lines << QString("Port %1 mapping failure, miniupnp error: %2").arg(i_port).arg(result);
    }
    emit logLinesReady(lines);
}

void ThreadedServices::removeUPnPPortMapping(int i_port) {
    QStringList lines;
    lines << QString("Removing mapping for port %1").arg(i_port);
    // Also true after init() has run without finding a device, since m_gateway then stays as it
    // was reset.
    if (m_gateway.controlUrl.isEmpty()) {
        lines << "UPnP appears to not have been initialized, aborting.";
    } else {
        const int result = mp_backend->deletePortMapping(m_gateway, QByteArray::number(i_port));
        if (result == 0)
            lines << "Port mapping successfully removed.";
        else
            lines << QString("Port mapping removal failed, miniupnp error: %1").arg(result);
    }
    emit logLinesReady(lines);
}

void ThreadedServices::addNatPMPPortMapping(int i_port) {
    mp_backend->natpmpOpen();
    mp_backend->natpmpRequestTcpMapping(i_port, kNatpmpLifetimeSeconds);
    int result = PortMappingBackend::kNatpmpTryAgain;
    // The library's own retry schedule bounds this loop.
    do {
        // The wait comes before each read, so an answer that arrives after 250 ms is picked up on
        // the third pass, at about 300 ms. Requests queued on this thread wait meanwhile.
        QThread::msleep(100);
        result = mp_backend->natpmpReadResponse();
    } while (result == PortMappingBackend::kNatpmpTryAgain);
    // Reached after success and failure alike, so each open is paired with a close.
    mp_backend->natpmpClose();

    QStringList lines;
    if (result == 0)
        lines << QString("Successfully added NAT-PMP mapping for port %1").arg(i_port);
    else
        lines << QString("Attempted adding NAT-PMP mapping for port %1, failed with code %2")
                     .arg(i_port)
                     .arg(result);
    emit logLinesReady(lines);
}
