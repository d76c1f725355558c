// A peer with a name of 100,006 characters sends many small messages to the real peer messenger
// over loopback, with the diagnostics form and an open item log dialog offscreen: every line
// carries a bounded part of the name, the cut marked, and every view stays within its lines and
// characters.
#include "peer/PeerMessenger.h"
#include "store/Data.h"
#include "store/DiagnosticsLog.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "support/LoggedInMessenger.h"
#include "support/TemporaryHome.h"
#include "views/diagnostics/DiagnosticsForm.h"
#include "views/diagnostics/ItemLogDialog.h"
#include "views/diagnostics/PlainTextLines.h"

#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

int LongestLine(QTextBrowser* ip_browser) {
    int longest = 0;
    for (QTextBlock block = ip_browser->document()->begin(); block.isValid(); block = block.next())
        longest = qMax(longest, block.length());
    return longest;
}

} // namespace

class TestLogViewBounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(m_env.setUp());
        mp_form.reset(new DiagnosticsForm(nullptr));
        mp_form->init(nullptr, nullptr);
        mp_form->RegisterLoggableItemType("user");
        SetGlobal("show_diagnostics", "yes");
        SetGlobal("user_level_logging", "yes");
    }
    void cleanupTestCase() { mp_form.reset(); }

    void longPeerName() {
        const QString name = "p" + QString(100005, QLatin1Char('n'));
        TestPeer peer;
        QVERIFY(m_env.introduce(peer, name));
        const Item user = d["user"]->hasItem(Value(name));
        QVERIFY(user.isNotNull());
        // Open before the messages: it takes each new record as it is made.
        std::unique_ptr<ItemLogDialog> dialog(new ItemLogDialog(user));
        constexpr int kMessages = DiagnosticsLog::kMaxRecordsPerItem + 2000;
        for (int n = 0; n < kMessages; ++n)
            peer.sendFrame(TestPeer::Message(52));
        // The marker comes last on the same connection.
        peer.sendFrame(TestPeer::Message(1, WireBytes().str("marker").bytes()));
        const QString marker = PeerMessenger::MessageCodeToString(1);
        QTextBrowser* all = dialog->areaBrowser("All");
        // Twelve thousand records, each shown in two views: under the sanitizers on a loaded machine
        // that took 54 s once.
        QTRY_VERIFY_WITH_TIMEOUT(all->document()->lastBlock().text().contains(marker), 4 * kResultTimeoutMs);

        const QString part = LogPart(name);
        QCOMPARE(part.size(), kMaxLoggedPartChars + 1);
        QVERIFY(all->document()->lastBlock().text().endsWith("from user " + part));
        QTextBrowser* tab = mp_form->areaBrowser("Peer Messenger");
        QVERIFY(tab);
        QVERIFY(tab->document()->lastBlock().text().endsWith("from user " + part));
        for (QTextBrowser* view : {tab, all, dialog->areaBrowser("Peer Messenger")}) {
            QVERIFY(view);
            QVERIFY(view->document()->characterCount() <= kMaxPlainViewChars);
            QVERIFY2(LongestLine(view) <= 40 + kMaxLogTextChars,
                     qPrintable(QString::number(LongestLine(view))));
        }
        QVERIFY(all->document()->blockCount() <= ItemLogDialog::kMaxLinesPerTab);
        QVERIFY(user.itemCount("item_log") <= quint64(DiagnosticsLog::kMaxRecordsPerItem));
        // The records keep the bounded text too.
        for (const Item& record : user.items("item_log"))
            QVERIFY(record.hasItem("log_text").asString().size() <= kMaxLogTextChars + 1);
    }

private:
    TemporaryHome m_home;
    LoggedInMessenger m_env;
    std::unique_ptr<DiagnosticsForm> mp_form;
};

QTEST_MAIN(TestLogViewBounds)
#include "tst_LogViewBounds.moc"
