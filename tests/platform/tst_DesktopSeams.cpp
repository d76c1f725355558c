// The real desktop seams once each: the sound player without a sound device, the tray under the
// offscreen platform, the URL opener under an X server the test starts, and the balloon markup.
#include "platform/DesktopSoundPlayer.h"
#include "platform/NotificationMarkup.h"
#include "platform/SoundPlayer.h"
#include "platform/SystemTray.h"
#include "platform/UrlOpener.h"
#include "support/AudioFixtures.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestDesktopSeams : public QObject {
    Q_OBJECT
private slots:
    void markup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "alice is online"
                               << "alice is online";
        QTest::newRow("tags") << "<b>x</b>"
                              << "&lt;b&gt;x&lt;/b&gt;";
        // The ampersand has to be replaced before the brackets, or the "&" of a fresh "&lt;" would
        // be escaped again. Text that already looks like an entity is escaped too, so the user
        // sees it as it was typed.
        QTest::newRow("ampersand first") << "R&B &lt;"
                                         << "R&amp;B &amp;lt;";
        QTest::newRow("blanks kept") << "a  b"
                                     << "a  b";
    }

    void markup() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeNotificationMarkup(text), escaped);
    }

    void desktopSeamsByDefault() {
        // With nothing installed by the test, the accessor must yield the real desktop player.
        QVERIFY(dynamic_cast<DesktopSoundPlayer*>(SoundPlayer::Obj()));
        QVERIFY(UrlOpener::Obj());
    }

    // There is no result to compare: the test passes if a playable file and a missing one both
    // leave the process running.
    void soundWithoutDevice() {
        QTemporaryDir folder;
        const QString wav = folder.filePath("beep.wav");
        QVERIFY(WriteWavFile(wav, 8000, 16, 1, 1));
        SoundPlayer::Obj()->play(wav);
        SoundPlayer::Obj()->play(folder.filePath("missing.wav"));
        // Work left to the event loop runs here, while the folder with the sound file still
        // exists.
        QCoreApplication::processEvents();
    }

    void trayUnderOffscreen() {
        if (QGuiApplication::platformName() != "offscreen")
            QSKIP("needs the offscreen platform");
        SystemTray tray;
        QVERIFY(!tray.isAvailable());
        // Harmless without a notification area.
        tray.setIcon(QIcon());
        tray.show();
        // An empty title and a text made of markup characters must do no harm either.
        tray.showBalloon("", "<b>&</b>", QSystemTrayIcon::Information, 10000);
    }

    void urlOpenerUnderX() {
        const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
        const QString helper = QCoreApplication::applicationDirPath() + "/platform_urlopener_helper";
        if (xvfbRun.isEmpty() || QStandardPaths::findExecutable("Xvfb").isEmpty())
            QSKIP("xvfb-run or Xvfb is not installed");
        // A missing X server only skips the test, but a missing helper fails it.
        QVERIFY(QFile::exists(helper));
        QTemporaryDir folder;
        const QString record = folder.filePath("opened.txt");
        // A stand-in for the desktop's opener: it writes down what it was given.
        const QString stub = folder.filePath("xdg-open");
        QFile script(stub);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The text goes to a ".part" file that is renamed when complete, so a record that exists
        // under its final name is never half written.
        script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.close();
        // A search along PATH accepts only executable files.
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The stub's folder comes first, so it is found before an installed xdg-open.
        environment.insert("PATH", folder.path() + ":" + environment.value("PATH"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // These variables could steer the opener to a particular desktop or browser instead of
        // xdg-open. DISPLAY goes too, as xvfb-run supplies its own.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "BROWSER",
                                 "GNOME_DESKTOP_SESSION_ID", "DISPLAY"})
            environment.remove(name);
        // The escapes must arrive unchanged: a decoded %26 would become "&" and split the user
        // name into two parameters.
        const QString url = "http://www.brindlex.net/qtlogin.php?username=a%26b%20c";
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(xvfbRun, {"-a", helper, url});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // The opener may still be running when the helper has exited, so its record is awaited.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
        QFile opened(record);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(opened.readAll()), url + "\n");
    }
};

// The tray needs a full QApplication, which the guiless variant does not create.
QTEST_MAIN(TestDesktopSeams)
#include "tst_DesktopSeams.moc"
