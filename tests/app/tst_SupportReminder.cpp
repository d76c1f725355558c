// The support reminder inside the real application object: use time from the scripted clock,
// idle periods through the application's own activity handling, ticks of the 30-second timer.
#include "AppTestMain.h"

#include "app/SupportBrindlexDialog.h"
#include "app/SupportBrindlexPopupManager.h"
#include "store/GlobalSettings.h"
#include "support/FakeUrlOpener.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUrlQuery>

#include <memory>

namespace {

// Becomes "yes" when the reminder is shown or when the user becomes a supporter during a run. A
// manager made after that is not armed.
const char kDisabled[] = "support_brindlex_dialog_disabled";
// The stored part of the total: the application's total is this plus the seconds of the current
// count.
const char kTotal[] = "total_session_seconds_elapsed";

// Searches the top-level widgets, because the manager opens its dialog itself and hands no pointer
// to the cases. A dialog that exists but is hidden does not count.
QList<SupportBrindlexDialog*> ShownDialogs() {
    QList<SupportBrindlexDialog*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (SupportBrindlexDialog* dialog = qobject_cast<SupportBrindlexDialog*>(widget))
            if (dialog->isVisible())
                shown << dialog;
    return shown;
}

} // namespace

class TestSupportReminder : public QObject {
    Q_OBJECT
private slots:
    // The settings and the application object outlast a case, so what an earlier one left is reset
    // here. The manager is not made yet: it looks at the settings when it is constructed, so a
    // case has to set them before arm().
    void init() {
        ClearGlobal(kDisabled);
        SetGlobal("is_supporter", "no");
        SetGlobal("username", "alice");
        startCount(0);
    }

    // A dialog left open would be counted by the next case. topLevelWidgets() returns a list of
    // its own, so deleting widgets while walking through it does not disturb the loop.
    void cleanup() {
        mp_manager.reset();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<SupportBrindlexDialog*>(widget))
                delete widget;
    }

    // Both limits have to be passed, not just reached: more than 7200 seconds in the current count
    // and more than 144000 in total. The total includes the current count.
    void thresholds_data() {
        QTest::addColumn<qint64>("current");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("shown");
        QTest::newRow("current 7200") << 7200LL << 200000LL << false;
        QTest::newRow("current 7201") << 7201LL << 200000LL << true;
        QTest::newRow("total 144000") << 7201LL << 144000LL << false;
        QTest::newRow("total 144001") << 7201LL << 144001LL << true;
    }
    void thresholds() {
        QFETCH(qint64, current);
        QFETCH(qint64, total);
        QFETCH(bool, shown);
        arm();
        goIdle();
        comeBack();
        // Restarted after goIdle(), which uses up 300 seconds itself. For 7201 of 144001 seconds,
        // 136800 are stored and the clock adds the other 7201.
        startCount(total - current);
        AppTest::AdvanceSeconds(current);
        QCOMPARE(Application::Obj()->CurrentSessionSecondsElapsed(), current);
        QCOMPARE(Application::Obj()->TotalSessionSecondsElapsed(), total);
        AppTest::Tick();
        QCOMPARE(ShownDialogs().size(), shown ? 1 : 0);
        QCOMPARE(IsGlobal(kDisabled, "yes"), shown);
    }

    void shownOnceAtResume() {
        arm();
        startCount(144001 - 7201);
        AppTest::AdvanceSeconds(7201);
        AppTest::Tick();
        // Long enough, but the user has not been away and back in this run.
        QCOMPARE(ShownDialogs().size(), 0);
        goIdle();
        QCOMPARE(ShownDialogs().size(), 0);
        comeBack();
        QCOMPARE(ShownDialogs().size(), 1);
        QVERIFY(IsGlobal(kDisabled, "yes"));
        SupportBrindlexDialog* dialog = ShownDialogs().first();
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QString("Keep Brindlex Alive!"));
        QCOMPARE(dialog->size(), QSize(500, 220));
        QCOMPARE(dialog->minimumSize(), QSize(500, 220));
        QCOMPARE(dialog->maximumSize(), QSize(500, 220));
        QVERIFY(dialog->findChild<QTextEdit*>("textEdit")->isReadOnly());
        QVERIFY(
            dialog->findChild<QTextEdit*>("textEdit")->toPlainText().startsWith("Dear Brindlex user,\n\n"));
        // Closing it does nothing more, and nothing shows again in this run.
        QPointer<SupportBrindlexDialog> closed = dialog;
        // The dialog is deleted through the event loop and not within close(), hence the wait for
        // the pointer to become null.
        dialog->close();
        QTRY_VERIFY(closed.isNull());
        goIdle();
        comeBack();
        AppTest::Tick();
        QCOMPARE(ShownDialogs().size(), 0);
        // Nor in the next.
        rearm();
        QVERIFY(!mp_manager->isArmed());
    }

    // Having been away and back once is not enough while the user is away again: the tick shows
    // nothing and leaves kDisabled unset, so the reminder still comes at the next return.
    void idleAfterResume() {
        arm();
        goIdle();
        comeBack();
        goIdle();
        startCount(144001 - 7201);
        AppTest::AdvanceSeconds(7201);
        AppTest::Tick();
        QCOMPARE(ShownDialogs().size(), 0);
        QVERIFY(!IsGlobal(kDisabled, "yes"));
        comeBack();
        QCOMPARE(ShownDialogs().size(), 1);
    }

    void unarmedAtStart_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("supporter") << "is_supporter";
        QTest::newRow("switched off") << kDisabled;
    }
    void unarmedAtStart() {
        QFETCH(QString, key);
        SetGlobal(key, "yes");
        arm();
        QVERIFY(!mp_manager->isArmed());
        goIdle();
        comeBack();
        startCount(144001 - 7201);
        AppTest::AdvanceSeconds(7201);
        AppTest::Tick();
        goIdle();
        comeBack();
        QCOMPARE(ShownDialogs().size(), 0);
        // Being a supporter already at the start leaves the manager unarmed without writing
        // kDisabled, unlike becoming one during the run.
        if (key == "is_supporter")
            QVERIFY(GetGlobal(kDisabled).isNull());
    }

    void supporterDuringRun() {
        arm();
        QVERIFY(mp_manager->isArmed());
        SetGlobal("is_supporter", "yes");
        QVERIFY(IsGlobal(kDisabled, "yes"));
        QCOMPARE(ShownDialogs().size(), 0);
        goIdle();
        comeBack();
        startCount(144001 - 7201);
        AppTest::AdvanceSeconds(7201);
        AppTest::Tick();
        goIdle();
        comeBack();
        QCOMPARE(ShownDialogs().size(), 0);
        // Giving up the supporter status does not bring the reminder back, since kDisabled stays
        // "yes".
        SetGlobal("is_supporter", "no");
        rearm();
        QVERIFY(!mp_manager->isArmed());
    }

    void takeMeThere_data() {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("query");
        QTest::newRow("delimiters") << "a&b c#d"
                                    << "username=a%26b%20c%23d";
        // The % has to be escaped itself, or %41 would arrive as "A"; a bare + would be read as a
        // space by form decoding.
        QTest::newRow("percent and plus") << "%41+x"
                                          << "username=%2541%2Bx";
        QTest::newRow("none stored") << ""
                                     << "username=";
    }
    void takeMeThere() {
        QFETCH(QString, username);
        QFETCH(QString, query);
        if (username.isEmpty())
            ClearGlobal("username");
        else
            SetGlobal("username", username);
        FakeUrlOpener opener;
        opener.setAnswer(false);
        // Nothing here owns the dialog. It deletes itself once accepted, and the QPointer turns
        // null when it does.
        QPointer<SupportBrindlexDialog> dialog = new SupportBrindlexDialog;
        dialog->show();
        QSignalSpy accepted(dialog.data(), &QDialog::accepted);
        QTest::mouseClick(dialog->findChild<QPushButton*>("takeMeThereButton"), Qt::LeftButton);
        QCOMPARE(opener.opened().size(), 1);
        const QUrl url = opener.opened().first();
        QCOMPARE(url.scheme(), QString("http"));
        QCOMPARE(url.path(), QString("/qtlogin.php"));
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
        QCOMPARE(QUrlQuery(url).queryItemValue("username", QUrl::FullyDecoded), username);
        // Nothing may follow the query: an unescaped # in the name would end it there and turn the
        // rest into a fragment.
        QVERIFY(url.toString(QUrl::FullyEncoded).endsWith(query));
        // Accepted although the desktop could not open it; then it deletes itself.
        QCOMPARE(accepted.count(), 1);
        QTRY_VERIFY(dialog.isNull());
    }

private:
    void arm() { mp_manager.reset(new SupportBrindlexPopupManager); }
    // Stands for a restart of the program. The old manager is destroyed first, because reset()
    // with a new object would have both alive for a moment.
    void rearm() {
        mp_manager.reset();
        arm();
    }

    // Starts a new current count, as a save does, over a stored total of i_stored seconds.
    void startCount(qint64 i_stored) {
        Application::Obj()->OnDataAboutToBeSaved();
        // Set after the call, so that i_stored stands whatever the call has put under this key.
        SetGlobal(kTotal, QString::number(i_stored));
    }

    // No window of the program active for 300 seconds, seen at a tick.
    void goIdle() {
        QSignalSpy idle(Application::Obj(), &Application::UserActivityIdle);
        Application::Obj()->OnWindowDeactivated();
        AppTest::AdvanceSeconds(300);
        AppTest::Tick();
        QCOMPARE(idle.count(), 1);
    }

    void comeBack() {
        QSignalSpy resumed(Application::Obj(), &Application::UserActivityResumed);
        Application::Obj()->OnWindowActivated();
        // The return is signalled at the activation itself, without a tick. A QCOMPARE that fails
        // in a helper leaves only the helper: the case is marked as failed but runs on.
        QCOMPARE(resumed.count(), 1);
    }

    std::unique_ptr<SupportBrindlexPopupManager> mp_manager;
};

BRINDLEX_APP_TEST_MAIN(TestSupportReminder)
#include "tst_SupportReminder.moc"
