// Port mapping against a real gateway: Debian's miniupnpd in a network namespace of its own, the
// client in a second one, joined by a veth pair. Everything lives in namespaces the test makes and
// removes; no address outside them is ever used.
#include "support/LogCapture.h"

#include "server/PortForwarder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// The test starts its own executable with this argument inside the client namespace. main looks
// for it before Qt Test parses the arguments.
const char kClientMode[] = "--gateway-client";
const char kGatewayLan[] = "192.168.213.1";
const char kClientLan[] = "192.168.213.2";
// Private, so the gateway refuses every mapping.
const char kGatewayWan[] = "10.213.8.1";
// Written to the gateway's configuration and expected again in the description URL that discovery
// returns.
const int kHttpPort = 5000;
const int kPlainPort = 2234;
const int kObfuscatedPort = 2235;
// Marks the log lines on the client's standard output, so the parent can tell them from anything
// else printed there.
const char kLinePrefix[] = "line ";

// This text occurs in the success line and in the failure line alike, so the client recognises the
// end of a request whatever its outcome.
QString natpmpLine(int i_port) {
    return QString("NAT-PMP mapping for port %1").arg(i_port);
}

// Inside the client namespace: ask the gateway for both ports over both protocols, as a login
// does, print the forwarder's log lines and end.
int runClient(int argc, char** argv) {
    // The return value becomes the exit code: 0 when the last request was answered, 2 when time
    // ran out, 3 when the sockets could not be set up.
    QCoreApplication app(argc, argv);
    LogCapture capture;
    // One socket seen from loopback, so the own address is looked up, and one on the LAN address.
    QTcpServer loopbackListener;
    QTcpServer lanListener;
    if (!loopbackListener.listen(QHostAddress::LocalHost) || !lanListener.listen(QHostAddress(kClientLan))) {
        std::fprintf(stderr, "cannot listen in the client namespace\n");
        return 3;
    }
    QTcpSocket loopbackSocket;
    QTcpSocket lanSocket;
    // A connection to one of the machine's own addresses gets that same address as its local end,
    // which is how each socket comes to report the address wanted here.
    loopbackSocket.connectToHost(QHostAddress::LocalHost, loopbackListener.serverPort());
    lanSocket.connectToHost(QHostAddress(kClientLan), lanListener.serverPort());
    if (!loopbackSocket.waitForConnected(5000) || !lanSocket.waitForConnected(5000)) {
        std::fprintf(stderr, "cannot connect in the client namespace\n");
        return 3;
    }

    PortForwarder forwarder;
    forwarder.initUPnP();
    // The repeated init must leave no trace: the parent expects the discovery lines once.
    forwarder.initUPnP();
    forwarder.addUPnPPortMapping(&loopbackSocket, kPlainPort);
    forwarder.addUPnPPortMapping(&lanSocket, kObfuscatedPort);
    forwarder.addNatPMPPortMapping(kPlainPort);
    forwarder.addNatPMPPortMapping(kObfuscatedPort);

    // The last NAT-PMP request ends the run; the library's retry schedule bounds it.
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    // The limit is shorter than the 240 seconds the parent waits, so a stuck client still prints
    // what it has and returns 2 before it would be killed.
    while (!done && clock.elapsed() < 200000) {
        // app.exec() is never called, so events queued for this thread are handled only here.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        const QStringList texts = capture.texts("Port Forwarding");
        done = !texts.isEmpty() && texts.last().contains(natpmpLine(kObfuscatedPort));
    }
    // Printed after a timeout as well. An entry looks like "line Port Forwarding|1|Initializing
    // UPnP".
    for (const LogCapture::Entry& entry : capture.entries())
        std::printf("%s%s|%d|%s\n", kLinePrefix, qPrintable(entry.category), entry.level,
                    qPrintable(entry.text));
    // Standard output is a pipe here and therefore buffered; the lines leave before the forwarder
    // is destroyed on return.
    std::fflush(stdout);
    return done ? 0 : 2;
}

} // namespace

// initTestCase finds the programs and skips where namespaces cannot be made. The test then builds
// the network, starts the gateway and runs the client, in that order, and cleanupTestCase takes
// down whatever exists by then.
class TestPortMappingGateway : public QObject {
    Q_OBJECT
private:
    QString m_ip;
    QString m_gatewayNs;
    QString m_clientNs;
    // Holds only namespaces that were really created, so cleanup deletes exactly those.
    QStringList m_namespaces;
    QProcess* mp_gateway = nullptr;
    std::unique_ptr<QTemporaryDir> mp_dir;
    // The text of the latest failure, which the skip and failure messages quote.
    QString m_failure;

    // Runs `ip` with the arguments; false (with its output kept) when it fails.
    bool ip(const QStringList& i_arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(m_ip, i_arguments);
        // waitForFinished also returns false when the program could not be started, so that case
        // counts as a failure too.
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            m_failure =
                QString("ip %1: %2").arg(i_arguments.join(' '), QString::fromLocal8Bit(process.readAll()));
            return false;
        }
        return true;
    }

    // The process ID keeps parallel runs apart. Four letters and up to seven digits stay below
    // Linux's limit of 15 characters for an interface name.
    static QString lanName() { return "brxg" + QString::number(QCoreApplication::applicationPid()); }
    static QString wanName() { return "brxw" + QString::number(QCoreApplication::applicationPid()); }

    bool makeNetwork() {
        const QString id = QString::number(QCoreApplication::applicationPid());
        m_gatewayNs = "brx-gw-" + id;
        m_clientNs = "brx-cl-" + id;
        if (!ip({"netns", "add", m_gatewayNs}))
            return false;
        // Noted at once, so that the first namespace is removed even if creating the second one
        // fails.
        m_namespaces << m_gatewayNs;
        if (!ip({"netns", "add", m_clientNs}))
            return false;
        m_namespaces << m_clientNs;
        const QString lan = lanName();
        const QString client = "brxc" + id;
        const QString wan = wanName();
        const QString wanPeer = "brxv" + id;
        // The chain stops at the first failing command, whose output is then in m_failure. The
        // order matters: an interface loses its addresses when it changes namespace, so it is
        // moved first, and the default route needs the client's link up to reach the gateway.
        return ip({"link", "add", lan, "type", "veth", "peer", "name", client}) &&
               ip({"link", "set", lan, "netns", m_gatewayNs}) &&
               ip({"link", "set", client, "netns", m_clientNs}) &&
               // The WAN side is a veth pair that stays inside the gateway namespace.
               ip({"-n", m_gatewayNs, "link", "add", wan, "type", "veth", "peer", "name", wanPeer}) &&
               ip({"-n", m_gatewayNs, "link", "set", "lo", "up"}) &&
               ip({"-n", m_clientNs, "link", "set", "lo", "up"}) &&
               ip({"-n", m_gatewayNs, "addr", "add", QString(kGatewayLan) + "/24", "dev", lan}) &&
               ip({"-n", m_gatewayNs, "addr", "add", QString(kGatewayWan) + "/24", "dev", wan}) &&
               ip({"-n", m_clientNs, "addr", "add", QString(kClientLan) + "/24", "dev", client}) &&
               ip({"-n", m_gatewayNs, "link", "set", lan, "up"}) &&
               ip({"-n", m_gatewayNs, "link", "set", wan, "up"}) &&
               ip({"-n", m_gatewayNs, "link", "set", wanPeer, "up"}) &&
               ip({"-n", m_clientNs, "link", "set", client, "up"}) &&
               // NAT-PMP asks the default gateway.
               ip({"-n", m_clientNs, "route", "add", "default", "via", kGatewayLan});
    }

    bool startGateway(const QString& i_wan, const QString& i_lan) {
        const QString miniupnpd = findProgram("miniupnpd");
        const QString config = mp_dir->filePath("miniupnpd.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            m_failure = "cannot write " + config;
            return false;
        }
        // The first arg fills %1 and %2 with the interfaces, the next ones %3 with the port and %4
        // with the lease path. The allow rule covers the client's network and both tested ports,
        // so it is not these rules that refuse the mappings.
        file.write(QString("ext_ifname=%1\n"
                           "listening_ip=%2\n"
                           "http_port=%3\n"
                           "enable_upnp=yes\n"
                           "enable_natpmp=yes\n"
                           "secure_mode=yes\n"
                           "system_uptime=no\n"
                           "lease_file=%4\n"
                           "uuid=3c1e5b0e-6f0a-4a53-9d5e-2a2f4b1c7d10\n"
                           "allow 1024-65535 192.168.213.0/24 1024-65535\n"
                           "deny 0-65535 0.0.0.0/0 0-65535\n")
                       .arg(i_wan, i_lan)
                       .arg(kHttpPort)
                       .arg(mp_dir->filePath("leases"))
                       .toUtf8());
        // Closing writes the buffered text out before the gateway reads the file.
        file.close();

        mp_gateway = new QProcess(this);
        mp_gateway->setProcessChannelMode(QProcess::MergedChannels);
        // With -d the gateway stays in the foreground and prints its messages, so this QProcess
        // can read them and stop it later.
        mp_gateway->start(m_ip, {"netns", "exec", m_gatewayNs, miniupnpd, "-d", "-f", config, "-P",
                                 mp_dir->filePath("miniupnpd.pid")});
        if (!mp_gateway->waitForStarted(10000)) {
            m_failure = "miniupnpd did not start";
            return false;
        }
        // Ready once it listens for NAT-PMP, the last thing it opens.
        QByteArray output;
        QElapsedTimer clock;
        clock.start();
        // Ends on the ready message, after 15 seconds, or as soon as the gateway exits. Output is
        // accumulated because the message may arrive in pieces.
        while (!output.contains("Listening for NAT-PMP") && clock.elapsed() < 15000 &&
               mp_gateway->state() == QProcess::Running) {
            mp_gateway->waitForReadyRead(200);
            output += mp_gateway->readAll();
        }
        m_gatewayOutput += output;
        if (!output.contains("Listening for NAT-PMP")) {
            m_failure = "miniupnpd not ready: " + QString::fromLocal8Bit(output);
            return false;
        }
        return true;
    }

    static QString findProgram(const QString& i_name) {
        QString path = QStandardPaths::findExecutable(i_name);
        // The sbin directories are often not in PATH, so they are searched second. The result is
        // empty when both searches fail.
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(i_name, {"/usr/sbin", "/sbin", "/usr/local/sbin"});
        return path;
    }

    QByteArray m_gatewayOutput;

private slots:
    // A skip here skips the test as well. cleanupTestCase still runs, but finds no gateway and no
    // namespaces.
    void initTestCase() {
        if (geteuid() != 0)
            QSKIP("needs root to make network namespaces");
        m_ip = findProgram("ip");
        if (m_ip.isEmpty())
            QSKIP("needs the ip program (iproute2) to make network namespaces");
        if (findProgram("miniupnpd").isEmpty())
            QSKIP("needs Debian's miniupnpd as the gateway");
        mp_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(mp_dir->isValid());
        const QString probe = QString("brx-probe-%1").arg(QCoreApplication::applicationPid());
        // Even root may be refused, for example in a container, so a throwaway namespace is made
        // to find out.
        if (!ip({"netns", "add", probe}))
            QSKIP(qPrintable("cannot make network namespaces here: " + m_failure));
        ip({"netns", "del", probe});
    }

    void cleanupTestCase() {
        if (mp_gateway) {
            if (mp_gateway->state() != QProcess::NotRunning) {
                // Asks the gateway to end and kills it after five seconds. This comes before the
                // namespaces are deleted, since a namespace lives on while a process is in it.
                mp_gateway->terminate();
                if (!mp_gateway->waitForFinished(5000)) {
                    mp_gateway->kill();
                    mp_gateway->waitForFinished(5000);
                }
            }
            delete mp_gateway;
            mp_gateway = nullptr;
        }
        for (const QString& name : m_namespaces)
            ip({"netns", "del", name});
        m_namespaces.clear();
    }

    void mapsThroughRealGateway() {
        // An environment that cannot provide the network leads to a skip; a gateway that does not
        // start in it is a failure.
        if (!makeNetwork())
            QSKIP(qPrintable("cannot build the test network here: " + m_failure));
        QVERIFY2(startGateway(wanName(), lanName()), qPrintable(m_failure));

        QProcess client;
        client.start(m_ip,
                     {"netns", "exec", m_clientNs, QCoreApplication::applicationFilePath(), kClientMode});
        QVERIFY(client.waitForStarted(10000));
        if (!client.waitForFinished(240000)) {
            client.kill();
            client.waitForFinished(5000);
            QFAIL("the client hung");
        }
        const QByteArray errors = client.readAllStandardError();
        // Checked before the exit code, which means something only after a normal exit.
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QVERIFY2(client.exitCode() == 0, errors.constData());

        QStringList lines;
        for (const QByteArray& line : client.readAllStandardOutput().split('\n'))
            if (line.startsWith(kLinePrefix))
                lines << QString::fromUtf8(line.mid(int(std::strlen(kLinePrefix))));
        const QString desc = QString("http://%1:%2/rootDesc.xml").arg(kGatewayLan).arg(kHttpPort);
        const QString prefix = "Port Forwarding|1|";
        const QStringList expected{
            prefix + "Initializing UPnP",
            prefix + "Device list found",
            prefix + desc + ", InternetGatewayDevice, found",
            prefix + "Device XML found.",
            prefix + "Own address is reported as 127.0.0.1, checking all addresses.",
            prefix + "Found own address to be " + kClientLan,
            prefix + QString("Port %1 mapping failure, miniupnp error: 501").arg(kPlainPort),
            prefix + "Found own address to be " + kClientLan,
            prefix + QString("Port %1 mapping failure, miniupnp error: 501").arg(kObfuscatedPort),
            prefix +
                QString("Attempted adding NAT-PMP mapping for port %1, failed with code -52").arg(kPlainPort),
            prefix + QString("Attempted adding NAT-PMP mapping for port %1, failed with code -52")
                         .arg(kObfuscatedPort)};
        // Collects what the gateway printed since it became ready, to be shown if the lines
        // differ.
        m_gatewayOutput += mp_gateway->readAll();
        if (lines != expected)
            qInfo().noquote() << "gateway said:\n" << QString::fromLocal8Bit(m_gatewayOutput);
        QCOMPARE(lines, expected);
        // The refusals must come from a gateway that is still running, not from one that died on
        // the way.
        QCOMPARE(mp_gateway->state(), QProcess::Running);
    }
};

int main(int argc, char** argv) {
    // Decided before an application object exists, because runClient creates its own and a process
    // may have only one.
    if (argc > 1 && std::strcmp(argv[1], kClientMode) == 0)
        return runClient(argc, argv);
    QCoreApplication app(argc, argv);
    TestPortMappingGateway test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PortMappingGateway.moc"
