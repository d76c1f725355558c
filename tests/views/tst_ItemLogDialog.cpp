// The item log dialog offscreen over the records the diagnostics log makes.
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DiagnosticsLog.h"
#include "store/GlobalSettings.h"
#include "support/ScriptedClock.h"
#include "support/TemporaryHome.h"
#include "views/diagnostics/ItemLogDialog.h"

#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// A null browser and an empty document both give an empty list. The check for emptiness is needed
// because an empty QTextDocument still has one block, which would come out as one empty line.
QStringList Lines(QTextBrowser* ip_browser) {
    QStringList lines;
    if (!ip_browser || ip_browser->document()->isEmpty())
        return lines;
    for (QTextBlock block = ip_browser->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

QStringList Tabs(const ItemLogDialog& i_dialog) {
    QStringList tabs;
    for (int n = 0; n < i_dialog.logTabs()->count(); ++n)
        tabs << i_dialog.logTabs()->tabText(n);
    return tabs;
}

} // namespace

// Records go from the log to the user's item, and a dialog shows those it finds when opened and
// those that arrive later. Each record appears in the tab of its area and in "All". The log is
// shared by all tests, so they are kept apart by giving each its own user.
class TestItemLogDialog : public QObject {
    Q_OBJECT
private slots:
    // The order matters: the clock is installed before anything can take the time from it, and the
    // user type exists before the log is told to follow it.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        Clock::Install(&m_clock);
        ApplicationData::CreateApplicationData();
        d.newType("user", 0, true);
        mp_log.reset(new DiagnosticsLog(nullptr));
        mp_log->init();
        mp_log->registerLoggableItemType("user");
        SetGlobal("show_diagnostics", "yes");
        SetGlobal("user_level_logging", "yes");
    }
    // The installed clock is a member of this object, so the pointer to it is withdrawn before the
    // object goes away.
    void cleanupTestCase() { Clock::Install(nullptr); }
    // Runs before each test and each data row, so the counter gives a user without records each
    // time: user1, user2 and so on.
    void init() { m_user = d["user"]->item(QString("user%1").arg(++m_users)); }

    void emptyThenFirstRecord() {
        // On the stack, although the dialog deletes itself on close. Such a dialog must not be
        // closed in a test; it just goes out of scope.
        ItemLogDialog dialog(m_user);
        QCOMPARE(Tabs(dialog), QStringList{"All"});
        QVERIFY(Lines(dialog.areaBrowser("All")).isEmpty());
        QCOMPARE(dialog.windowTitle(), QString("Item Log"));
        QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
        // The dialog is already open, so the new area has to add its tab at this moment.
        mp_log->log("Peer Messenger", 1, "<i>first</i>", m_user);
        QCOMPARE(Tabs(dialog), QStringList({"All", "Peer Messenger"}));
        // The expected stamp is taken from the scripted clock, so it doesn't depend on how long
        // the test runs.
        const QString line = "[" + m_clock.now().toString(Qt::TextDate) + "] <i>first</i>";
        QCOMPARE(Lines(dialog.areaBrowser("Peer Messenger")), QStringList{line});
        QCOMPARE(Lines(dialog.areaBrowser("All")), QStringList{line});
        // Plain text: a name from the network is never markup.
        QVERIFY(!dialog.areaBrowser("All")->toHtml().contains("<i>first"));
    }

    void earlierRecordsInOrderThenLiveOnes() {
        mp_log->log("Search", 1, "one", m_user);
        m_clock.advance(1000);
        mp_log->log("Shared", 2, "two", m_user);
        // Another user's record in a known area; it must not appear in this dialog, which is why
        // three lines are expected and not four.
        mp_log->log("Search", 1, "three", d["user"]->item("someone else"));
        mp_log->log("Search", 1, "four", m_user);
        ItemLogDialog dialog(m_user);
        QCOMPARE(Tabs(dialog), QStringList({"All", "Search", "Shared"}));
        // The expected order is one, two, four: "All" follows the order of logging and is not
        // grouped by area.
        QStringList all = Lines(dialog.areaBrowser("All"));
        QCOMPARE(all.size(), 3);
        QVERIFY(all[0].endsWith("] one"));
        // Four spaces: one after the bracket and three for level 2.
        QVERIFY(all[1].endsWith("]    two"));
        QVERIFY(all[2].endsWith("] four"));
        QCOMPARE(Lines(dialog.areaBrowser("Search")).size(), 2);
        // A live record of a known area: appended there, the tabs unchanged.
        mp_log->log("Shared", 1, "five", m_user);
        QCOMPARE(Tabs(dialog), QStringList({"All", "Search", "Shared"}));
        QVERIFY(Lines(dialog.areaBrowser("Shared")).last().endsWith("] five"));
        QVERIFY(Lines(dialog.areaBrowser("All")).last().endsWith("] five"));
    }

    void indentation_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("indent");
        // Level 2 indents by three spaces and level 1 by none; lower levels are treated like level
        // 1 and don't produce a negative width.
        QTest::newRow("2") << 2 << "   ";
        QTest::newRow("1") << 1 << "";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void indentation() {
        QFETCH(int, level);
        QFETCH(QString, indent);
        // Logged before the dialog opens, so the row checks the text of a record loaded from the
        // item, not of a live one.
        mp_log->log("server", level, "text", m_user);
        ItemLogDialog dialog(m_user);
        QCOMPARE(Lines(dialog.areaBrowser("server")),
                 QStringList{"[" + m_clock.now().toString(Qt::TextDate) + "] " + indent + "text"});
    }

    // The area shares its name with the common tab, and no second tab is made. The record is
    // written once for its area and once for "All", both into the same browser, hence two lines.
    void areaNamedAllShowsTwice() {
        ItemLogDialog dialog(m_user);
        mp_log->log("All", 1, "twice", m_user);
        QCOMPARE(Tabs(dialog), QStringList{"All"});
        QCOMPARE(Lines(dialog.areaBrowser("All")).size(), 2);
    }

    void twoDialogsBothReceive() {
        ItemLogDialog first(m_user);
        ItemLogDialog second(m_user);
        mp_log->log("server", 1, "both", m_user);
        QCOMPARE(Lines(first.areaBrowser("All")).size(), 1);
        QCOMPARE(Lines(second.areaBrowser("All")).size(), 1);
        // Records of other users reach neither.
        mp_log->log("server", 1, "not theirs", d["user"]->item("someone else"));
        QCOMPARE(Lines(first.areaBrowser("All")).size(), 1);
    }

    void closedDialogFollowsNothing() {
        // On the heap because closing deletes it.
        auto* dialog = new ItemLogDialog(m_user);
        dialog->show();
        // A QPointer turns null when its object is destroyed, so it can be asked after the
        // deletion where the plain pointer can't.
        QPointer<ItemLogDialog> guard(dialog);
        dialog->close();
        // The deletion may wait for the event loop, so this keeps processing events until it has
        // happened.
        QTRY_VERIFY(guard.isNull());
        mp_log->log("server", 1, "after", m_user);
        // The record is still kept on the user's item: recording doesn't depend on an open dialog.
        // The 1u matches the unsigned size, as QCOMPARE wants equal types.
        QCOMPARE(m_user.items("item_log").size(), 1u);
    }

private:
    // Members are destroyed in reverse order, so the home directory and the clock outlast the log
    // that is declared after them.
    TemporaryHome m_home;
    ScriptedClock m_clock;
    std::unique_ptr<DiagnosticsLog> mp_log;
    Item m_user;
    int m_users = 0;
};

// The dialogs are widgets and need the QApplication that this macro creates.
QTEST_MAIN(TestItemLogDialog)
#include "tst_ItemLogDialog.moc"
