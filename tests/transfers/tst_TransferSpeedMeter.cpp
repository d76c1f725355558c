/*
 * Moves a scripted clock by hand to check when a speed meter takes a sample, how it derives its
 * rates, and how a throttle turns bytes and time into a delay. The clock is installed before every
 * test and taken out after it, so the meter cases run on exact milliseconds without waiting. The
 * throttle cases need no clock: each row hands over the elapsed time and checks both the returned
 * delay and the carry left for the next call.
 */
#include "transfers/SpeedThrottle.h"
#include "transfers/TransferSpeedMeter.h"

#include "support/ScriptedClock.h"

#include <QtTest>

class tst_TransferSpeedMeter : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::Install(&m_clock); }
    void cleanup() { Clock::Install(nullptr); }

    void aSecondAdditionWithinHalfASecondAddsNoSample() {
        TransferSpeedMeter meter;
        meter.addBytes(100);
        QCOMPARE(meter.sampleCount(), 1);
        m_clock.advance(300);
        meter.addBytes(50);
        QCOMPARE(meter.sampleCount(), 1);
        QCOMPARE(meter.totalBytes(), 150);
        // The held-back bytes show in the next sample.
        m_clock.advance(700);
        // Adding nothing still takes a sample, as a full second has passed since the first: 150 -
        // 100 bytes over 1000 ms gives 50.
        meter.addBytes(0);
        QCOMPARE(meter.sampleCount(), 2);
        QCOMPARE(meter.getBytesPerSecond(), 50);
    }

    void keepsAtMostTenSamples() {
        TransferSpeedMeter meter;
        // Eleven additions from 0 to 10 s, one more than is kept. The last advance leaves the
        // clock at 11 s, which is why it is stepped back below.
        for (int i = 0; i < 11; ++i) {
            meter.addBytes(1000);
            m_clock.advance(1000);
        }
        QCOMPARE(meter.sampleCount(), 10);
        // Oldest kept sample is the second one (2000 bytes at 1 s); newest 11000 bytes at 10 s.
        m_clock.advance(-1000);
        // now = newest time; window of 5 s reaches back to 5 s (6000 bytes).
        QCOMPARE(meter.getBytesPerSecond(), 1000);
    }

    void rateIsMeasuredOverTheLastFiveSeconds() {
        TransferSpeedMeter meter;
        // 0, 1000, ..., 9000 ms; the first five seconds fast, the last five slow.
        for (int i = 0; i < 10; ++i) {
            // The totals are 400000 at 4 s and 405000 at 9 s, so an average over the whole run
            // would give 45000 instead of 1000.
            meter.addBytes(i == 0 ? 0 : (i <= 4 ? 100000 : 1000));
            if (i < 9)
                m_clock.advance(1000);
        }
        // From the sample at 4000 ms to the one at 9000 ms: 5 x 1000 bytes in 5 s.
        QCOMPARE(meter.getBytesPerSecond(), 1000);
    }

    void rateBetweenTheTwoNewestWhenOlderAreStale() {
        TransferSpeedMeter meter;
        QCOMPARE(meter.getBytesPerSecond(), 0);
        meter.addBytes(5);
        QCOMPARE(meter.getBytesPerSecond(), 0);
        m_clock.advance(1000);
        meter.addBytes(10000);
        QCOMPARE(meter.getBytesPerSecond(), 10000);
        // A stopped transfer keeps its last rate, however old the samples.
        m_clock.advance(60000);
        QCOMPARE(meter.getBytesPerSecond(), 10000);
    }

    void totalRateSinceCreation() {
        TransferSpeedMeter meter;
        QCOMPARE(meter.getTotalBytesPerSecond(), 0);
        meter.addBytes(3000);
        m_clock.advance(2000);
        // No bytes arrive any more, so the average sinks with time: 3000 over 2 s, then 3000 over
        // 3 s.
        QCOMPARE(meter.getTotalBytesPerSecond(), 1500);
        m_clock.advance(1000);
        QCOMPARE(meter.getTotalBytesPerSecond(), 1000);
    }

    void throttle_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("limit");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<qint64>("carry");
        QTest::addColumn<qint64>("delay");
        QTest::addColumn<qint64>("carryAfter");
        // The limit counts 1024 bytes to the KB: 65536 / 102400 is 0.64 s.
        QTest::newRow("64 KiB at 100 KB/s")
            << qint64(65536) << 100 << qint64(0) << qint64(0) << qint64(640) << qint64(0);
        QTest::newRow("50 KiB at 100 KB/s")
            << qint64(51200) << 100 << qint64(0) << qint64(0) << qint64(500) << qint64(0);
        QTest::newRow("part of the time passed")
            << qint64(51200) << 100 << qint64(200) << qint64(0) << qint64(300) << qint64(0);
        QTest::newRow("carry used and reset")
            << qint64(51200) << 100 << qint64(200) << qint64(100) << qint64(200) << qint64(0);
        // 500 ms are due and 600 are in hand, so there is no delay and 100 remain.
        QTest::newRow("carry covers it")
            << qint64(51200) << 100 << qint64(0) << qint64(600) << qint64(0) << qint64(100);
        QTest::newRow("time in hand becomes carry")
            << qint64(51200) << 100 << qint64(800) << qint64(0) << qint64(0) << qint64(300);
        QTest::newRow("no limit leaves carry")
            << qint64(51200) << 0 << qint64(0) << qint64(77) << qint64(0) << qint64(77);
    }

    void throttle() {
        QFETCH(qint64, bytes);
        QFETCH(int, limit);
        QFETCH(qint64, elapsed);
        QFETCH(qint64, carry);
        QFETCH(qint64, delay);
        QFETCH(qint64, carryAfter);
        // The call rewrites carry in place, hence the second comparison.
        QCOMPARE(ThrottleDelayMs(bytes, limit, elapsed, carry), delay);
        QCOMPARE(carry, carryAfter);
    }

private:
    ScriptedClock m_clock;
};

QTEST_GUILESS_MAIN(tst_TransferSpeedMeter)
#include "tst_TransferSpeedMeter.moc"
