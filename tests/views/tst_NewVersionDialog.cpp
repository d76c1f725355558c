/*
 * Checks the update dialog: how it words build numbers, shows the change lines, and what its two
 * buttons do. Skipping stores the offered build in skip_version and the dialog deletes itself;
 * downloading hands the link to the URL opener, ends the event loop and leaves skip_version alone.
 * FakeUrlOpener records the links and supplies the desktop's answer. The running build is a global
 * set once in initTestCase(), and the expected texts depend on it.
 */
#include "views/diagnostics/NewVersionDialog.h"

#include "server/ServerFixture.h"
#include "store/ApplicationData.h"
#include "store/GlobalSettings.h"
#include "support/FakeUrlOpener.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

class TestNewVersionDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ServerFixture::PrepareStore();
        g_currentVersion = 20150625;
    }

    // The digits are year, month and day: 20160117 gives 1/17/2016, without leading zeros. The
    // parts are not checked against a calendar, so 20159999 gives 99/99/2015.
    void buildText_data() {
        QTest::addColumn<qint64>("build");
        QTest::addColumn<QString>("text");
        QTest::newRow("running") << qint64(20150625) << "Build 6/25/2015";
        QTest::newRow("january") << qint64(20160117) << "Build 1/17/2016";
        QTest::newRow("not a date") << qint64(20159999) << "Build 99/99/2015";
    }
    void buildText() {
        QFETCH(qint64, build);
        QFETCH(QString, text);
        QCOMPARE(NewVersionDialog::BuildText(build), text);
        NewVersionDialog dialog(build, "http://127.0.0.1/x.tgz", {});
        // The current version comes from g_currentVersion and stays the same in every row,
        // whatever build is offered.
        QCOMPARE(dialog.findChild<QLineEdit*>("currentVersionEdit")->text(), QString("Build 6/25/2015"));
        QCOMPARE(dialog.findChild<QLineEdit*>("newVersionEdit")->text(), text);
    }

    void form() {
        NewVersionDialog dialog(20160117, "http://127.0.0.1/x.tgz", {});
        QCOMPARE(dialog.windowTitle(), QString("BrindlexQt Update"));
        // With this attribute close() deletes the dialog, so one on the stack must never be
        // closed; skip() makes its dialog on the heap.
        QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(dialog.findChild<QLineEdit*>("currentVersionEdit")->isReadOnly());
        QVERIFY(!dialog.findChild<QLineEdit*>("newVersionEdit")->isReadOnly());
        QVERIFY(dialog.findChild<QTextEdit*>("descriptionEdit")->isReadOnly());
        QCOMPARE(dialog.findChild<QPushButton*>("skipButton")->text(), QString("Skip this version"));
        QCOMPARE(dialog.findChild<QPushButton*>("downloadButton")->text(), QString("Download"));
        QCOMPARE(dialog.size(), QSize(429, 305));
    }

    // The change lines are paragraphs of plain text, the view at the first of them.
    void description_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("paragraphs");
        // An empty text document still has one paragraph, hence 1 and not 0.
        QTest::newRow("none") << QStringList() << "" << 1;
        // Tags and entities must come out as typed; read as rich text, the first line would show
        // only a bold x.
        QTest::newRow("markup") << QStringList({"<b>x</b>", "a & b", "<img src=\"file:///etc\">"})
                                << "<b>x</b>\na & b\n<img src=\"file:///etc\">" << 3;
        QTest::newRow("empty line kept") << QStringList({"one", "", "three"}) << "one\n\nthree" << 3;
    }
    void description() {
        QFETCH(QStringList, lines);
        QFETCH(QString, shown);
        QFETCH(int, paragraphs);
        NewVersionDialog dialog(20160117, "http://127.0.0.1/x.tgz", lines);
        QTextEdit* edit = dialog.findChild<QTextEdit*>("descriptionEdit");
        QCOMPARE(edit->toPlainText(), shown);
        QCOMPARE(edit->document()->blockCount(), paragraphs);
        QCOMPARE(edit->textCursor().position(), 0);
        // A view left with updates disabled would not repaint.
        QVERIFY(edit->updatesEnabled());
    }

    void skip() {
        // An older build is stored first, so the test shows that it is replaced.
        SetGlobal("skip_version", "20151001");
        QPointer<NewVersionDialog> dialog = new NewVersionDialog(20160117, "http://127.0.0.1/x.tgz", {});
        dialog->show();
        dialog->findChild<QPushButton*>("skipButton")->click();
        QCOMPARE(GetGlobal("skip_version").asString(), QString("20160117"));
        QTRY_VERIFY(dialog.isNull());
    }

    // The link goes to the opener as it is (leniently parsed); the loop ends with status 0 whether
    // the desktop could open it or not.
    void download_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("opened") << "http://127.0.0.1/Linux/b.tgz" << true;
        // Tolerant parsing accepts the blank and encodes it as %20.
        QTest::newRow("not opened, space") << "http://127.0.0.1/Linux/a b.tgz" << false;
    }
    void download() {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        FakeUrlOpener opener;
        opener.setAnswer(opens);
        SetGlobal("skip_version", "20151001");
        NewVersionDialog* dialog = new NewVersionDialog(20160117, link, {});
        dialog->show();
        // The click has to happen inside the loop: a quit requested before exec() has no effect,
        // and exec() would then not return. The zero timer fires once the loop runs.
        QTimer::singleShot(0, dialog,
                           [dialog] { dialog->findChild<QPushButton*>("downloadButton")->click(); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(opener.opened(), QList<QUrl>({QUrl(link, QUrl::TolerantMode)}));
        QCOMPARE(GetGlobal("skip_version").asString(), QString("20151001"));
        delete dialog;
    }
};

QTEST_MAIN(TestNewVersionDialog)
#include "tst_NewVersionDialog.moc"
