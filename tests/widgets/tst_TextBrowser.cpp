/*
 * Fills a text view with 200 lines, selects a word near the top, then resizes it and checks that
 * the view has moved to the end and lost its selection.
 */
#include "widgets/TextBrowser.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

class TestTextBrowser : public QObject {
    Q_OBJECT
private slots:
    void resizeShowsLastLineAndDropsSelection() {
        TextBrowser view;
        view.resize(300, 120);
        for (int n = 1; n <= 200; ++n)
            view.append(QString("line %1").arg(n));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The user scrolls up and selects a word near the top.
        QTextCursor cursor(view.document());
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 2);
        // KeepAnchor leaves the anchor at the start of the word while the position moves on, which
        // makes the selection.
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
        view.verticalScrollBar()->setValue(0);
        QVERIFY(view.textCursor().hasSelection());
        // The text must be taller than the view, or there would be nothing to scroll.
        QVERIFY(view.verticalScrollBar()->maximum() > 0);

        view.resize(320, 140);
        QTRY_COMPARE(view.size(), QSize(320, 140));
        QVERIFY(!view.textCursor().hasSelection());
        // characterCount includes the final paragraph separator, so the last cursor position is
        // one less.
        QCOMPARE(view.textCursor().position(), view.document()->characterCount() - 1);
        QVERIFY(view.verticalScrollBar()->value() > view.verticalScrollBar()->maximum() / 2);
        const QTextBlock last = view.document()->lastBlock();
        QCOMPARE(last.text(), QString("line 200"));
        QVERIFY(view.cursorRect().bottom() <= view.viewport()->height());
        QVERIFY(view.cursorRect().top() >= 0);
    }
};

QTEST_MAIN(TestTextBrowser)
#include "tst_TextBrowser.moc"
