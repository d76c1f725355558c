/*
 * Checks PlainLabel, which doubles each "&" so that Qt shows the mark instead of reading it as a
 * shortcut key. One table compares the resulting strings; the other passes the label through a
 * real tab title and menu entry and asks Qt what it makes of them.
 */
#include "widgets/PlainText.h"

#include <QMenu>
#include <QTabWidget>
#include <QWidget>
#include <QtTest>

class TestPlainText : public QObject {
    Q_OBJECT
private slots:
    void labels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain") << "userb"
                               << "userb";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one") << "Rock & Roll"
                             << "Rock && Roll";
        QTest::newRow("leading") << "&x"
                                 << "&&x";
        QTest::newRow("trailing") << "x&"
                                  << "x&&";
        // Marks that are already doubled get no special treatment: two become four, and Qt shows
        // two again.
        QTest::newRow("doubled already") << "a&&b"
                                         << "a&&&&b";
        QTest::newRow("only marks") << "&&&"
                                    << "&&&&&&";
        QTest::newRow("entity stays") << "&amp;"
                                      << "&&amp;";
    }
    void labels() {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(PlainLabel(text), label);
    }

    // As a tab title and a menu entry the label shows the text and names no shortcut key.
    void shownAsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("mark") << "&Rock";
        QTest::newRow("two marks") << "R&B && Soul";
    }
    void shownAsTyped() {
        QFETCH(QString, text);
        QTabWidget tabs;
        tabs.addTab(new QWidget, PlainLabel(text));
        QCOMPARE(QKeySequence::mnemonic(tabs.tabText(0)), QKeySequence());
        QMenu menu;
        QAction* action = menu.addAction(PlainLabel(text));
        QCOMPARE(QKeySequence::mnemonic(action->text()), QKeySequence());
        // With no icon text set, QAction derives it from the text by undoing the doubling, so
        // "R&&B &&&& Soul" must come back as "R&B && Soul".
        QCOMPARE(action->iconText(), text);
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_PlainText.moc"
