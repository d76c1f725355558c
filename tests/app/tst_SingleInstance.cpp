// One instance per user and TMPDIR, with real processes: a second start reports that one is
// running and ends at once, taking nothing from the first; another TMPDIR is another place; a
// killed first instance leaves no lock behind.
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QProcessEnvironment WithTemp(const QString& i_tempPath) {
    QProcessEnvironment environment;
    environment.insert("TMPDIR", i_tempPath);
    return environment;
}

struct SecondStart {
    bool finished = false;
    int exitCode = -1;
    QString output;
    qint64 milliseconds = 0;
};

// Runs the helper to its end, as a user's second start of the client would run.
SecondStart StartAgain(const QString& i_home, const QString& i_tempPath) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", i_home);
    environment.insert("TMPDIR", i_tempPath);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(environment);
    SecondStart result;
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(BRINDLEX_INSTANCE_HELPER_PATH, QStringList());
    process.closeWriteChannel();
    result.finished = process.waitForFinished(10000);
    result.milliseconds = elapsed.elapsed();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (!result.finished)
        process.kill();
    return result;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_home.reset(new TemporaryHome);
        QVERIFY(m_home->isValid());
    }

    void cleanup() { m_home.reset(); }

    void secondStartReportsRunningAndTellsNothing() {
        HarnessProcess first(BRINDLEX_INSTANCE_HELPER_PATH);
        QVERIFY2(first.start(m_home->path(), WithTemp(m_home->tempPath())),
                 qPrintable(first.standardError()));
        QVERIFY(first.lines().contains("primary"));

        const SecondStart second = StartAgain(m_home->path(), m_home->tempPath());
        QVERIFY(second.finished);
        QCOMPARE(second.output, QString("running"));
        QCOMPARE(second.exitCode, 0);
        // It waits for nothing: one second, or twice what a start that ends at once takes where
        // start-up alone is slower (a sanitizer build on two busy cores), is the bound.
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const SecondStart ordinary = StartAgain(m_home->path(), elsewhere.path());
        QCOMPARE(ordinary.output, QString("primary\nready"));
        const qint64 bound = qMax<qint64>(1000, 2 * ordinary.milliseconds);
        QVERIFY2(second.milliseconds < bound, qPrintable(QString("%1 ms, an ordinary start %2 ms")
                                                             .arg(second.milliseconds)
                                                             .arg(ordinary.milliseconds)));

        // The second took nothing from the first: it still holds the lock, and still runs.
        QCOMPARE(StartAgain(m_home->path(), m_home->tempPath()).output, QString("running"));
        QVERIFY(first.sync("still here"));
        QCOMPARE(first.lines(), QStringList({"primary", "ready", "echo still here"}));
        QVERIFY(first.finish());
    }

    void anotherTempFolderIsAnotherPlace() {
        QTemporaryDir otherTemp;
        QVERIFY(otherTemp.isValid());
        HarnessProcess first(BRINDLEX_INSTANCE_HELPER_PATH);
        QVERIFY(first.start(m_home->path(), WithTemp(m_home->tempPath())));
        HarnessProcess second(BRINDLEX_INSTANCE_HELPER_PATH);
        QVERIFY(second.start(m_home->path(), WithTemp(otherTemp.path())));
        QVERIFY(first.lines().contains("primary"));
        QVERIFY(second.lines().contains("primary"));
        QVERIFY(first.finish());
        QVERIFY(second.finish());
    }

    void killedFirstLeavesNoStaleLock() {
        {
            HarnessProcess first(BRINDLEX_INSTANCE_HELPER_PATH);
            QVERIFY(first.start(m_home->path(), WithTemp(m_home->tempPath())));
            QVERIFY(first.lines().contains("primary"));
            QCOMPARE(StartAgain(m_home->path(), m_home->tempPath()).output, QString("running"));
            // The destructor kills it with SIGKILL: no clean-up of its own runs.
        }
        HarnessProcess next(BRINDLEX_INSTANCE_HELPER_PATH);
        QVERIFY2(next.start(m_home->path(), WithTemp(m_home->tempPath())), qPrintable(next.standardError()));
        QVERIFY(next.lines().contains("primary"));
        QCOMPARE(StartAgain(m_home->path(), m_home->tempPath()).output, QString("running"));
        QVERIFY(next.finish());
    }

    // A clean end releases the lock as well.
    void cleanEndReleasesTheLock() {
        {
            HarnessProcess first(BRINDLEX_INSTANCE_HELPER_PATH);
            QVERIFY(first.start(m_home->path(), WithTemp(m_home->tempPath())));
            QVERIFY(first.finish());
        }
        const SecondStart again = StartAgain(m_home->path(), m_home->tempPath());
        QVERIFY(again.finished);
        QCOMPARE(again.output, QString("primary\nready"));
    }

private:
    std::unique_ptr<TemporaryHome> m_home;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
