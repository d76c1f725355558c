// The lines of the log views offscreen: plain text in one paragraph each, cut when too long, the
// view bounded in characters, and a view at the bottom following new lines (shown, hidden behind
// another tab, or not laid out yet) until the user scrolls up.
#include "store/Log.h"
#include "support/DocumentText.h"
#include "views/diagnostics/PlainTextLines.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

namespace {

bool AtBottom(QTextBrowser* ip_browser) {
    const QScrollBar* bar = ip_browser->verticalScrollBar();
    return bar->maximum() > 0 && bar->value() == bar->maximum();
}

} // namespace

class TestPlainTextLines : public QObject {
    Q_OBJECT
private slots:
    // A break inside a line cannot start another line.
    void breaksStayInTheLine_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("line feed") << "a\nb";
        QTest::newRow("carriage return") << "a\rb";
        QTest::newRow("paragraph separator") << QString("a") + QChar(QChar::ParagraphSeparator) + "b";
        QTest::newRow("line separator") << QString("a") + QChar(QChar::LineSeparator) + "b";
        QTest::newRow("frame marks") << QString("a") + QChar(0xfdd0) + "b" + QChar(0xfdd1);
    }
    void breaksStayInTheLine() {
        QFETCH(QString, line);
        QTextBrowser browser;
        AppendPlainLine(&browser, line);
        AppendPlainLine(&browser, "next");
        const QStringList lines = BlockLines(&browser);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("a b"));
        QCOMPARE(lines[1], QString("next"));
    }

    void longLineCut() {
        QTextBrowser browser;
        AppendPlainLine(&browser, QString(100006, QLatin1Char('n')));
        const QString shown = BlockLines(&browser).first();
        QCOMPARE(shown.size(), kMaxPlainLineChars + 1);
        QCOMPARE(shown.at(kMaxPlainLineChars), QChar(kLogCutMark));
    }

    // Past its bound in characters the view drops its oldest lines; the newest always stays.
    void viewBoundedInCharacters_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("bound");
        QTest::newRow("short lines") << 500 << 99 << 10000;
        QTest::newRow("one line past the bound") << 3 << 4000 << 1000;
        QTest::newRow("2,000 lines of 4,096") << 2000 << 4096 << kMaxPlainViewChars;
    }
    void viewBoundedInCharacters() {
        QFETCH(int, lines);
        QFETCH(int, length);
        QFETCH(int, bound);
        QTextBrowser browser;
        for (int n = 0; n < lines; ++n)
            AppendPlainLine(&browser, QString::number(n).leftJustified(length, 'x'), bound);
        const QStringList shown = BlockLines(&browser);
        QVERIFY2(browser.document()->characterCount() <= qMax(bound, length + 1),
                 qPrintable(QString::number(browser.document()->characterCount())));
        QVERIFY(shown.last().startsWith(QString::number(lines - 1) + 'x'));
        // Oldest first: the lines kept are the newest, in order.
        const int first = shown.first().section('x', 0, 0).toInt();
        QCOMPARE(first, lines - shown.size());
        QVERIFY(shown.size() >= qMin(lines, bound / (length + 1)));
    }

    // A shown view at the bottom follows; scrolled up it stays, back at the bottom it follows again.
    void shownViewFollows() {
        QTextBrowser browser;
        browser.resize(400, 200);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        for (int n = 0; n < 2000; ++n)
            AppendPlainLine(&browser, QString("line %1").arg(n));
        QTRY_VERIFY(AtBottom(&browser));
        QScrollBar* bar = browser.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int up = bar->value();
        for (int n = 0; n < 100; ++n)
            AppendPlainLine(&browser, QString("more %1").arg(n));
        QCOMPARE(bar->value(), up);
        QVERIFY(bar->maximum() > up);
        bar->setValue(bar->maximum());
        for (int n = 0; n < 100; ++n)
            AppendPlainLine(&browser, QString("again %1").arg(n));
        QTRY_VERIFY(AtBottom(&browser));
    }

    // Lines that arrive while the view is behind another tab, or before it was ever shown, leave it
    // at the bottom when it comes into view.
    void hiddenViewFollows_data() {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("never shown") << false;
        QTest::newRow("shown, then behind another tab") << true;
    }
    void hiddenViewFollows() {
        QFETCH(bool, shownBefore);
        QTabWidget tabs;
        tabs.resize(500, 300);
        auto* front = new QTextBrowser;
        auto* log = new QTextBrowser;
        tabs.addTab(front, "front");
        tabs.addTab(log, "log");
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        if (shownBefore) {
            tabs.setCurrentWidget(log);
            AppendPlainLine(log, "first");
            QCoreApplication::processEvents();
            tabs.setCurrentWidget(front);
        }
        for (int n = 0; n < 2000; ++n)
            AppendPlainLine(log, QString("line %1").arg(n));
        tabs.setCurrentWidget(log);
        QTRY_VERIFY(AtBottom(log));
    }
};

QTEST_MAIN(TestPlainTextLines)
#include "tst_PlainTextLines.moc"
