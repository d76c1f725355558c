// The tray's availability is asked of the desktop once per while, not once per message.
#include "platform/SystemTray.h"
#include "support/ScriptedClock.h"

#include <QApplication>
#include <QtTest>

class TestSystemTrayCache : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::Install(nullptr); }

    void availabilityIsAskedOncePerWhile() {
        ScriptedClock clock;
        Clock::Install(&clock);
        int asked = 0;
        bool offered = true;
        SystemTray tray(nullptr, [&] {
            ++asked;
            return offered;
        });
        for (int i = 0; i < 10000; ++i)
            QVERIFY(tray.isAvailable());
        QCOMPARE(asked, 1);

        // The desktop's tray goes: seen once the cached answer is old.
        offered = false;
        clock.advance(SystemTray::kAvailabilityCacheMs - 1);
        QVERIFY(tray.isAvailable());
        QCOMPARE(asked, 1);
        clock.advance(1);
        QVERIFY(!tray.isAvailable());
        QCOMPARE(asked, 2);
        QVERIFY(!tray.isAvailable());
        QCOMPARE(asked, 2);

        // A clock set back asks again rather than trust an answer from the future.
        offered = true;
        clock.advance(-60000);
        QVERIFY(tray.isAvailable());
        QCOMPARE(asked, 3);
    }
};

QTEST_MAIN(TestSystemTrayCache)
#include "tst_SystemTrayCache.moc"
