// The "Login" options page on a real window after init(): the title with the user name, the
// listening and obfuscated port notice, UPnP through the real port forwarder over the scripted
// mapping libraries, NAT-PMP, the server port box, the port test and the password notice.
#include "AppTestMain.h"
#include "StartedWindow.h"

#include "app/MainWindow.h"
#include "server/PortForwarder.h"
#include "server/Server.h"
#include "server/ServerHosts.h"
#include "store/GlobalSettings.h"
#include "support/FakePortMappingBackend.h"
#include "support/FakeUrlOpener.h"
#include "support/TestTimeouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

using AppTest::StoredSettings;

namespace {

QString Setting(const char* i_key) {
    return GetGlobal(i_key).asString();
}

QString Notice(int i_port) {
    return QString(
               "Obfuscated port is %1, if you're manually forwarding\nyour ports be sure to open it as well.")
        .arg(i_port);
}

QUrl PortTest(const QString& i_port) {
    return QUrl("http://" + WebHost() + "/porttest.php?port=" + i_port);
}

// The port forwarder works on its own thread: a NAT-PMP request queued behind earlier calls has
// reached the scripted library only once they all have.
bool PassBarrier(FakePortMappingBackend* ip_backend, int i_marker) {
    const QString marker = QString("natpmp request %1 ").arg(i_marker);
    portForwarder->addNatPMPPortMapping(i_marker);
    return QTest::qWaitFor([&] { return !ip_backend->calls().filter(marker).isEmpty(); }, kResultTimeoutMs);
}

int Discoveries(const FakePortMappingBackend* ip_backend) {
    return ip_backend->calls().filter("discover").size();
}

// Made before the window so the server connection uses it; lives until the process ends.
FakePortMappingBackend* InstallPortForwarder() {
    auto backend = std::make_unique<FakePortMappingBackend>();
    FakePortMappingBackend* scripted = backend.get();
    new PortForwarder(std::move(backend));
    return scripted;
}

void RemovePortForwarder() {
    portForwarder->stopWorker(kResultTimeoutMs);
    delete portForwarder;
}

} // namespace

// A start with stored settings, one per process.
class StartCases : public QObject {
    Q_OBJECT
private slots:
    void stored() {
        AppTest::StoreInDataFile(
            {{"username", "usera"}, {"use_upnp", "yes"}, {"use_natpmp", "yes"}, {"server_port", "2271"}});
        FakePortMappingBackend* backend = InstallPortForwarder();
        {
            // No keyring gives the password: only that is asked, then the login goes out.
            AppTest::StartedWindow started({"exec\tpasswordEdit=pw\tloginButton"}, false);
            MainWindow* window = started.window();
            // The stored name came through the load, so no first-start dialog asked for one.
            QCOMPARE(window->windowTitle(), QString("BrindlexQt build 2015.6.25 [usera]"));
            QCOMPARE(started.child<QLineEdit>("usernameEdit")->text(), QString("usera"));
            QCOMPARE(started.dialogs().transcript().size(), 1);
            QVERIFY(started.dialogs().transcript().first().startsWith("exec\tLogin As..."));
            QVERIFY(started.child<QCheckBox>("uPnPCheckBox")->isChecked());
            QVERIFY(started.child<QCheckBox>("NATPMPCheckBox")->isChecked());
            QCOMPARE(started.child<QComboBox>("serverPortBox")->currentText(), QString("2271"));
            QCOMPARE(Setting("server_port"), QString("2271"));
            QCOMPARE(started.child<QLineEdit>("listeningPortEdit")->text(), Setting("listening_port"));
            QCOMPARE(started.child<QLabel>("obfuscatedPortLabel")->text(),
                     Notice(Setting("obfuscated_listening_port").toInt()));
            // The connection attempt starts one discovery; filling the box starts none.
            QVERIFY(PassBarrier(backend, 7));
            QCOMPARE(Discoveries(backend), 1);
            QCOMPARE(Setting("use_upnp"), QString("yes"));
        }
        RemovePortForwarder();
    }

    // Under X with the desktop's own opener.
    void realOpener() {
        InstallPortForwarder();
        {
            AppTest::StartedWindow started;
            SetGlobal("listening_port", 2234);
            SetGlobal("obfuscated_listening_port", 2235);
            AppTest::Click(started.child<QPushButton>("checkPortsButton"));
        }
        RemovePortForwarder();
    }
};

class TestLoginOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_backend = InstallPortForwarder();
        mp_started.reset(new AppTest::StartedWindow({"information"}));
        QVERIFY(mp_started->window()->isInitialized());
    }
    void cleanupTestCase() {
        mp_started.reset();
        RemovePortForwarder();
    }

    void storedStart() {
        QByteArray output;
        QVERIFY2(AppTest::RunCaseProcess({"--case", "stored"}, output), output.constData());
        QVERIFY2(output.contains("Totals: 3 passed, 0 failed"), output.constData());
    }

    void firstStart() {
        QCOMPARE(window()->windowTitle(), QString("BrindlexQt 2015.6.25"));
        QCOMPARE(child<QLineEdit>("listeningPortEdit")->text(), Setting("listening_port"));
        QVERIFY(Setting("listening_port").toInt() > 0);
        // The server port box has its hundred entries and shows the setting.
        QComboBox* ports = child<QComboBox>("serverPortBox");
        QCOMPARE(ports->count(), 100);
        QCOMPARE(ports->currentText(), Setting("server_port"));
    }

    void title() {
        SetGlobal("username", "usera");
        QCOMPARE(window()->windowTitle(), QString("BrindlexQt build 2015.6.25 [usera]"));
        QCOMPARE(child<QLineEdit>("usernameEdit")->text(), QString("usera"));
        SetGlobal("username", "b");
        QCOMPARE(window()->windowTitle(), QString("BrindlexQt build 2015.6.25 [b]"));
    }

    void listeningPortNotice() {
        const QString listening = Setting("listening_port");
        QLabel* notice = child<QLabel>("obfuscatedPortLabel");
        SetGlobal("new_listening_port", 2234);
        QCOMPARE(child<QLineEdit>("listeningPortEdit")->text(), QString("2234"));
        QCOMPARE(notice->text(), Notice(2235));
        SetGlobal("obfuscated_listening_port", 2240);
        QCOMPARE(notice->text(), Notice(2240));
        QCOMPARE(child<QLineEdit>("listeningPortEdit")->text(), QString("2234"));
        // The running port stays until the next start.
        QCOMPARE(Setting("listening_port"), listening);
    }

    void portMapping() {
        QCheckBox* upnp = child<QCheckBox>("uPnPCheckBox");
        QCheckBox* natpmp = child<QCheckBox>("NATPMPCheckBox");
        if (upnp->isChecked())
            AppTest::Click(upnp);
        if (natpmp->isChecked())
            AppTest::Click(natpmp);
        QVERIFY(PassBarrier(mp_backend, 1));
        const int before = Discoveries(mp_backend);
        const int natpmpCalls = mp_backend->calls().filter("natpmp").size();

        // The forwarder discovers once per run, so the first switch-on is the one that shows.
        AppTest::Click(upnp);
        QCOMPARE(Setting("use_upnp"), QString("yes"));
        QTRY_COMPARE_WITH_TIMEOUT(Discoveries(mp_backend), before + 1, kResultTimeoutMs);
        AppTest::Click(upnp);
        QCOMPARE(Setting("use_upnp"), QString("no"));
        QVERIFY(PassBarrier(mp_backend, 11));
        QCOMPARE(Discoveries(mp_backend), before + 1);
        AppTest::Click(upnp);
        AppTest::Click(upnp);
        QVERIFY(PassBarrier(mp_backend, 12));
        QCOMPARE(Discoveries(mp_backend), before + 1);

        AppTest::Click(natpmp);
        QCOMPARE(Setting("use_natpmp"), QString("yes"));
        AppTest::Click(natpmp);
        QCOMPARE(Setting("use_natpmp"), QString("no"));
        QVERIFY(PassBarrier(mp_backend, 20));
        // Only the barriers reached the library: switching NAT-PMP maps nothing.
        const QStringList barriers = mp_backend->calls().filter("natpmp").mid(natpmpCalls);
        QCOMPARE(barriers.filter("natpmp request").size(), 3);
        QCOMPARE(Discoveries(mp_backend), before + 1);
    }

    void serverPort() {
        QComboBox* box = child<QComboBox>("serverPortBox");
        AppTest::ShowPageOf(box);
        // The box shows the stored port; its first entry is a choice like any other.
        QCOMPARE(box->currentText(), Setting("server_port"));
        box->setCurrentIndex(0);
        QCOMPARE(Setting("server_port"), QString("2242"));
        box->setCurrentIndex(box->findText("2416"));
        QCOMPARE(Setting("server_port"), QString("2416"));
        const QString stored = Setting("server_port");
        const int entries = box->count();
        box->lineEdit()->selectAll();
        // A sixth digit is not taken; five digits above the range can be typed but not entered.
        QTest::keyClicks(box->lineEdit(), "700000");
        QCOMPARE(box->lineEdit()->text(), QString("70000"));
        QVERIFY(!box->lineEdit()->hasAcceptableInput());
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(Setting("server_port"), stored);
        QCOMPARE(box->count(), entries);

        box->setCurrentIndex(box->findText("2271"));
        QCOMPARE(Setting("server_port"), QString("2271"));
        // A port typed in and confirmed is taken too.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), "3001");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(Setting("server_port"), QString("3001"));
        box->setCurrentIndex(0);
        QCOMPARE(Setting("server_port"), QString("2242"));
    }

    void checkPorts_data() {
        QTest::addColumn<QString>("listening");
        QTest::addColumn<QString>("obfuscated");
        QTest::addColumn<QString>("firstPort");
        QTest::newRow("both set") << "2234"
                                  << "2235"
                                  << "2234";
        QTest::newRow("listening unset") << QString() << "50001"
                                         << "0";
    }
    void checkPorts() {
        QFETCH(QString, listening);
        QFETCH(QString, obfuscated);
        QFETCH(QString, firstPort);
        const QString keptListening = Setting("listening_port");
        const QString keptObfuscated = Setting("obfuscated_listening_port");
        if (listening.isEmpty())
            ClearGlobal("listening_port");
        else
            SetGlobal("listening_port", listening);
        SetGlobal("obfuscated_listening_port", obfuscated);
        FakeUrlOpener opener;
        AppTest::Click(child<QPushButton>("checkPortsButton"));
        QCOMPARE(opener.opened(), QList<QUrl>({PortTest(firstPort), PortTest(obfuscated)}));
        SetGlobal("listening_port", keptListening);
        SetGlobal("obfuscated_listening_port", keptObfuscated);
    }

    // Last: the real opener, in a child under an X server of its own, hands both pages to the
    // desktop's opener, here a stub first on PATH that writes down what it was given.
    void realOpenerUnderX() {
        const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
        if (xvfbRun.isEmpty() || QStandardPaths::findExecutable("Xvfb").isEmpty())
            QSKIP("xvfb-run or Xvfb is not installed");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString record = folder.filePath("opened.txt");
        QFile script(folder.filePath("xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(record).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", folder.path() + ":" + environment.value("PATH"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "BROWSER",
                                 "GNOME_DESKTOP_SESSION_ID", "DISPLAY"})
            environment.remove(name);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(xvfbRun, {"-a", QCoreApplication::applicationFilePath(), "--case", "realOpener"});
        QVERIFY(child.waitForFinished(kResultTimeoutMs * 4));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitCode() == 0 && output.contains("Totals: 3 passed, 0 failed"), output.constData());

        // The two openers run on their own, so either may write first.
        auto opened = [&record] {
            QFile file(record);
            if (!file.open(QIODevice::ReadOnly))
                return QStringList();
            QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            lines.sort();
            return lines;
        };
        QTRY_COMPARE_WITH_TIMEOUT(opened().size(), 2, kResultTimeoutMs);
        QCOMPARE(opened(), QStringList({PortTest("2234").toString(), PortTest("2235").toString()}));
    }

    void passwordChanged() {
        const int asked = mp_started->dialogs().transcript().size();
        emit gp_server->PasswordChanged("n3w");
        const QStringList transcript = mp_started->dialogs().transcript().mid(asked);
        QCOMPARE(transcript.size(), 1);
        QVERIFY2(transcript.first().startsWith(
                     "information\tPassword Changed\tYour password was successfully changed.\t"),
                 qPrintable(transcript.first()));
        QVERIFY(!transcript.first().contains("n3w"));
    }

private:
    MainWindow* window() const { return mp_started->window(); }
    template <class T> T* child(const char* i_name) const { return mp_started->child<T>(i_name); }

    FakePortMappingBackend* mp_backend = nullptr;
    std::unique_ptr<AppTest::StartedWindow> mp_started;
};

int main(int argc, char** argv) {
    return AppTest::RunWithStartCases<TestLoginOptions, StartCases>(argc, argv);
}

#include "tst_LoginOptions.moc"
