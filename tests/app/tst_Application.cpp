// The application object: idle detection over real window activations, the use-time count through
// real saves of the client data, and the stored total as it is read back.
#include "AppTestMain.h"

#include "app/Application.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWidget>

#include <limits>
#include <memory>

namespace {

// Counts how often a window activation reaches any object, as the application's filter sees it.
class ActivationCounter : public QObject {
public:
    int activations = 0;

protected:
    bool eventFilter(QObject*, QEvent* ip_event) override {
        if (ip_event->type() == QEvent::WindowActivate)
            ++activations;
        return false;
    }
};

// The independent reader of the data file layout beside the store tests.
QString DataFileReader() {
    const QString path = qEnvironmentVariable("BRINDLEX_SOURCE_DIR") + "/tests/store/datafile_reader.py";
    return QFileInfo::exists(path) ? path : QString();
}

QString NewestDataFile(const QString& i_dataFolder) {
    const QFileInfoList files =
        QDir(i_dataFolder + "/1").entryInfoList({"brindlex-client.dat.*"}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : files.last().absoluteFilePath();
}

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(Application::Obj());
        QCOMPARE(QCoreApplication::applicationName(), QString("BrindlexQt"));
        QCOMPARE(QCoreApplication::organizationName(), QString("BrindlexQt"));
        // A main window with four visible children, so one activation reaches five widgets, and
        // a dialog to switch to.
        m_main.reset(new QWidget);
        for (int n = 0; n < 4; ++n)
            new QWidget(m_main.get());
        m_dialog.reset(new QWidget);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        qApp->installEventFilter(&m_counter);
        connect(Application::Obj(), &Application::UserActivityIdle, this, [this] { m_signals << "idle"; });
        connect(Application::Obj(), &Application::UserActivityResumed, this,
                [this] { m_signals << "resumed"; });
    }

    void init() {
        // Every row starts active, with the main window active.
        QApplication::setActiveWindow(m_main.get());
        m_signals.clear();
    }

    // "away": the user turned to another program; "deact": one more deactivation of the main
    // window; "main", "dialog": one of ours became active;
    // "+n", "-n": the clock moves; "tick": the 30-second tick; "=x": the signals since the last
    // check, "none" for no signal.
    void activity_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("never deactivated, an hour later") << "+3600 tick tick =none";
        QTest::newRow("299 s nothing, 300 s idle once, later ticks nothing")
            << "away +299 tick =none +1 tick =idle tick +30 tick +3600 tick =none";
        QTest::newRow("the first tick after 300 s") << "away +290 tick =none +30 tick =idle";
        QTest::newRow("idle, deactivation nothing, activation resumed once")
            << "away +300 tick =idle deact =none main =resumed main dialog main =none";
        QTest::newRow("resumed in a dialog") << "away +400 tick =idle dialog =resumed +400 tick =none";
        QTest::newRow("an activation renews the last activity")
            << "away +200 main away +299 tick =none +1 tick =idle";
        QTest::newRow("switching to a dialog stays active") << "dialog +600 tick =none main +600 tick =none";
        QTest::newRow("a second idle period after resuming")
            << "away +300 tick =idle main =resumed away +299 tick =none +1 tick =idle main =resumed";
        QTest::newRow("clock set back never idle") << "away -3600 tick =none +3599 tick +1 tick =none";
        QTest::newRow("suspended an hour while inactive") << "away +3600 tick =idle";
    }

    void activity() {
        QFETCH(QString, script);
        for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
            if (step == "away") {
                QApplication::setActiveWindow(nullptr);
            } else if (step == "main") {
                const bool wasActive = QApplication::activeWindow() == m_main.get();
                m_counter.activations = 0;
                QApplication::setActiveWindow(m_main.get());
                // The window and its four children each receive it.
                QCOMPARE(m_counter.activations, wasActive ? 0 : 5);
            } else if (step == "deact") {
                // A deactivation the toolkit delivers to the main window while nothing is active.
                QEvent deactivation(QEvent::WindowDeactivate);
                QCoreApplication::sendEvent(m_main.get(), &deactivation);
            } else if (step == "dialog") {
                QApplication::setActiveWindow(m_dialog.get());
            } else if (step == "tick") {
                AppTest::Tick();
            } else if (step.startsWith('+') || step.startsWith('-')) {
                bool ok = false;
                const int seconds = step.toInt(&ok);
                QVERIFY2(ok, qPrintable(step));
                AppTest::AdvanceSeconds(seconds);
            } else if (step.startsWith('=')) {
                const QString expected = step.mid(1) == "none" ? QString() : step.mid(1);
                QCOMPARE(m_signals.join(','), expected);
                m_signals.clear();
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }

    void totalSeconds_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("added");
        QTest::newRow("no value") << QString() << qint64(0);
        QTest::newRow("the default") << "0" << qint64(0);
        QTest::newRow("not a number") << "12 hours" << qint64(0);
        QTest::newRow("earlier runs") << "100" << qint64(100);
        QTest::newRow("beyond 32 bits") << "8589934592" << qint64(8589934592LL);
    }

    void totalSeconds() {
        QFETCH(QString, stored);
        QFETCH(qint64, added);
        if (stored.isNull())
            ClearGlobal("total_session_seconds_elapsed");
        else
            SetGlobal("total_session_seconds_elapsed", stored);
        AppTest::AdvanceSeconds(17);
        Application* application = Application::Obj();
        QVERIFY(application->CurrentSessionSecondsElapsed() >= 17);
        QCOMPARE(application->TotalSessionSecondsElapsed(),
                 application->CurrentSessionSecondsElapsed() + added);
    }

    // A hand-edited data file cannot make the sum overflow.
    void totalSecondsStaysInRange() {
        SetGlobal("total_session_seconds_elapsed", QString::number(std::numeric_limits<qint64>::max()));
        AppTest::AdvanceSeconds(5);
        QCOMPARE(Application::Obj()->TotalSessionSecondsElapsed(), std::numeric_limits<qint64>::max());
        SetGlobal("total_session_seconds_elapsed", "0");
    }

    // Through the real load and saves in the temporary HOME: nothing stored, then two saves.
    void savesAddOnlyTheSecondsBetween() {
        Application* application = Application::Obj();
        const QString folder = AppTest::Home().dataFolder();
        SetGlobal("total_session_seconds_elapsed", "0");
        QSignalSpy noData(dataSaver, &DataSaver::noData);
        dataSaver->load(folder);
        QCOMPARE(noData.count(), 1);

        AppTest::AdvanceSeconds(42);
        const qint64 beforeFirst = application->CurrentSessionSecondsElapsed();
        QVERIFY(beforeFirst >= 42);
        QCOMPARE(application->TotalSessionSecondsElapsed(), beforeFirst);

        QSignalSpy saved(dataSaver, &DataSaver::dataSaved);
        dataSaver->save(folder);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(GetGlobal("total_session_seconds_elapsed").asString(), QString::number(beforeFirst));
        QCOMPARE(application->CurrentSessionSecondsElapsed(), qint64(0));
        QCOMPARE(application->TotalSessionSecondsElapsed(), beforeFirst);

        AppTest::AdvanceSeconds(7);
        dataSaver->save(folder);
        QCOMPARE(saved.count(), 2);
        const QString total = QString::number(beforeFirst + 7);
        QCOMPARE(GetGlobal("total_session_seconds_elapsed").asString(), total);
        QCOMPARE(application->CurrentSessionSecondsElapsed(), qint64(0));

        // What the newest file holds, read by the independent reader of the layout.
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty() || DataFileReader().isEmpty())
            QSKIP("python3 or the data file reader is missing; the store above was checked");
        const QString file = NewestDataFile(folder);
        QVERIFY(!file.isEmpty());
        QProcess reader;
        reader.start(python, {DataFileReader(), file});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split('\n');
        QVERIFY2(lines.contains("link global:total_session_seconds_elapsed global_value:" + total),
                 qPrintable(lines.filter("total_session").join('\n')));
    }

    void cleanupTestCase() {
        qApp->removeEventFilter(&m_counter);
        m_main.reset();
        m_dialog.reset();
    }

private:
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<QWidget> m_dialog;
    ActivationCounter m_counter;
    QStringList m_signals;
};

BRINDLEX_APP_TEST_MAIN(TestApplication)
#include "tst_Application.moc"
