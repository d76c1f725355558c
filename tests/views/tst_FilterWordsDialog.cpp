// The chat filter words dialog and the filter it edits: adding and removing words, what the filter
// then decides, and the pane of hidden messages (plain text, links through the opener, capped).
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "support/FakeUrlOpener.h"
#include "views/chat/ChatFilter.h"
#include "views/chat/FilterWordsDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

namespace {

// Gives the words in the order the list shows them, so comparing with it also checks the sorting.
// The list is found by its object name; if that changes, the pointer is null and the loop crashes.
QStringList Entries(FilterWordsDialog* ip_dialog) {
    QStringList entries;
    QListWidget* list = ip_dialog->findChild<QListWidget*>("wordList");
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// Sorted here so that the comparison doesn't depend on the order in which the store hands out its
// items.
QStringList Stored() {
    QStringList words;
    for (Item word : d["filter_word"]->items())
        words << word.asString();
    words.sort();
    return words;
}

} // namespace

// One dialog lives through all tests, and the words live in the store. The tests change words
// through either side, then check the store, the list and ChatFilter's decision against each
// other. The pane is separate: it is fed by NotifyChatFiltered and isn't emptied between tests
// unless a test does so.
class TestFilterWordsDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void adding_data();
    void adding();
    void removingLetsMessagesPass();
    void storedUpperCaseNeverMatches();
    void paneIsPlainTextWithLinks();
    void paneKeepsTheNewest();

private:
    QTextBrowser* pane() const { return mp_dialog->findChild<QTextBrowser*>("filteredMessages"); }
    QLineEdit* edit() const { return mp_dialog->findChild<QLineEdit*>("wordEdit"); }

    // Declared before the dialog and therefore destroyed after it, so it is still there while the
    // dialog goes away.
    FakeUrlOpener m_opener;
    // A pointer because the dialog can't be made together with the test object: the word type has
    // to be declared first.
    std::unique_ptr<FilterWordsDialog> mp_dialog;
};

void TestFilterWordsDialog::initTestCase() {
    DeclareType("filter_word", 0, true);
    // Stored before the dialog exists, to show that the dialog loads the words it finds and
    // doesn't just follow later changes.
    d["filter_word"]->item("zebra");
    mp_dialog.reset(new FilterWordsDialog);
    QCOMPARE(FilterWordsDialog::Obj(), mp_dialog.get());
    QCOMPARE(Entries(mp_dialog.get()), QStringList({"zebra"}));
    QCOMPARE(mp_dialog->windowTitle(), QString("Chat Filter Words"));
}

// Runs before each test and each data row, so every row starts without words. The words are
// removed in the store, and the check shows that the open dialog's list follows.
void TestFilterWordsDialog::init() {
    d["filter_word"]->removeAllItems();
    QCOMPARE(Entries(mp_dialog.get()), QStringList());
}

// The texts in "typed" are entered one after the other; "left" is what the edit field holds after
// the last one.
void TestFilterWordsDialog::adding_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hidden");
    // The word is stored trimmed and in lower case, and the message is matched whatever its case.
    // A successful add also empties the field.
    QTest::newRow("trimmed, lower case") << QStringList({"  Spam "}) << QStringList({"spam"}) << ""
                                         << "SPAM here" << true;
    QTest::newRow("inside words") << QStringList({"cat"}) << QStringList({"cat"}) << ""
                                  << "concatenate" << true;
    // "CAT" becomes "cat", which exists already: no second entry is made, and the field is emptied
    // all the same.
    QTest::newRow("twice") << QStringList({"cat", "CAT"}) << QStringList({"cat"}) << ""
                           << "Catalog" << true;
    // Entered as b, a and listed as a, b. The message "none" holds neither letter, so it passes.
    QTest::newRow("sorted") << QStringList({"b", "a"}) << QStringList({"a", "b"}) << ""
                            << "none" << false;
    // Nothing is left after trimming, so no word is stored; an empty word would be found in each
    // message. The field keeps its three spaces.
    QTest::newRow("only spaces") << QStringList({"   "}) << QStringList() << "   "
                                 << "any text" << false;
}

void TestFilterWordsDialog::adding() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, words);
    QFETCH(QString, left);
    QFETCH(QString, message);
    QFETCH(bool, hidden);
    for (const QString& text : typed) {
        edit()->setText(text);
        mp_dialog->findChild<QPushButton*>("addButton")->click();
    }
    QCOMPARE(edit()->text(), left);
    QCOMPARE(Stored(), words);
    // The list is compared as shown, without sorting, so these expected words have to be written
    // in alphabetical order.
    QCOMPARE(Entries(mp_dialog.get()), words);
    QCOMPARE(ChatFilter::Obj()->IsFiltered(message), hidden);
}

void TestFilterWordsDialog::removingLetsMessagesPass() {
    // Stored behind the dialog's back; its list has to pick both words up before the removal below
    // can select one.
    d["filter_word"]->item("spam");
    d["filter_word"]->item("eggs");
    QVERIFY(ChatFilter::Obj()->IsFiltered("spam"));
    QListWidget* list = mp_dialog->findChild<QListWidget*>("wordList");
    QPushButton* remove = mp_dialog->findChild<QPushButton*>("removeButton");
    // No selection: nothing goes.
    list->clearSelection();
    remove->click();
    QCOMPARE(Stored(), QStringList({"eggs", "spam"}));
    // Calling first() on an empty result is not allowed, so this relies on the list already
    // showing "spam".
    list->findItems("spam", Qt::MatchExactly).first()->setSelected(true);
    remove->click();
    QCOMPARE(Stored(), QStringList({"eggs"}));
    QCOMPARE(Entries(mp_dialog.get()), QStringList({"eggs"}));
    QVERIFY(!ChatFilter::Obj()->IsFiltered("spam"));
    QVERIFY(ChatFilter::Obj()->IsFiltered("EGGS"));
}

// The message is compared in lower case and the stored word as it is, so a capital in the word
// can't be met by any message. The dialog lower-cases what is typed; whatever else writes to
// filter_word has to do the same.
void TestFilterWordsDialog::storedUpperCaseNeverMatches() {
    d["filter_word"]->item("Spam");
    QVERIFY(!ChatFilter::Obj()->IsFiltered("Spam"));
    QVERIFY(!ChatFilter::Obj()->IsFiltered("SPAM"));
    QVERIFY(!ChatFilter::Obj()->IsFiltered("spam"));
}

void TestFilterWordsDialog::paneIsPlainTextWithLinks() {
    // init resets just the words, so the pane and the recorded links of earlier tests are cleared
    // here.
    pane()->clear();
    m_opener.clear();
    const QString summary = "private: [<i>u</i>] <b>x</b> see http://a.b/?c=1&d=2";
    ChatFilter::Obj()->NotifyChatFiltered(summary);
    // Had the summary been read as markup, the tags would be missing from the plain text.
    QCOMPARE(pane()->toPlainText(), summary);
    // The ampersand is escaped in the HTML form, so this is the same address as in the summary,
    // query included.
    QVERIFY(pane()->toHtml().contains("href=\"http://a.b/?c=1&amp;d=2\""));
    // With openLinks on, QTextBrowser would follow a clicked link itself and replace the messages
    // with the target.
    QVERIFY(!pane()->openLinks());
    const QUrl before = pane()->source();
    // Emits the signal directly, which spares the test from finding the link's position for a
    // mouse click.
    emit pane()->anchorClicked(QUrl("http://a.b/?c=1&d=2"));
    QCOMPARE(m_opener.opened(), QList<QUrl>({QUrl("http://a.b/?c=1&d=2")}));
    QCOMPARE(pane()->source(), before);
    QCOMPARE(pane()->toPlainText(), summary);
}

void TestFilterWordsDialog::paneKeepsTheNewest() {
    pane()->clear();
    const int extra = 5;
    for (int i = 0; i < FilterWordsDialog::kMaxFilteredMessages + extra; ++i)
        ChatFilter::Obj()->NotifyChatFiltered(QString("line %1").arg(i));
    QTextDocument* document = pane()->document();
    // Each message is one block. A cleared document still has one empty block, so the first
    // message has to use it; an extra blank block would show up in the first line checked below.
    QCOMPARE(document->blockCount(), FilterWordsDialog::kMaxFilteredMessages);
    QCOMPARE(document->firstBlock().text(), QString("line %1").arg(extra));
    QCOMPARE(document->lastBlock().text(),
             QString("line %1").arg(FilterWordsDialog::kMaxFilteredMessages + extra - 1));
}

// A full QApplication is needed here, because the dialog is a widget.
QTEST_MAIN(TestFilterWordsDialog)
#include "tst_FilterWordsDialog.moc"
