// The wish-list searcher over the real server connection in this process, logged in to TestServer
// on 127.0.0.1: the wait period the server gives sets the timer (read, never waited for), and each
// tick fired by the test sends the next enabled term as a low-priority search.
#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/LogCapture.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "views/search/WishListSearcher.h"

#include <QTest>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr quint32 kFileSearch = 26;
constexpr quint32 kWishListWait = 104;
constexpr quint32 kWishListSearch = 103;

} // namespace

class TestWishListSearcher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = m_client.startLoggedIn(m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        mp_searcher = new WishListSearcher(gp_server, this);
        QCOMPARE(wishListSearcher, mp_searcher);
        QCOMPARE(GetVGlobal("wish_list_search_index").asString(), QString("0"));
        QVERIFY(!mp_searcher->timer()->isActive());
    }

    // The period in seconds becomes the interval, kept between 1 s and the largest a timer takes;
    // the log names the interval used; every message restarts the timer.
    void waitPeriod_data() {
        QTest::addColumn<quint32>("seconds");
        QTest::addColumn<int>("interval");
        QTest::newRow("a minute") << 60u << 60000;
        QTest::newRow("zero") << 0u << 1000;
        QTest::newRow("largest") << 4294967295u << 2147483647;
        QTest::newRow("again a minute") << 60u << 60000;
    }
    void waitPeriod() {
        QFETCH(quint32, seconds);
        QFETCH(int, interval);
        LogCapture log;
        QTimer* timer = mp_searcher->timer();
        timer->setInterval(12345);
        m_server.send(kWishListWait, WireBytes().u32(seconds));
        QTRY_COMPARE(timer->interval(), interval);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(GetVGlobal("wish_list_wait").asString(), QString::number(seconds));
        QCOMPARE(log.texts("Wish List"),
                 QStringList{QString("Wish list wait period set to %1 milliseconds").arg(interval)});
    }

    // Enabled terms in code-unit order, one per tick; a term disabled between ticks moves the
    // rest at once; the index wraps.
    void rotation() {
        Item enabled = d["wish_list_item_enabled"]->globalItem();
        for (const char* term : {"beta", "Alpha", "gamma"})
            d["wish_list_item"]->item(Value(term)) += enabled;
        d["wish_list_item"]->item(Value("delta"));
        SetVGlobal("wish_list_search_index", Value("0"));
        LogCapture log;
        m_server.clearFrames();
        auto tick = [this] { fire(); };
        for (int n = 0; n < 4; ++n)
            tick();
        QTRY_COMPARE(m_server.framesOf(kWishListSearch).size(), 4);
        QCOMPARE(terms(), (QStringList{"Alpha", "beta", "gamma", "Alpha"}));
        QCOMPARE(GetVGlobal("wish_list_search_index").asString(), QString("1"));
        // Now at "beta"; without it, position 1 is "gamma".
        d["wish_list_item"]->hasItem(Value("beta")).disconnect(enabled);
        tick();
        tick();
        QTRY_COMPARE(m_server.framesOf(kWishListSearch).size(), 6);
        QCOMPARE(terms(), (QStringList{"Alpha", "beta", "gamma", "Alpha", "gamma", "Alpha"}));
        QCOMPARE(log.texts("Wish List").first(), QString("Sent wish list search: Alpha"));
        QCOMPARE(log.texts("Wish List").size(), 6);
        // Each went out with its own ticket, joined to its term.
        for (const TestServer::Frame& frame : m_server.framesOf(kWishListSearch)) {
            const quint32 ticket = qFromLittleEndian<quint32>(frame.payload.constData());
            const Item request = d["search_request"]->hasItem(Value(ticket));
            QVERIFY(request.isNotNull());
            QVERIFY(request.isConnected("wish_list_item"));
        }
        QVERIFY(m_server.framesOf(kFileSearch).isEmpty());
    }

    // No enabled term: nothing sent, nothing logged, the index stays; a term enabled afterwards is
    // the first thing the server sees.
    void nothingEnabled() {
        for (Item wish : d["wish_list_item"]->items())
            wish.disconnect("wish_list_item_enabled");
        SetVGlobal("wish_list_search_index", Value("2"));
        LogCapture log;
        m_server.clearFrames();
        fire();
        QVERIFY(log.texts("Wish List").isEmpty());
        QCOMPARE(GetVGlobal("wish_list_search_index").asString(), QString("2"));
        d["wish_list_item"]->item(Value("marker")) += d["wish_list_item_enabled"]->globalItem();
        fire();
        QTRY_COMPARE(m_server.framesOf(kWishListSearch).size(), 1);
        QCOMPARE(terms(), QStringList{"marker"});
        QCOMPARE(GetVGlobal("wish_list_search_index").asString(), QString("0"));
    }

    // An index left beyond the end sends the term at index modulo n and restarts at 0; a
    // negative one sends the first; one that is no number counts as 0.
    void index_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("next");
        QTest::newRow("beyond") << "7"
                                << "i1"
                                << "0";
        QTest::newRow("largest") << "2147483647"
                                 << "i1"
                                 << "0";
        QTest::newRow("negative") << "-4"
                                  << "i0"
                                  << "0";
        QTest::newRow("no number") << "x"
                                   << "i0"
                                   << "1";
    }
    void index() {
        QFETCH(QString, index);
        QFETCH(QString, term);
        QFETCH(QString, next);
        for (Item wish : d["wish_list_item"]->items())
            wish.remove();
        for (const char* name : {"i0", "i1", "i2"})
            d["wish_list_item"]->item(Value(name)) += d["wish_list_item_enabled"]->globalItem();
        SetVGlobal("wish_list_search_index", Value(index));
        m_server.clearFrames();
        fire();
        QTRY_COMPARE(m_server.framesOf(kWishListSearch).size(), 1);
        QCOMPARE(terms(), QStringList{term});
        QCOMPARE(GetVGlobal("wish_list_search_index").asString(), next);
    }

private:
    // One tick of the searcher's timer, as the timer itself would give it.
    void fire() { QVERIFY(QMetaObject::invokeMethod(mp_searcher->timer(), "timeout")); }

    // The terms of the wish-list searches the server received, in order, after [u32 ticket].
    QStringList terms() {
        QStringList texts;
        for (const TestServer::Frame& frame : m_server.framesOf(kWishListSearch)) {
            const QByteArray payload = frame.payload;
            const quint32 ticket = qFromLittleEndian<quint32>(payload.constData());
            const QString term = QString::fromUtf8(payload.mid(8));
            if (payload == QByteArray(WireBytes().u32(ticket).text(term)))
                texts << term;
            else
                texts << "<malformed>";
        }
        return texts;
    }

    TestServer m_server;
    TransfersClient m_client;
    WishListSearcher* mp_searcher = nullptr;
};

QTEST_MAIN(TestWishListSearcher)
#include "tst_WishListSearcher.moc"
