/*
 * Checks how port mapping requests turn into log lines and backend calls, with a scripted fake
 * standing in for the gateway. The table-driven tests call ThreadedServices directly and compare
 * the batches it emits through logLinesReady. A further test goes through PortForwarder, which
 * queues the same work on a thread of its own and logs each line, and the last one runs
 * PortForwarder without a fake and without discovery. The fake's scripted results are used up in
 * order, so the sequence of actions decides which answer each one gets. Ownership of the fake
 * passes to the worker, so it has to be scripted before it is moved.
 */
#include "support/FakePortMappingBackend.h"
#include "support/LogCapture.h"

#include "server/PortForwarder.h"
#include "server/ThreadedServices.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// The description URL comes back in the log and in the fake's "describe" call; the control URL and
// service type come back in its "add" and "delete" calls.
const char kGatewayDesc[] = "http://192.168.1.1:5000/rootDesc.xml";
const char kControlUrl[] = "http://192.168.1.1:5000/ctl/IPConn";
const char kServiceType[] = "urn:schemas-upnp-org:service:WANIPConnection:1";
// The log shortens this type to "InternetGatewayDevice", while types that are skipped are logged
// in full.
const char kIgd[] = "urn:schemas-upnp-org:device:InternetGatewayDevice:1";

// One worker batch: its lines, one per text line.
QString batch(const QStringList& i_lines) {
    // With a batch as a single string, a line that slips into the neighbouring batch fails the
    // comparison even if the overall order of lines stays the same.
    return i_lines.join('\n');
}

// The batch of a first init against gatewayFake. forwarderQueuesAndLogs splits it at the newlines
// again, because the log receives single lines.
const QString kInitFound =
    batch({"Initializing UPnP", "Device list found",
           QString("%1, InternetGatewayDevice, found").arg(kGatewayDesc), "Device XML found."});

// The fake scripted as a gateway that answers discovery and describes itself.
std::unique_ptr<FakePortMappingBackend> gatewayFake(const QString& i_controlUrl = kControlUrl) {
    auto fake = std::make_unique<FakePortMappingBackend>();
    fake->devices = {{kGatewayDesc, kIgd}};
    // Only a completed init makes these two values known to the worker; until then it maps with
    // both empty.
    fake->describedGateway = {i_controlUrl.toUtf8(), kServiceType};
    return fake;
}

// Runs actions ("init", "upnp <address> <port>", "remove <port>", "natpmp <port>") straight on a
// worker and returns its batches in order.
QStringList runWorker(std::unique_ptr<FakePortMappingBackend> ip_fake, const QStringList& i_actions) {
    // One worker serves the whole action list, so an earlier "init" affects the later actions,
    // while separate calls of runWorker share nothing.
    ThreadedServices services(std::move(ip_fake));
    QStringList batches;
    // No event loop runs before the batches are returned, so they are collected while each action
    // is still executing. The order of the list is therefore the order of emission.
    QObject::connect(&services, &ThreadedServices::logLinesReady,
                     [&batches](const QStringList& i_lines) { batches << batch(i_lines); });
    for (const QString& action : i_actions) {
        const QStringList words = action.split(' ');
        if (words[0] == "init")
            services.init();
        else if (words[0] == "upnp")
            services.addUPnPPortMapping(words[1], words[2].toInt());
        else if (words[0] == "remove")
            services.removeUPnPPortMapping(words[1].toInt());
        else if (words[0] == "natpmp")
            services.addNatPMPPortMapping(words[1].toInt());
    }
    return batches;
}

} // namespace

// The slots are independent of each other: each builds its own worker or forwarder, which is gone
// again when the slot returns.
class TestPortForwarder : public QObject {
    Q_OBJECT
private slots:
    // A row scripts the fake with its first six columns, then gives the actions to run and the
    // batches they must produce. An action that logs nothing has no entry in the last column.
    void logBatches_data() {
        // URL and type share one string with a space between them, which logBatches splits again,
        // so neither may contain a space.
        QTest::addColumn<QStringList>("devices"); // "url st"
        QTest::addColumn<int>("discoverError");
        QTest::addColumn<bool>("descriptionFound");
        // One entry per attempt, not per action: a 718 makes the same action try again and take
        // the next entry. With an empty list the mappings succeed, as the two ports of the first
        // row show.
        QTest::addColumn<QList<int>>("addResults");
        QTest::addColumn<QList<int>>("deleteResults");
        QTest::addColumn<QList<int>>("natpmpResults");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("batches");

        const QStringList gateway{QString("%1 %2").arg(kGatewayDesc, kIgd)};
        const QString found = batch({"Found own address to be 192.168.1.20"});

        // The gateway is second of three. The media server before it is logged as skipped, and the
        // device after it gets no line because the search has ended. Four actions give three
        // batches, since the second init logs nothing.
        QTest::newRow("gateway after other devices, discovery once")
            << QStringList{"http://192.168.1.30:2869/desc.xml urn:schemas-upnp-org:device:MediaServer:1",
                           QString("%1 %2").arg(kGatewayDesc, kIgd),
                           "http://192.168.1.40:80/d.xml upnp:rootdevice"}
            << 0 << true << QList<int>{} << QList<int>{} << QList<int>{}
            << QStringList{"init", "init", "upnp 192.168.1.20 2234", "upnp 192.168.1.20 2235"}
            << QStringList{batch({"Initializing UPnP", "Device list found",
                                  "http://192.168.1.30:2869/desc.xml, "
                                  "urn:schemas-upnp-org:device:MediaServer:1 skipping",
                                  QString("%1, InternetGatewayDevice, found").arg(kGatewayDesc),
                                  "Device XML found."}),
                           batch({"Found own address to be 192.168.1.20", "Port 2234 successfully mapped."}),
                           batch({"Found own address to be 192.168.1.20", "Port 2235 successfully mapped."})};
        // Neither device is a gateway, so both are logged as skipped and the first one is used.
        // The missing description does not stop the later mapping: it is still attempted and
        // reports its own error, -3.
        QTest::newRow("no gateway: first device, description missing")
            << QStringList{"http://192.168.1.30:2869/desc.xml urn:schemas-upnp-org:service:WANIPConnection:1",
                           QString("%1 %2").arg(kGatewayDesc, "upnp:rootdevice")}
            << 0 << false << QList<int>{-3} << QList<int>{} << QList<int>{}
            << QStringList{"init", "upnp 192.168.1.20 2234"}
            << QStringList{
                   batch({"Initializing UPnP", "Device list found",
                          "http://192.168.1.30:2869/desc.xml, urn:schemas-upnp-org:service:WANIPConnection:1 "
                          "skipping",
                          QString("%1, upnp:rootdevice skipping").arg(kGatewayDesc),
                          "Defaulting to first device found, urn:schemas-upnp-org:service:WANIPConnection:1",
                          "Device XML not found."}),
                   batch({"Found own address to be 192.168.1.20",
                          "Port 2234 mapping failure, miniupnp error: -3"})};
        // The second init stays silent even though the first found nothing. Both mappings are
        // still attempted and each takes one -3 from the list.
        QTest::newRow("nothing discovered, logged once")
            << QStringList{} << -101 << true << QList<int>{-3, -3} << QList<int>{} << QList<int>{}
            << QStringList{"init", "init", "upnp 192.168.1.20 2234", "upnp 192.168.1.20 2235"}
            << QStringList{batch({"Initializing UPnP",
                                  "No device list found during discovery. miniupnp error code: -101"}),
                           batch({"Found own address to be 192.168.1.20",
                                  "Port 2234 mapping failure, miniupnp error: -3"}),
                           batch({"Found own address to be 192.168.1.20",
                                  "Port 2235 mapping failure, miniupnp error: -3"})};
        // The removal's batch comes before the batch of the mapping that caused it: the removal
        // emits its lines when it ends, while the mapping holds its own until the second attempt
        // is over. The results are used as add 718, delete 0, add 0.
        QTest::newRow("718, removed, second attempt succeeds")
            << gateway << 0 << true << QList<int>{718, 0} << QList<int>{0} << QList<int>{}
            << QStringList{"init", "upnp 192.168.1.20 2234"}
            << QStringList{
                   kInitFound,
                   batch({"Removing mapping for port 2234", "Port mapping successfully removed."}),
                   batch({"Found own address to be 192.168.1.20",
                          "Port already mapped, attempting to remove existing mapping before retrying.",
                          "Second mapping attempt successful."})};
        // A failed removal, here 714, does not prevent the second attempt. When that returns 718
        // again, the batch simply ends after the retry line and no further removal follows.
        QTest::newRow("718 twice: no line for the second")
            << gateway << 0 << true << QList<int>{718, 718} << QList<int>{714} << QList<int>{}
            << QStringList{"init", "upnp 192.168.1.20 2234"}
            << QStringList{
                   kInitFound,
                   batch({"Removing mapping for port 2234",
                          "Port mapping removal failed, miniupnp error: 714"}),
                   batch({"Found own address to be 192.168.1.20",
                          "Port already mapped, attempting to remove existing mapping before retrying."})};
        // A second result other than 0 or 718 is logged with its code, in a wording that differs
        // from a failed first attempt.
        QTest::newRow("718 then another error")
            << gateway << 0 << true << QList<int>{718, 501} << QList<int>{0} << QList<int>{}
            << QStringList{"init", "upnp 192.168.1.20 2234"}
            << QStringList{
                   kInitFound,
                   batch({"Removing mapping for port 2234", "Port mapping successfully removed."}),
                   batch({"Found own address to be 192.168.1.20",
                          "Port already mapped, attempting to remove existing mapping before retrying.",
                          "Second mapping attempt failed, miniupnp error: 501"})};
        // The spare 0 is the check: if 501 led to a retry, the second attempt would take it and
        // log a success.
        QTest::newRow("other error: no second attempt")
            << gateway << 0 << true << QList<int>{501, 0} << QList<int>{} << QList<int>{}
            << QStringList{"init", "upnp 192.168.1.20 2234"}
            << QStringList{kInitFound, batch({"Found own address to be 192.168.1.20",
                                              "Port 2234 mapping failure, miniupnp error: 501"})};
        // Without init the removal gives up before it needs a delete result, yet the second
        // attempt is still made and takes the -3.
        QTest::newRow("718 before any discovery")
            << gateway << 0 << true << QList<int>{718, -3} << QList<int>{} << QList<int>{}
            << QStringList{"upnp 192.168.1.20 2234"}
            << QStringList{
                   batch({"Removing mapping for port 2234",
                          "UPnP appears to not have been initialized, aborting."}),
                   batch({"Found own address to be 192.168.1.20",
                          "Port already mapped, attempting to remove existing mapping before retrying.",
                          "Second mapping attempt failed, miniupnp error: -3"})};
        // The removal before init takes nothing from deleteResults, so the 0 goes to port 2234
        // after discovery and the 402 to port 2235.
        QTest::newRow("removal before and after discovery")
            << gateway << 0 << true << QList<int>{} << QList<int>{0, 402} << QList<int>{}
            << QStringList{"remove 2234", "init", "remove 2234", "remove 2235"}
            << QStringList{batch({"Removing mapping for port 2234",
                                  "UPnP appears to not have been initialized, aborting."}),
                           kInitFound,
                           batch({"Removing mapping for port 2234", "Port mapping successfully removed."}),
                           batch({"Removing mapping for port 2235",
                                  "Port mapping removal failed, miniupnp error: 402"})};
        // The three actions share one list: port 2234 takes -100, -100 and 0, port 2235 takes -100
        // and -51, port 2236 takes -7. A -100 is never logged and only causes another read. No
        // init is needed, as NAT-PMP does not use the discovered device.
        QTest::newRow("NAT-PMP: try again, then success or failure")
            << QStringList{} << 0 << true << QList<int>{} << QList<int>{}
            << QList<int>{-100, -100, 0, -100, -51, -7}
            << QStringList{"natpmp 2234", "natpmp 2235", "natpmp 2236"}
            << QStringList{"Successfully added NAT-PMP mapping for port 2234",
                           "Attempted adding NAT-PMP mapping for port 2235, failed with code -51",
                           "Attempted adding NAT-PMP mapping for port 2236, failed with code -7"};
    }

    void logBatches() {
        // The names and types have to match the columns declared in logBatches_data, or Qt Test
        // aborts the run.
        QFETCH(QStringList, devices);
        QFETCH(int, discoverError);
        QFETCH(bool, descriptionFound);
        QFETCH(QList<int>, addResults);
        QFETCH(QList<int>, deleteResults);
        QFETCH(QList<int>, natpmpResults);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, batches);

        auto fake = gatewayFake();
        // Removes the default gateway so that the row's devices, possibly none, are all that
        // discovery finds. The described gateway stays, and descriptionFound decides whether it is
        // used.
        fake->devices.clear();
        for (const QString& device : devices) {
            const QStringList parts = device.split(' ');
            fake->devices.append({parts[0].toUtf8(), parts[1].toUtf8()});
        }
        fake->discoverError = discoverError;
        fake->descriptionFound = descriptionFound;
        fake->addResults = addResults;
        fake->deleteResults = deleteResults;
        fake->natpmpResults = natpmpResults;
        // Comparing the whole list also catches a batch too many, such as one from a repeated
        // init.
        QCOMPARE(runWorker(std::move(fake), actions), batches);
    }

    // A row gives the machine's addresses in order, the gateway's control URL, the address
    // reported for the socket and the one the mapping must use. An empty control URL means that
    // init is not run.
    void ownAddressChoice_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("controlUrl");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("chosen");

        const QStringList two{"10.0.0.5", "192.168.1.20"};
        // The first entry is loopback and IPv6 addresses lie in between, so the first usable IPv4
        // address is 192.168.1.20.
        const QStringList mixed{"127.0.0.1", "192.168.1.20", "::1", "10.0.0.5", "fe80::1", "172.16.5.9"};
        QTest::newRow("gateway's network") << two << "http://192.168.1.1:5000/ctl"
                                           << "127.0.0.1"
                                           << "192.168.1.20";
        QTest::newRow("neither network: first IPv4") << two << "http://172.16.0.1:5000/ctl"
                                                     << "127.0.0.1"
                                                     << "10.0.0.5";
        QTest::newRow("match in the middle") << mixed << "http://10.0.0.1:80/ctl"
                                             << "127.0.0.1"
                                             << "10.0.0.5";
        // The matching address is the last entry here, so a match has to be found at the end of
        // the list too.
        QTest::newRow("match tried first") << mixed << "http://172.16.5.1:80/ctl"
                                           << "127.0.0.1"
                                           << "172.16.5.9";
        QTest::newRow("no match: first IPv4 of the machine") << mixed << "http://172.31.0.1/ctl"
                                                             << "127.0.0.1"
                                                             << "192.168.1.20";
        QTest::newRow("before discovery: first IPv4") << mixed << ""
                                                      << "127.0.0.1"
                                                      << "192.168.1.20";
        // With nothing else to choose from, the loopback address is kept and the mapping is still
        // requested with it.
        QTest::newRow("loopback only") << QStringList{"127.0.0.1", "::1"} << "http://192.168.1.1/ctl"
                                       << "127.0.0.1"
                                       << "127.0.0.1";
        QTest::newRow("a real address is kept") << two << "http://172.16.0.1/ctl"
                                                << "10.1.2.3"
                                                << "10.1.2.3";
    }

    void ownAddressChoice() {
        QFETCH(QStringList, addresses);
        QFETCH(QString, controlUrl);
        QFETCH(QString, reported);
        QFETCH(QString, chosen);

        auto fake = gatewayFake(controlUrl);
        for (const QString& address : addresses)
            fake->addresses.append(QHostAddress(address));
        // Taken before the move, because the worker owns the fake from the next line on; the
        // pointer is valid as long as services is.
        FakePortMappingBackend* calls = fake.get();
        ThreadedServices services(std::move(fake));
        QStringList batches;
        connect(&services, &ThreadedServices::logLinesReady,
                [&batches](const QStringList& i_lines) { batches << batch(i_lines); });
        if (!controlUrl.isEmpty())
            services.init();
        // Drops the batch of init, so that only the mapping's batch is compared.
        batches.clear();
        services.addUPnPPortMapping(reported, 2234);

        QStringList expected;
        if (reported == "127.0.0.1")
            expected << "Own address is reported as 127.0.0.1, checking all addresses.";
        expected << "Found own address to be " + chosen << "Port 2234 successfully mapped.";
        QCOMPARE(batches, QStringList{batch(expected)});
        // The log could name one address and the request carry another, so the recorded call is
        // checked as well. Without init its control URL and service type are both empty, although
        // the fake holds a service type.
        QCOMPARE(calls->calls().last(),
                 QString("add [%1] [%2] 2234 %3 BrindlexQT")
                     .arg(controlUrl, controlUrl.isEmpty() ? "" : kServiceType, chosen));
    }

    // Through the forwarder: work runs on its own thread in queue order, the socket's address is
    // read for the worker, and every line is logged at level 1 under "Port Forwarding".
    void forwarderQueuesAndLogs() {
        auto fake = gatewayFake();
        fake->addresses = {QHostAddress("10.0.0.5"), QHostAddress("192.168.1.20")};
        // The 718 forces one removal and a second add; the -100 below forces a second NAT-PMP
        // read. Both show up in the recorded calls.
        fake->addResults = {718, 0};
        fake->natpmpResults = {-100, 0};
        FakePortMappingBackend* calls = fake.get();

        // Created before the forwarder and destroyed after it, so no line of the forwarder's
        // lifetime is missed.
        LogCapture capture;
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QVERIFY(socket.waitForConnected(5000));

        const QString last = "Successfully added NAT-PMP mapping for port 2235";
        {
            PortForwarder forwarder{std::unique_ptr<PortMappingBackend>(std::move(fake))};
            // The global pointer is set while a forwarder exists and is null again after its
            // destruction, which the check behind this scope confirms.
            QCOMPARE(portForwarder, &forwarder);
            forwarder.initUPnP();
            forwarder.initUPnP();
            forwarder.addUPnPPortMapping(&socket, 2234);
            forwarder.addNatPMPPortMapping(2235);
            // The requests return before their work is done. As the queue keeps its order, the
            // line of the last request means that the earlier ones are finished and the recorded
            // calls can be read.
            QTRY_VERIFY_WITH_TIMEOUT(capture.texts("Port Forwarding").contains(last), 20000);
            QVERIFY(calls->discoveryThread() != nullptr);
            QVERIFY(calls->discoveryThread() != QThread::currentThread());
            // Two inits lead to a single discover and describe. The add, delete, add sequence
            // comes from the 718, and the two reads from -100 followed by 0.
            QCOMPARE(
                calls->calls(),
                QStringList(
                    {"discover 2000", QString("describe %1").arg(kGatewayDesc),
                     QString("add [%1] [%2] 2234 192.168.1.20 BrindlexQT").arg(kControlUrl, kServiceType),
                     QString("delete [%1] [%2] 2234").arg(kControlUrl, kServiceType),
                     QString("add [%1] [%2] 2234 192.168.1.20 BrindlexQT").arg(kControlUrl, kServiceType),
                     "natpmp open", "natpmp request 2235 999999999", "natpmp read", "natpmp read",
                     "natpmp close"}));
        }
        QCOMPARE(portForwarder, nullptr);

        // The removal's lines stand before the mapping's, as in the "718, removed" row of
        // logBatches_data.
        QStringList expected = kInitFound.split('\n');
        expected << "Removing mapping for port 2234"
                 << "Port mapping successfully removed."
                 << "Own address is reported as 127.0.0.1, checking all addresses."
                 << "Found own address to be 192.168.1.20"
                 << "Port already mapped, attempting to remove existing mapping before retrying."
                 << "Second mapping attempt successful." << last;
        QCOMPARE(capture.texts("Port Forwarding"), expected);
        // Walks through all captured entries, not just this category, so a line logged elsewhere
        // fails the test too.
        for (const LogCapture::Entry& entry : capture.entries()) {
            QCOMPARE(entry.category, QString("Port Forwarding"));
            QCOMPARE(entry.level, 1);
            QVERIFY(!entry.hasItem);
        }
    }

    // Without a gateway the real library refuses an empty control URL with its own code, offline.
    void realLibraryWithoutGateway() {
        LogCapture capture;
        PortForwarder forwarder;
        QTcpSocket unconnected;
        forwarder.addUPnPPortMapping(&unconnected, 2234);
        forwarder.removeUPnPPortMapping(2234);
        // Two lines from each request; the count is awaited because the work runs on the
        // forwarder's thread.
        QTRY_COMPARE_WITH_TIMEOUT(capture.texts("Port Forwarding").size(), 4, 20000);
        QCOMPARE(capture.texts("Port Forwarding"),
                 QStringList({"Found own address to be ", "Port 2234 mapping failure, miniupnp error: -3",
                              "Removing mapping for port 2234",
                              "UPnP appears to not have been initialized, aborting."}));
    }
};

// Provides an event loop without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TestPortForwarder)
#include "tst_PortForwarder.moc"
