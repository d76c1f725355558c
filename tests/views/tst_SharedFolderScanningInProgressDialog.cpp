/*
 * Checks the scan progress dialog and the rescan report alone, with no scan running. Each test
 * builds its own dialog, calls its methods directly and reads the child widgets by object name, so
 * renaming a widget in a form breaks the lookup. Both dialogs delete themselves, the first after
 * being told that scanning has finished and the second when closed. Those tests hold the dialog in
 * a QPointer, which turns null at its deletion.
 */
#include "views/shares/SharedFolderScanningInProgressDialog.h"

#include "views/shares/SharedFilesRescannedDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

class TestSharedFolderScanningInProgressDialog : public QObject {
    Q_OBJECT
private slots:
    void beforeTheFirstUpdate() {
        SharedFolderScanningInProgressDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Folder Scanning in Progress"));
        QCOMPARE(dialog.findChild<QLabel*>("lastFolderLabel")->text(), QString("last folder"));
        QCOMPARE(dialog.findChild<QLabel*>("fileCountLabel")->text(), QString("file count"));
        const Qt::WindowFlags flags = dialog.windowFlags();
        // Qt::Tool is made of several bits that other window types share, so the whole mask is
        // compared. A plain & would also be true for an ordinary window.
        QVERIFY((flags & Qt::Tool) == Qt::Tool);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
    }

    // Folder names are shown as the characters they are; counts in plain decimal.
    void update_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("countText");
        QTest::newRow("plain") << "/home/a/music" << qint64(0) << "0";
        QTest::newRow("markup") << "/home/a/<b>x</b>" << qint64(1234567) << "1234567";
        // Cut to 32 bits, 5000000000 would show as 705032704. The folder holds an entity that must
        // not turn into "&".
        QTest::newRow("past 32 bits") << "/home/a/&amp;" << qint64(5000000000) << "5000000000";
    }
    void update() {
        QFETCH(QString, folder);
        QFETCH(qint64, count);
        QFETCH(QString, countText);
        SharedFolderScanningInProgressDialog dialog;
        dialog.show();
        dialog.OnIndexedFileCountUpdated(folder, count);
        QLabel* label = dialog.findChild<QLabel*>("lastFolderLabel");
        QCOMPARE(label->text(), folder);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(dialog.findChild<QLabel*>("fileCountLabel")->text(), countText);
    }

    void finishedDeletesLater() {
        QPointer<SharedFolderScanningInProgressDialog> dialog = new SharedFolderScanningInProgressDialog;
        dialog->show();
        dialog->OnFolderScanningFinished();
        // The dialog must outlive the call that ends it, so its caller can still return through
        // it. The event loop that QTRY_VERIFY runs then deletes it.
        QVERIFY(!dialog.isNull());
        QTRY_VERIFY(dialog.isNull());
    }

    // The report's lines as plain text, one paragraph each; it goes when closed.
    void rescanReport() {
        QPointer<SharedFilesRescannedDialog> report = new SharedFilesRescannedDialog;
        QVERIFY(report->testAttribute(Qt::WA_DeleteOnClose));
        // Tall enough that both report lines show without scrolling.
        QCOMPARE(report->size(), QSize(337, 128));
        report->Append("<b>1</b> files added.");
        report->Append("0 files removed.");
        QPlainTextEdit* text = report->findChild<QPlainTextEdit*>("plainTextEdit");
        QCOMPARE(text->toPlainText(), QString("<b>1</b> files added.\n0 files removed."));
        // Two blocks mean that Append leaves no empty paragraph before, between or after the
        // lines.
        QCOMPARE(text->document()->blockCount(), 2);
        report->show();
        report->close();
        QTRY_VERIFY(report.isNull());
    }
};

QTEST_MAIN(TestSharedFolderScanningInProgressDialog)
#include "tst_SharedFolderScanningInProgressDialog.moc"
