// The diagnostics form over the real services of this process, logged in to a brokering test
// server beside two harness peers, with both settings on: the areas' tabs and files, the records
// on the users the services talk about, and the account password in none of them.
#include "support/HarnessPair.h"
#include "support/TransfersClient.h"

#include "store/Log.h"
#include "views/diagnostics/DataDialog.h"
#include "views/diagnostics/DiagnosticsForm.h"
#include "views/diagnostics/ItemLogDialog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const char kMarker[] = "marker-pw-6f1c";

QByteArray FileBytes(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDiagnosticsServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_pair.reset(new HarnessPair(BRINDLEX_HARNESS_PATH, "usera", "userb"));
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        for (HarnessProcess* peer : {&mp_pair->alice(), &mp_pair->bob()})
            peer->command("set user_level_logging yes");

        mp_client.reset(new TransfersClient);
        const QString started = mp_client->start(&mp_pair->server(), [this] {
            // The form at its place among the declarers, before the load.
            mp_form.reset(new DiagnosticsForm(nullptr));
            mp_form->init(mp_client->actionBar(), dataSaver);
            mp_form->RegisterLoggableItemType("user");
            SetGlobal("show_diagnostics", "yes");
            SetGlobal("user_level_logging", "yes");
            SetGlobal("password", kMarker);
        });
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString loggedIn = mp_client->logIn(mp_pair->server());
        QVERIFY2(loggedIn.isEmpty(), qPrintable(loggedIn));
    }
    void cleanupTestCase() {
        mp_form.reset();
        mp_client.reset();
        if (mp_pair) {
            const QString finished = mp_pair->finish();
            QVERIFY2(finished.isEmpty(), qPrintable(finished));
        }
    }

    void peersTalkAndLeaveRecords() {
        // A peer request to usera, answered over a real connection, and a private message.
        QSignalSpy info(peerMessenger, &PeerMessenger::UserInfoReceived);
        peerMessenger->GetUserInfo("usera");
        QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty(), kResultTimeoutMs);
        QCOMPARE(info.at(0).at(0).toString(), QString("usera"));
        QVERIFY(gp_server->SendPrivateChat("usera", "hello <b>there</b>"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !mp_pair->alice().linesStartingWith("signal Server.PrivateChat me hello <b>there</b> ").isEmpty(),
            kResultTimeoutMs);
        gp_server->FileSearch("needle", QString());

        // Tabs in first-use order: the connection's area came before the peer's.
        QTabWidget* tabs = mp_form->logTabs();
        QStringList areas;
        for (int n = 0; n < tabs->count(); ++n)
            areas << tabs->tabText(n);
        QVERIFY2(areas.contains("server") && areas.contains("Peer Messenger"), qPrintable(areas.join(',')));
        QVERIFY(areas.indexOf("server") < areas.indexOf("Peer Messenger"));

        // Records on usera, in order, all shown by its item log.
        const Item usera = d["user"]->hasItem("usera");
        const QList<Item> records = usera.items("item_log").sortNumericBy("log_order", true);
        QVERIFY(!records.isEmpty());
        for (const Item& record : records)
            QVERIFY(areas.contains(record.hasItem("log_area").asString()));
        ItemLogDialog dialog(usera);
        QCOMPARE(dialog.areaBrowser("All")->document()->blockCount(), records.size());

        // The peer's own records about this client, listed by its harness.
        mp_pair->alice().command("item-log me");
        QTRY_VERIFY_WITH_TIMEOUT(!mp_pair->alice().linesStartingWith("item-log-end me ").isEmpty(),
                                 kResultTimeoutMs);
        const QStringList peerRecords = mp_pair->alice().linesStartingWith("item-log me ");
        QVERIFY(!peerRecords.isEmpty());
        QCOMPARE(mp_pair->alice().linesStartingWith("item-log-end me ").first(),
                 QString("item-log-end me %1").arg(peerRecords.size()));
        // In their order: the numbers grow.
        for (int n = 1; n < peerRecords.size(); ++n)
            QVERIFY(peerRecords[n].section(' ', 2, 2).toLongLong() >
                    peerRecords[n - 1].section(' ', 2, 2).toLongLong());
    }

    void areaFilesUnderHome() {
        const QString folder = mp_client->home() + "/.BrindlexQt/logs";
        QCOMPARE(QFileInfo(folder).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        QTabWidget* tabs = mp_form->logTabs();
        for (int n = 0; n < tabs->count(); ++n) {
            const QString path = folder + "/" + tabs->tabText(n) + ".log";
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
            QCOMPARE(QFileInfo(path).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
            QCOMPARE(FileBytes(path).count("* Logging started at "), 1);
        }
        // The peer's files too, under its own HOME.
        QVERIFY(QFileInfo::exists(mp_pair->aliceHome() + "/.BrindlexQt/logs/Peer Messenger.log"));
    }

    void passwordNowhere() {
        // Tabs and records.
        QTabWidget* tabs = mp_form->logTabs();
        for (int n = 0; n < tabs->count(); ++n)
            QVERIFY(!static_cast<QTextBrowser*>(tabs->widget(n))->toPlainText().contains(kMarker));
        for (const Item& text : d["log_text"]->items())
            QVERIFY(!text.asString().contains(kMarker));
        // Files.
        for (const QString& home : {mp_client->home(), mp_pair->aliceHome()}) {
            QDirIterator files(home + "/.BrindlexQt/logs", QDir::Files);
            while (files.hasNext())
                QVERIFY(!FileBytes(files.next()).contains(kMarker));
        }
        // The dump.
        const QString dump = mp_client->home() + "/dump.dat";
        QVERIFY(dataSaver->saveAll(dump));
        QVERIFY(!FileBytes(dump).contains(kMarker));
        // The store browser, in its list and its tree.
        DataDialog browser(&d);
        browser.typeRow("global_value")->setSelected(true);
        QListWidget* list = browser.findChild<QListWidget*>("itemList");
        for (int n = 0; n < list->count(); ++n)
            QVERIFY(!list->item(n)->text().contains(kMarker));
        QVERIFY(browser.entryOf(GetGlobal("password")));
        browser.OnItemClicked(browser.entryOf(GetGlobal("password")));
        QTreeWidget* tree = browser.findChild<QTreeWidget*>("itemDataTree");
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("********"));
    }

private:
    std::unique_ptr<HarnessPair> mp_pair;
    std::unique_ptr<TransfersClient> mp_client;
    std::unique_ptr<DiagnosticsForm> mp_form;
};

QTEST_MAIN(TestDiagnosticsServices)
#include "tst_DiagnosticsServices.moc"
