// The diagnostics form offscreen over the server connection's real schema: its log tabs, the
// tracked users, the dump through the scripted dialogs and the two inspection windows.
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "support/DialogScript.h"
#include "support/DocumentText.h"
#include "support/FakeSecretStore.h"
#include "support/ScriptedClock.h"
#include "support/TemporaryHome.h"
#include "views/diagnostics/DataDialog.h"
#include "views/diagnostics/DiagnosticsForm.h"
#include "views/diagnostics/TypeNavigatorDialog.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Reads the set from the store, not from the tool bar's widgets, in the numeric order of
// toolbar_action_order.
QStringList ActionKeys(const QString& i_set) {
    QStringList keys;
    const Item set = d["toolbar_action_set"]->hasItem(i_set);
    for (const Item& action : set.items("toolbar_action").sortNumericBy("toolbar_action_order", true))
        keys << action.hasItem("toolbar_action_id").asString();
    return keys;
}

// Name and state of the top-level rows, in the tree's order: where a row stands is part of what
// trackedUsers() checks.
QStringList Rows(QTreeWidget* ip_tree) {
    QStringList rows;
    for (int n = 0; n < ip_tree->topLevelItemCount(); ++n)
        rows << ip_tree->topLevelItem(n)->text(0) + " " + ip_tree->topLevelItem(n)->text(1);
    return rows;
}

} // namespace

// One store, server and form serve the whole run, and Qt Test runs the slots in the order they are
// declared. The tests lean on that: opensOnLogsWithoutTabs() has to come before the first Log()
// call, and tabsPerAreaInFirstUseOrder() counts tabs from index 0.
class TestDiagnosticsForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        InitWidgetResources();
        // In place before the first line is logged, so that the stamps can be compared with
        // m_clock.now().
        Clock::Install(&m_clock);
        ApplicationData::CreateApplicationData();
        dataSaver->setSecretStore(&m_secrets);
        mp_server.reset(new Server);
        // The server's types, among them the users tracked below, are declared before the form is
        // built and set up over them.
        mp_server->CreateData();
        mp_actionBar.reset(new ActionSetToolBar);
        mp_form.reset(new DiagnosticsForm(nullptr));
        mp_form->init(mp_actionBar.get(), dataSaver);
        mp_form->RegisterLoggableItemType("user");
        SetGlobal("show_diagnostics", "yes");
    }
    void cleanupTestCase() {
        // The form goes first, while the server, the tool bar and the store it was set up with
        // still exist. Its destruction must also take it out of the global sink pointer.
        mp_form.reset();
        QCOMPARE(diagnosticsForm, static_cast<LogSink*>(nullptr));
        // m_clock is a member of this object, so it is uninstalled before it is destroyed.
        Clock::Install(nullptr);
    }

    void opensOnLogsWithoutTabs() {
        QCOMPARE(mp_form->pages()->currentIndex(), 1);
        QCOMPARE(mp_form->pages()->tabText(1), QString("Logs"));
        QCOMPARE(mp_form->pages()->tabText(0), QString("Tracked Users"));
        QCOMPARE(mp_form->logTabs()->count(), 0);
        // The cast gives both sides the one type that QCOMPARE needs.
        QCOMPARE(diagnosticsForm, static_cast<LogSink*>(mp_form.get()));
        QCOMPARE(ActionKeys("diagnostics"), QStringList({"dump_data", "show_data", "type_navigator"}));
    }

    // Two areas are used in turn, server, Peer Messenger, server: the first line of an area makes
    // its tab, and a later one joins the tab already there.
    void tabsPerAreaInFirstUseOrder() {
        Log("server", 1, "Attempting connection on port 2242", Item());
        Log("Peer Messenger", 2, "<b>bold</b> & co", Item());
        Log("server", 1, "again", Item());
        QCOMPARE(mp_form->logTabs()->count(), 2);
        QCOMPARE(mp_form->logTabs()->tabText(0), QString("server"));
        QCOMPARE(mp_form->logTabs()->tabText(1), QString("Peer Messenger"));
        QTextBrowser* server = mp_form->areaBrowser("server");
        QCOMPARE(mp_form->logTabs()->widget(0), server);
        // This test does not move the scripted clock, so one stamp fits all its lines.
        const QString stamp = m_clock.now().toString(Qt::TextDate);
        QCOMPARE(BlockLines(server), QStringList({"[" + stamp + "] Attempting connection on port 2242",
                                                  "[" + stamp + "] again"}));
        // Text from the network stays text: no markup is read from it.
        QTextBrowser* peer = mp_form->areaBrowser("Peer Messenger");
        // The level 2 line is set three blanks further in than the level 1 lines.
        QCOMPARE(BlockLines(peer), QStringList({"[" + stamp + "]    <b>bold</b> & co"}));
        // toPlainText() alone could not tell bold text from literal tags; in the HTML a literal
        // tag appears escaped, so a bare one would mean it had been read as markup.
        QVERIFY(!peer->toHtml().contains("<b>bold"));
        // Off: nothing more is shown meanwhile. Turned on, the lines made while off show once
        // control is back, in their areas' tabs, the new one last.
        SetGlobal("show_diagnostics", "no");
        Log("server", 1, "hidden", Item());
        Log("Search", 1, "hidden", Item());
        QCOMPARE(BlockLines(server).size(), 2);
        QVERIFY(!mp_form->areaBrowser("Search"));
        SetGlobal("show_diagnostics", "yes");
        // The held lines arrive through the event loop, hence the wait. Once the Search tab is
        // there the server's line, logged before it, can be checked directly.
        QTRY_VERIFY(mp_form->areaBrowser("Search"));
        QCOMPARE(BlockLines(server).size(), 3);
        QCOMPARE(BlockLines(server).last(), "[" + stamp + "] hidden");
        QCOMPARE(BlockLines(mp_form->areaBrowser("Search")), QStringList({"[" + stamp + "] hidden"}));
        QCOMPARE(mp_form->logTabs()->tabText(2), QString("Search"));
    }

    void tabKeepsItsNewestLines() {
        const int cap = DiagnosticsForm::kMaxLinesPerArea;
        for (int n = 0; n < cap + 3; ++n)
            Log("Cap", 1, QString::number(n), Item());
        const QStringList lines = BlockLines(mp_form->areaBrowser("Cap"));
        QCOMPARE(lines.size(), cap);
        // The bracket of the stamp is part of the match, so that a line such as 13 does not pass
        // for 3.
        QVERIFY(lines.first().endsWith("] 3"));
        QVERIFY(lines.last().endsWith(QString("] %1").arg(cap + 2)));
    }

    void trackedUsers() {
        QTreeWidget* tree = mp_form->trackedUsersTree();
        Item online = d["user"]->item("usera");
        // Online before being tracked: the new row has to take up the state the user already has,
        // not just later changes.
        online.newItem("is_online");
        Item other = d["user"]->item("userb");
        online.newItem("is_tracked");
        other.newItem("is_tracked");
        QCOMPARE(Rows(tree), QStringList({"usera Online", "userb Offline"}));
        online.disconnect("is_online");
        QCOMPARE(Rows(tree), QStringList({"usera Offline", "userb Offline"}));
        other.newItem("is_online");
        QCOMPARE(Rows(tree), QStringList({"usera Offline", "userb Online"}));
        QVERIFY(mp_form->trackedRowOf(online) == tree->topLevelItem(0));

        // Untracked: the row goes and later changes find none.
        online.disconnect("is_tracked");
        QCOMPARE(Rows(tree), QStringList({"userb Online"}));
        QVERIFY(!mp_form->trackedRowOf(online));
        // The user's link to its row in the store goes with the row. A link left behind would lead
        // later changes to a row that no longer exists.
        QVERIFY(online.hasItem("track_user_node").isNull());
        // Going online and offline while untracked must neither bring the row back nor touch
        // userb's.
        online.newItem("is_online");
        online.disconnect("is_online");
        QCOMPARE(Rows(tree), QStringList({"userb Online"}));
        // Tracked again: a new last row.
        online.newItem("is_tracked");
        QCOMPARE(Rows(tree), QStringList({"userb Online", "usera Offline"}));
        // Both users are left untracked, and userb is set offline again, so nothing of this test
        // stays in the tree.
        online.disconnect("is_tracked");
        other.disconnect("is_tracked");
        other.disconnect("is_online");
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    // The answer is the reply to the save dialog: "save" alone cancels it, a path after the tab
    // chooses that file. An empty title means that no message is to follow.
    void dump_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancelled") << "save" << QString() << QString();
        QTest::newRow("written") << "save\t" + m_home.path() + "/dump.dat"
                                 << "Data Dump Succeeded"
                                 << "Client data successfully dumped to file.";
        // The folder in this path does not exist, so the file cannot be opened for writing.
        QTest::newRow("unwritable") << "save\t" + m_home.path() + "/missing/dump.dat"
                                    << "Data Dump Failed"
                                    << "Error dumping client data to file.";
    }
    void dump() {
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Set so that the written dump can be searched for it.
        SetGlobal("password", "marker-pw-6f1c");
        // A file left by another row would spoil the check that cancelling writes nothing.
        QFile::remove(m_home.path() + "/dump.dat");
        // Replies for two dialogs, of which the cancelled row uses the first alone: its transcript
        // has one entry, the others have two.
        DialogScript script({answer, "information"});
        // Actions of other widgets are not the form's.
        mp_form->onActionTriggered(nullptr, "dump_data");
        QCOMPARE(script.transcript().size(), 0);
        mp_form->onActionTriggered(mp_form.get(), "dump_data");
        const QStringList transcript = script.transcript();
        QCOMPARE(transcript.size(), title.isEmpty() ? 1 : 2);
        if (title.isEmpty()) {
            QVERIFY(!QFileInfo::exists(m_home.path() + "/dump.dat"));
            return;
        }
        QVERIFY2(transcript[1].startsWith("information\t" + title + "\t" + text), qPrintable(transcript[1]));
        if (title == "Data Dump Succeeded") {
            QFile file(m_home.path() + "/dump.dat");
            // The mask keeps the user, group and other digits of Qt's flags and drops the owner
            // digit. Reading and writing for the user gives 0x0600; a file that the group can read
            // too would give 0x0640 and fail.
            QCOMPARE(file.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // An empty file would pass the password check below without proving anything.
            QVERIFY(bytes.size() > 0);
            QVERIFY(!bytes.contains("marker-pw-6f1c"));
            // The whole store, unsaved types too.
            QVERIFY(bytes.contains("log_widget"));
        }
    }

    void inspectionWindowsOpenOnce_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("show_data") << "show_data";
        QTest::newRow("type_navigator") << "type_navigator";
    }
    void inspectionWindowsOpenOnce() {
        QFETCH(QString, action);
        // Reads the global pointer afresh at each call, so it follows the window through opening,
        // closing and reopening.
        auto open = [&action]() -> QDialog* {
            return action == "show_data" ? static_cast<QDialog*>(dataDialog)
                                         : static_cast<QDialog*>(typeNavigatorDialog);
        };
        QVERIFY(!open());
        mp_form->onActionTriggered(mp_form.get(), action);
        QPointer<QDialog> first = open();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        mp_form->onActionTriggered(mp_form.get(), action);
        QCOMPARE(open(), first.data());
        // The windows are children of the form, so a second copy would be counted here, and so
        // would a window left open by the other row.
        QCOMPARE(mp_form->findChildren<QDialog*>().size(), 1);
        // Closing deletes it; the next use builds a new one.
        first->close();
        // The deletion is deferred to the event loop, so the pointers turn null only after a wait.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!open());
        mp_form->onActionTriggered(mp_form.get(), action);
        QVERIFY(open());
        // The reopened window is closed as well, as the next row starts by expecting none.
        open()->close();
        QTRY_VERIFY(!open());
    }

private:
    // Declared first, so it is destroyed last, after the objects that may still use paths under
    // it.
    TemporaryHome m_home;
    // The clock and the secret store are handed on by address, so they are plain members declared
    // ahead of the objects that work with them.
    ScriptedClock m_clock;
    FakeSecretStore m_secrets;
    std::unique_ptr<Server> mp_server;
    std::unique_ptr<ActionSetToolBar> mp_actionBar;
    std::unique_ptr<DiagnosticsForm> mp_form;
};

QTEST_MAIN(TestDiagnosticsForm)
#include "tst_DiagnosticsForm.moc"
