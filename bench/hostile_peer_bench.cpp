// What hostile peers and a hostile server can make the search page, the received searches and the
// log views cost, over the real engines in this process, offscreen with the pages shown, logged in
// to TestServer, the peers TestPeers on loopback sending real bytes. Each case prints its longest
// event-loop turn and the growth of the peak memory while it ran:
// - over-cap reply: 131,072 public and 50,000 private results (about what the decode budget lets through) in
// one reply, limit 10,000;
// - identical records: the same, every record the first one again;
// - limit off: 200 peers of 5,000 results each;
// - 131,072-char paths: 200 results whose paths are 131,072 characters long, shown, then the
//   reversed folder text of each made as the transfers view makes it;
// - long received searches: 500 searches of 131,000 characters from the server and 500 relayed;
// - long peer name: a peer with a name of 100,006 characters sends 2,000 messages, with the
//   diagnostics form and the peer's item log dialog open; beside the same from a name of 6.
//   hostile_peer_bench [case ...]   (cases: overcap identical limitoff paths searches logname
//   logshort)
#include "BenchMemory.h"
#include "TurnMeter.h"

#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/TextHelpers.h"
#include "support/PeakMemory.h"
#include "support/RecordBytes.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "views/diagnostics/DiagnosticsForm.h"
#include "views/diagnostics/ItemLogDialog.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using RecordBytes::File;
using RecordBytes::Zlib;

namespace {

// Counts the replies the messenger decoded: its signal passes the lists by reference, which a
// QSignalSpy cannot keep.
class ReplyCounter : public QObject {
public:
    ReplyCounter() {
        connect(peerMessenger, &PeerMessenger::ReceivedSearchResults, this, [this] { ++count; });
    }
    int count = 0;
};

// Runs the sends one per turn of the event loop, so that the driver's own writes never make a
// long turn of their own; true once all have run.
bool SendEachTurn(const std::vector<std::function<void()>>& i_sends, int i_timeoutMs) {
    std::size_t next = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (next < i_sends.size())
            i_sends[next++]();
        else
            timer.stop();
    });
    timer.start();
    return QTest::qWaitFor([&] { return next >= i_sends.size(); }, i_timeoutMs);
}

constexpr double kTurnAimMs = 250;
constexpr double kGrowthAimMiB = 150;

QByteArray Reply(const QString& i_user, quint32 i_ticket, const WireBytes& i_public,
                 const WireBytes& i_private) {
    WireBytes plain;
    plain.text(i_user).u32(i_ticket).append(i_public).u8(1).i32(100).i32(0).u32(0).append(i_private);
    return TestPeer::Message(9, Zlib(plain.bytes()));
}

WireBytes Distinct(const QByteArray& i_prefix, int i_count) {
    WireBytes list;
    list.u32(static_cast<quint32>(i_count));
    for (int n = 0; n < i_count; ++n)
        list.append(File("m\\" + i_prefix + "\\tune " + QByteArray::number(n), 1000));
    return list;
}

WireBytes Identical(int i_count) {
    WireBytes list;
    list.u32(static_cast<quint32>(i_count))
        .append(File("m\\same\\tune", 1000))
        .raw(QByteArray(i_count - 1, '\0'));
    return list;
}

class Case {
public:
    explicit Case(const char* i_name) : m_name(i_name) {
        PeakMemory::ResetPeak();
        m_before = PeakMemory::PeakKilobytes();
        m_meter.Start();
    }
    void finish(const QString& i_note = QString()) {
        m_meter.Stop();
        const double grown = (PeakMemory::PeakKilobytes() - m_before) / 1024.0;
        m_meter.Print(m_name, kTurnAimMs);
        std::printf("%s memory growth: %.1f MiB (aim %.0f MiB)%s%s\n", m_name, grown, kGrowthAimMiB,
                    i_note.isEmpty() ? "" : "; ", qPrintable(i_note));
        std::fflush(stdout);
    }

private:
    const char* m_name;
    qint64 m_before = 0;
    TurnMeter m_meter;
};

int FileRows(const QTreeWidget* ip_tree) {
    int rows = 0;
    for (int u = 0; u < ip_tree->topLevelItemCount(); ++u)
        for (int f = 0; f < ip_tree->topLevelItem(u)->childCount(); ++f)
            rows += ip_tree->topLevelItem(u)->child(f)->childCount();
    return rows;
}

class Bench {
public:
    bool start() {
        const QString failure = m_client.startLoggedIn(m_server);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            return false;
        }
        mp_page = m_client.search();
        mp_tabs = mp_page->findChild<QTabWidget*>("searchTabControl");
        m_client.tabs()->resize(1000, 690);
        m_client.tabs()->setCurrentWidget(mp_page);
        return true;
    }

    quint32 search(const QString& i_text) {
        QSignalSpy requested(gp_server, &Server::SearchRequested);
        QComboBox* box = mp_page->findChild<QComboBox*>("searchEdit");
        box->lineEdit()->setText(i_text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        return requested.isEmpty() ? 0 : requested.first().at(0).toUInt();
    }

    SearchResultsForm* currentTab() const {
        return qobject_cast<SearchResultsForm*>(mp_tabs->currentWidget());
    }

    void closeTabs() {
        while (mp_tabs->count() > 0) {
            emit mp_tabs->tabCloseRequested(0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        m_peers.clear();
        QCoreApplication::processEvents();
    }

    TestPeer* peer(const QString& i_user) {
        m_peers.emplace_back(new TestPeer);
        return TransfersClient::introducePeer(*m_peers.back(), i_user) ? m_peers.back().get() : nullptr;
    }

    // One peer sends the reply; the case ends once it is handled and the tab has sorted.
    void oneReply(const char* i_name, const WireBytes& i_public, const WireBytes& i_private) {
        SetGlobal("show_private_search_results", "yes");
        const quint32 ticket = search("tune");
        SearchResultsForm* tab = currentTab();
        TestPeer* sender = peer("flood");
        ReplyCounter replies;
        const QByteArray message = Reply("flood", ticket, i_public, i_private);
        Case run(i_name);
        sender->sendFrame(message);
        QTest::qWaitFor([&] { return replies.count >= 1; }, 60000);
        // The one sort a second after the rows came.
        QTest::qWait(1200);
        run.finish(QString("%1 rows shown").arg(FileRows(tab->searchResults())));
        closeTabs();
    }

    void overCap() {
        SetGlobal("max_results_per_search_enabled", "yes");
        SetGlobal("max_results_per_search", "10000");
        oneReply("over-cap reply", Distinct("a", 131072), Distinct("b", 50000));
    }

    void identical() { oneReply("identical records", Identical(131072), Identical(50000)); }

    void limitOff() {
        SetGlobal("max_results_per_search_enabled", "no");
        const quint32 ticket = search("tune");
        SearchResultsForm* tab = currentTab();
        std::vector<QByteArray> messages;
        std::vector<TestPeer*> senders;
        for (int n = 0; n < 200; ++n) {
            const QString user = QString("peer%1").arg(n);
            senders.push_back(peer(user));
            messages.push_back(Reply(user, ticket, Distinct("p", 5000), WireBytes().u32(0)));
        }
        ReplyCounter replies;
        std::vector<std::function<void()>> sends;
        for (int n = 0; n < 200; ++n)
            if (senders[n])
                sends.push_back([&, n] { senders[n]->sendFrame(messages[n]); });
        Case run("limit off, 200 peers x 5,000");
        SendEachTurn(sends, 120000);
        QTest::qWaitFor([&] { return replies.count >= 200; }, 120000);
        QTest::qWait(1200);
        run.finish(QString("%1 rows shown").arg(FileRows(tab->searchResults())));
        SetGlobal("max_results_per_search_enabled", "yes");
        closeTabs();
    }

    void paths() {
        const quint32 ticket = search("tune");
        SearchResultsForm* tab = currentTab();
        QByteArray deep;
        while (deep.size() < 131072 - 16)
            deep += "d\\";
        WireBytes list;
        list.u32(200);
        std::vector<QString> folders;
        for (int n = 0; n < 200; ++n) {
            // With its file name the path is 131,072 bytes, the longest text the wire carries.
            QByteArray folder = deep + QByteArray::number(n);
            folder += QByteArray(131072 - 5 - folder.size(), 'f');
            folders.push_back(QString::fromLatin1(folder));
            list.append(File(folder + "\\tune", 1000));
        }
        TestPeer* sender = peer("deep");
        ReplyCounter replies;
        const QByteArray message = Reply("deep", ticket, list, WireBytes().u32(0));
        Case run("131,072-char paths");
        sender->sendFrame(message);
        QTest::qWaitFor([&] { return replies.count >= 1; }, 60000);
        // The transfers view's folder texts for as many downloads, in one turn.
        int total = 0;
        double reversing = 0;
        QTimer::singleShot(0, [&] {
            QElapsedTimer clock;
            clock.start();
            for (const QString& folder : folders)
                total += ReversePathname(folder).size();
            reversing = clock.nsecsElapsed() / 1e6;
        });
        QTest::qWait(1200);
        run.finish(QString("%1 rows shown, %2 characters reversed in %3 ms")
                       .arg(FileRows(tab->searchResults()))
                       .arg(total)
                       .arg(reversing, 0, 'f', 1));
        closeTabs();
    }

    void searches() {
        QSignalSpy processed(sharedFoldersManager, &SharedFoldersManager::searchProcessed);
        const QString text(131000, QLatin1Char('l'));
        std::vector<WireBytes> direct;
        std::vector<WireBytes> relayed;
        for (int n = 0; n < 500; ++n) {
            direct.push_back(WireBytes().text("stranger").u32(n).text(text));
            relayed.push_back(WireBytes().u8(3).u32(49).text("relayer").u32(n).text(text));
        }
        std::vector<std::function<void()>> sends;
        for (int n = 0; n < 500; ++n) {
            sends.push_back([&, n] { m_server.send(26, direct[n]); });
            sends.push_back([&, n] { m_server.send(93, relayed[n]); });
        }
        sends.push_back([&] { m_server.send(26, WireBytes().text("stranger").u32(9999).text("marker")); });
        Case run("long received searches");
        SendEachTurn(sends, 120000);
        QTest::qWaitFor([&] { return processed.count() >= 1; }, 120000);
        QTest::qWait(200);
        run.finish(QString("%1 listed").arg(processed.count()));
    }

    void logName(int i_length, const char* i_label) {
        // One form for the process: it is the log's one sink and relates the user type once.
        if (!mp_form) {
            mp_form = new DiagnosticsForm(nullptr);
            mp_form->init(nullptr, dataSaver);
            mp_form->RegisterLoggableItemType("user");
            mp_form->resize(1000, 690);
            mp_form->show();
        }
        DiagnosticsForm* form = mp_form;
        SetGlobal("show_diagnostics", "yes");
        SetGlobal("user_level_logging", "yes");
        const QString name = "p" + QString(i_length - 1, QLatin1Char('n'));
        TestPeer* sender = peer(name);
        const Item user = d["user"]->hasItem(Value(name));
        auto* dialog = new ItemLogDialog(user);
        dialog->show();
        Case run(i_label);
        for (int n = 0; n < 2000; ++n)
            if (sender)
                sender->sendFrame(TestPeer::Message(52));
        if (sender)
            sender->sendFrame(TestPeer::Message(1, WireBytes().str("marker").bytes()));
        const QString marker = PeerMessenger::MessageCodeToString(1);
        QTextBrowser* all = dialog->areaBrowser("All");
        QTest::qWaitFor([&] { return all->document()->lastBlock().text().contains(marker); }, 120000);
        QTest::qWait(200);
        QTextBrowser* tab = form->areaBrowser("Peer Messenger");
        run.finish(QString("%1 characters in the tab, %2 in the dialog")
                       .arg(tab ? tab->document()->characterCount() : 0)
                       .arg(all->document()->characterCount()));
        delete dialog;
        SetGlobal("show_diagnostics", "no");
        m_peers.clear();
    }

private:
    TestServer m_server;
    TransfersClient m_client;
    SearchForm* mp_page = nullptr;
    QTabWidget* mp_tabs = nullptr;
    DiagnosticsForm* mp_form = nullptr;
    std::vector<std::unique_ptr<TestPeer>> m_peers;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList cases = app.arguments().mid(1);
    if (cases.isEmpty())
        cases = QStringList{"overcap", "identical", "limitoff", "paths", "searches", "logname", "logshort"};
    Bench bench;
    if (!bench.start())
        return 1;
    for (const QString& name : cases) {
        if (name == "overcap")
            bench.overCap();
        else if (name == "identical")
            bench.identical();
        else if (name == "limitoff")
            bench.limitOff();
        else if (name == "paths")
            bench.paths();
        else if (name == "searches")
            bench.searches();
        else if (name == "logname")
            bench.logName(100006, "long peer name through log views");
        else if (name == "logshort")
            bench.logName(6, "short peer name through log views (baseline)");
    }
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
