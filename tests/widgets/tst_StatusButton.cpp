// The toolbar's status and support buttons end to end, offscreen: the real away manager and server
// connection carry a click to the TestServer, and the server's privileges answer reaches the
// support button.
#include "app/AwayManager.h"
#include "server/ServerFixture.h"
#include "support/FakeShellWindow.h"
#include "widgets/ActionSetToolBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QWidgetAction>
#include <QtTest>

#include <memory>

using namespace ServerFixture;

namespace {

// The whole frame expected on the wire: the code, then the status, both as u32. Tests compare it
// byte for byte.
QByteArray StatusFrame(quint32 i_status) {
    return Frame(WireBytes().u32(SM_SET_STATUS).u32(i_status));
}

// A negative index picks the last action. The action must be a QWidgetAction, because the cast
// result is used at once; a default widget that is not a QPushButton gives null.
QPushButton* ButtonAt(const QToolBar& i_bar, int i_index) {
    QAction* action = i_index < 0 ? i_bar.actions().last() : i_bar.actions().at(i_index);
    return qobject_cast<QPushButton*>(qobject_cast<QWidgetAction*>(action)->defaultWidget());
}

} // namespace

// QObject comes first among the bases because moc requires it. QtTest runs init() and cleanup()
// around each data row, so rows get a fresh manager and window but share m_shell.
class TestStatusButton : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    void init() {
        QVERIFY(startSession(false));
        m_away.reset(new AwayManager);
        m_window.reset(new QMainWindow);
        // The window owns the toolbar, so m_bar is valid only until cleanup() resets m_window.
        m_bar = new ActionSetToolBar(m_window.get());
        m_window->addToolBar(m_bar);
        m_bar->init(m_away.get());
        m_bar->setShellWindow(&m_shell);
        m_edit = new QLineEdit;
        m_window->setCentralWidget(m_edit);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Outside every registered widget: the status button stands first.
        m_edit->setFocus();
        QCOMPARE(status()->text(), QString("Available"));
    }

    // The window goes first because its toolbar was handed a raw pointer to the away manager. The
    // shell outlives the test, so its recorded calls are cleared, or the next row would count
    // these icons too.
    void cleanup() {
        m_window.reset();
        m_away.reset();
        endSession();
        m_shell.clearCalls();
    }

    void clickSendsStatus_data() {
        QTest::addColumn<QString>("showAway");
        QTest::addColumn<QStringList>("icons");
        QTest::newRow("away shown") << "yes" << QStringList{":/icons/away_icon", ":/icons/online_icon"};
        QTest::newRow("away not shown") << "no" << QStringList{":/icons/online_icon"};
    }

    void clickSendsStatus() {
        QFETCH(QString, showAway);
        QFETCH(QStringList, icons);
        SetGlobal("show_away_status_in_application_icon", showAway);
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QVERIFY(Marker(*mp_server, *mp_testServer));
        // Drops the frames recorded so far, so that the count of 2 below covers the clicks alone.
        mp_testServer->clearFrames();

        QTest::mouseClick(status(), Qt::LeftButton);
        QVERIFY(mp_testServer->waitForCode(SM_SET_STATUS));
        QCOMPARE(mp_testServer->framesOf(SM_SET_STATUS).last().bytes(), StatusFrame(1));
        QCOMPARE(status()->text(), QString("Away"));

        QTest::mouseClick(status(), Qt::LeftButton);
        // The first click's frame is still recorded, so wait for the count to reach 2; last()
        // could otherwise return the old frame.
        QTRY_COMPARE(mp_testServer->framesOf(SM_SET_STATUS).size(), 2);
        QCOMPARE(mp_testServer->framesOf(SM_SET_STATUS).last().bytes(), StatusFrame(2));
        QCOMPARE(status()->text(), QString("Available"));
        QCOMPARE(m_shell.icons(), icons);
    }

    // There is no LogIn() here: the text still toggles, but no icon is set although the setting is
    // "yes".
    void loggedOutLeavesTheIcon() {
        SetGlobal("show_away_status_in_application_icon", "yes");
        QTest::mouseClick(status(), Qt::LeftButton);
        QCOMPARE(status()->text(), QString("Away"));
        QTest::mouseClick(status(), Qt::LeftButton);
        QCOMPARE(status()->text(), QString("Available"));
        QCOMPARE(m_shell.icons(), QStringList());
    }

    void privilegesReachTheSupportButton() {
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QCOMPARE(ButtonAt(*m_bar, -1)->text(), QString("Support Brindlex!"));
        // The spy exists before the answer is sent, so the signal cannot be missed.
        QSignalSpy privileges(mp_server, &Server::ReceivedOwnPrivilegesStatus);
        // The value is in seconds: 3 * 86400 = 259200, shown as "3 Days Left".
        mp_testServer->send(SM_GET_OWN_PRIVILEGES_STATUS, WireBytes().u32(3 * 86400));
        QVERIFY(privileges.wait(kResultTimeoutMs));
        QCOMPARE(ButtonAt(*m_bar, -1)->text(), QString("3 Days Left"));
        QVERIFY(!ButtonAt(*m_bar, -1)->icon().isNull());
    }

private:
    QPushButton* status() const { return ButtonAt(*m_bar, 0); }

    FakeShellWindow m_shell;
    std::unique_ptr<AwayManager> m_away;
    std::unique_ptr<QMainWindow> m_window;
    ActionSetToolBar* m_bar = nullptr;
    QLineEdit* m_edit = nullptr;
};

QTEST_MAIN(TestStatusButton)
#include "tst_StatusButton.moc"
