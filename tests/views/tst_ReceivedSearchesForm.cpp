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

    // A text past 4,096 bytes is neither listed nor answered, whether the server sends it or relays
    // it as a distributed message; one at the bound is both.
    void longTextsLeftOut_data() {
        QTest::addColumn<bool>("relayed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("listed");
        for (bool relayed : {false, true}) {
            const QByteArray from = relayed ? "relayed, " : "direct, ";
            QTest::newRow(from + "4,096 bytes") << relayed << QString(4096, QLatin1Char('a')) << true;
            QTest::newRow(from + "4,097 bytes") << relayed << QString(4097, QLatin1Char('a')) << false;
            QTest::newRow(from + "4,098 bytes in 2,049 characters")
                << relayed << QString(2049, QChar(0xE9)) << false;
            QTest::newRow(from + "131,000 characters")
                << relayed << QString(131000, QLatin1Char('l')) << false;
        }
    }
    void longTextsLeftOut() {
        QFETCH(bool, relayed);
        QFETCH(QString, text);
        QFETCH(bool, listed);
        QSignalSpy processed(sharedFoldersManager, &SharedFoldersManager::searchProcessed);
        const QString marker = QString("marker %1").arg(QTest::currentDataTag());
        for (const QString& search : {text, marker}) {
            if (relayed)
                m_server.send(93, WireBytes().u8(3).u32(49).text("stranger").u32(7).text(search));
            else
                m_server.send(26, WireBytes().text("stranger").u32(7).text(search));
        }
        QTRY_COMPARE(mp_list->topLevelItem(0)->text(0), marker);
        QCOMPARE(mp_list->topLevelItem(1)->text(0) == text, listed);
        QCOMPARE(processed.count(), listed ? 2 : 1);
        for (int n = 0; n < mp_list->topLevelItemCount(); ++n)
            QVERIFY(mp_list->topLevelItem(n)->text(0).toUtf8().size() <= 4096);
    }

    // The list itself takes no text past the bound, whoever hands it one.
    void listTakesNoLongText() {
        mp_form->OnSearchProcessed(QString(4097, QLatin1Char('z')), true);
        mp_form->OnSearchProcessed("after the long one", false);
        QTRY_COMPARE(mp_list->topLevelItem(0)->text(0), QString("after the long one"));
        QVERIFY(mp_list->topLevelItem(1)->text(0) != QString(4097, QLatin1Char('z')));
    }

private:
    TestServer m_server;
    TransfersClient m_client;
    ReceivedSearchesForm* mp_form = nullptr;
    QTreeWidget* mp_list = nullptr;
};

QTEST_MAIN(TestReceivedSearchesForm)
#include "tst_ReceivedSearchesForm.moc"
