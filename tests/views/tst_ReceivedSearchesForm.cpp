// The received-searches list of the search page over the real engines in this process: searches
// relayed by TestServer go in newest first; matches are marked; the list keeps 500; a burst in
// one turn gives the same list as one search per turn; paused, nothing goes in.
#include "shares/SharedFoldersManager.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "views/search/ReceivedSearchesForm.h"
#include "views/search/SearchForm.h"

#include <QTest>
#include <QTreeWidget>

namespace {

QStringList Column(const QTreeWidget* ip_list, int i_column) {
    QStringList texts;
    for (int n = 0; n < ip_list->topLevelItemCount(); ++n)
        texts << ip_list->topLevelItem(n)->text(i_column);
    return texts;
}

} // namespace

class TestReceivedSearchesForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = m_client.startLoggedIn(m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        mp_form = m_client.search()->receivedSearchesForm();
        QVERIFY(mp_form);
        QCOMPARE(receivedSearchesForm, mp_form);
        mp_list = mp_form->searchList();
        QCOMPARE(mp_list->headerItem()->text(0), QString("Search"));
        QCOMPARE(mp_list->headerItem()->text(1), QString("Match"));
        QCOMPARE(mp_list->columnWidth(0), 320);
        QCOMPARE(mp_list->columnWidth(1), 50);
    }

    // Searches relayed by the server, newest first; the same text twice gives two rows.
    void relayed() {
        for (const char* text : {"first words", "second words", "second words"})
            m_server.send(26, WireBytes().text("stranger").u32(7).text(text));
        QTRY_COMPARE(mp_list->topLevelItemCount(), 3);
        QCOMPARE(Column(mp_list, 0), (QStringList{"second words", "second words", "first words"}));
        QCOMPARE(Column(mp_list, 1), (QStringList{"", "", ""}));
    }

    void match() {
        mp_form->OnSearchProcessed("found", true);
        QTRY_COMPARE(mp_list->topLevelItem(0)->text(0), QString("found"));
        QTreeWidgetItem* row = mp_list->topLevelItem(0);
        QCOMPARE(row->text(1), QString("Match"));
        QCOMPARE(row->foreground(1).color(), QColor(0, 85, 0));
        QCOMPARE(row->foreground(0), QTreeWidgetItem().foreground(0));
        QVERIFY(!mp_list->currentItem());
    }

    // 501 in one turn leave the 500 newest, as 501 turns of one do.
    void trimmed() {
        for (int n = 0; n < 501; ++n)
            mp_form->OnSearchProcessed(QString("burst %1").arg(n), n % 7 == 0);
        QTRY_COMPARE(mp_list->topLevelItem(0)->text(0), QString("burst 500"));
        QCOMPARE(mp_list->topLevelItemCount(), 500);
        const QStringList burst = Column(mp_list, 0);
        const QStringList marks = Column(mp_list, 1);
        QCOMPARE(burst.last(), QString("burst 1"));
        for (int n = 0; n < 501; ++n) {
            mp_form->OnSearchProcessed(QString("burst %1").arg(n), n % 7 == 0);
            QTRY_COMPARE(mp_list->topLevelItem(0)->text(0), QString("burst %1").arg(n));
        }
        QCOMPARE(Column(mp_list, 0), burst);
        QCOMPARE(Column(mp_list, 1), marks);
    }

    // Paused, searches leave no trace; the action reads "Resume" until resumed.
    void paused() {
        ActionSetToolBar* bar = m_client.actionBar();
        emit bar->actionTriggered(mp_form, "pause_unpause");
        QVERIFY(mp_form->isPaused());
        QCOMPARE(TransfersClient::widgetActionText(mp_form, "pause_unpause"), QString("Resume"));
        m_server.send(26, WireBytes().text("stranger").u32(8).text("while paused"));
        mp_form->OnSearchProcessed("also paused", false);
        // Another widget's action or another key changes nothing.
        emit bar->actionTriggered(mp_list, "pause_unpause");
        emit bar->actionTriggered(mp_form, "Pause_unpause");
        QVERIFY(mp_form->isPaused());
        // The relayed search has been processed once this marker search arrives after it.
        QSignalSpy processed(sharedFoldersManager, &SharedFoldersManager::searchProcessed);
        m_server.send(26, WireBytes().text("stranger").u32(9).text("marker"));
        QTRY_COMPARE(processed.count(), 2);
        emit bar->actionTriggered(mp_form, "pause_unpause");
        QVERIFY(!mp_form->isPaused());
        QCOMPARE(TransfersClient::widgetActionText(mp_form, "pause_unpause"), QString("Pause"));
        mp_form->OnSearchProcessed("resumed", false);
        QTRY_COMPARE(mp_list->topLevelItem(0)->text(0), QString("resumed"));
        QCOMPARE(mp_list->topLevelItem(1)->text(0), QString("burst 500"));
    }

private:
    TestServer m_server;
    TransfersClient m_client;
    ReceivedSearchesForm* mp_form = nullptr;
    QTreeWidget* mp_list = nullptr;
};

QTEST_MAIN(TestReceivedSearchesForm)
#include "tst_ReceivedSearchesForm.moc"
