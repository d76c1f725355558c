// The chat log viewer on real files under a temporary HOME: plain-text lines, the search and its
// buttons, long lines, and the two toolbar actions through the scripted dialogs and opener.
#include "store/Data.h"
#include "support/DialogScript.h"
#include "support/FakeUrlOpener.h"
#include "support/TemporaryHome.h"
#include "views/chat/ChatLogForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace {

// Bytes are written raw and the path comes back even when the open fails. WriteOnly truncates, so
// the data rows that reuse one name, such as search.log, start from a fresh file.
QString WriteLog(const QString& i_name, const QByteArray& i_bytes) {
    // QFile::open does not create folders, so the folder has to exist first; mkpath also succeeds
    // when it is already there.
    QDir().mkpath(QDir::homePath() + "/logs");
    const QString path = QDir::homePath() + "/logs/" + i_name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(i_bytes);
    return path;
}

// Owns one form and looks its widgets up by object name at each call. findChild returns null for
// an unknown name, so renaming one of these objects in the form makes the tests dereference null.
struct Viewer {
    explicit Viewer(const QString& i_path) : form(new ChatLogForm(i_path, nullptr, nullptr)) {}
    QTextEdit* log() const { return form->findChild<QTextEdit*>("logEdit"); }
    QLineEdit* search() const { return form->findChild<QLineEdit*>("searchEdit"); }
    QPushButton* back() const { return form->findChild<QPushButton*>("searchBackButton"); }
    QPushButton* forward() const { return form->findChild<QPushButton*>("searchForwardButton"); }
    // "line:column" of the highlighted match and its text, or "" when nothing is highlighted.
    QString highlight() const {
        const QList<QTextEdit::ExtraSelection> selections = log()->extraSelections();
        if (selections.isEmpty())
            return QString();
        const QTextCursor cursor = selections.first().cursor;
        // The selection start counts from the top of the document, so the block's own position is
        // taken off to get a column. In search_data's log the third line begins at 13 + 1 + 11 + 1
        // = 26; a match at 30 reads "2:4".
        const QTextBlock block = log()->document()->findBlock(cursor.selectionStart());
        // The matched text goes in last, so a percent sign in it cannot be taken for a marker by a
        // later arg().
        return QString("%1:%2 %3")
            .arg(block.blockNumber())
            .arg(cursor.selectionStart() - block.position())
            .arg(cursor.selectedText());
    }
    // Back and forward as "bf", each "-" when disabled.
    QString buttons() const {
        return QString(back()->isEnabled() ? "b" : "-") + (forward()->isEnabled() ? "f" : "-");
    }
    std::unique_ptr<ChatLogForm> form;
};

} // namespace

// Qt Test runs the private slots in the order declared, all on this one object. The home and the
// opener are therefore shared, and each test writes a log name of its own.
class TestChatLogForm : public QObject {
    Q_OBJECT
private slots:
    void linesArePlainText();
    void search_data();
    void search();
    void noMatchAcrossLines();
    void longLineCutAtACharacter();
    void missingLogOffersNoActions();
    void clearLog_data();
    void clearLog();
    void clearLogKeptWhenNotRemoved();
    void openLogFolder();

private:
    // Built with the test object, before a slot runs, so that homePath() in WriteLog already
    // points into it.
    TemporaryHome m_home;
    FakeUrlOpener m_opener;
};

void TestChatLogForm::linesArePlainText() {
    const QString path =
        WriteLog("a.log", "[T][userb] <b>x</b>\n  [T][admin] forged  \n\n[T][c] a\0hidden\n");
    Viewer viewer(path);
    QCOMPARE(viewer.form->path(), path);
    // Two text lines, the empty one and the last make four blocks; the empty line is kept.
    QCOMPARE(viewer.log()->document()->blockCount(), 4);
    // The tags come back as characters, which they would not if the line had been parsed as HTML.
    // Leading spaces stay, trailing ones go.
    QCOMPARE(viewer.form->text(), QString("[T][userb] <b>x</b>\n  [T][admin] forged\n\n[T][c] a"));
    QVERIFY(!viewer.log()->toHtml().contains("<b>x"));
    QVERIFY(viewer.log()->isReadOnly());
    QVERIFY(!viewer.back()->icon().isNull());
    QVERIFY(!viewer.forward()->icon().isNull());
}

// Steps: "type <text>", "forward", "back"; each followed by the highlight and the buttons.
void TestChatLogForm::search_data() {
    // Each row needs as many entries in "after" as in "steps", since search() records one state
    // per step.
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("after");
    const QByteArray users = "[T][Usera] hi\n[T][x] none\n[T][USERA] yo\n";
    // An empty highlight still leaves the joining space, hence " --" once the search text is
    // cleared.
    QTest::newRow("any case, first and last")
        << users << QStringList({"type usera", "forward", "back", "type "})
        << QStringList({"0:4 Usera -f", "2:4 USERA b-", "0:4 Usera -f", " --"});
    QTest::newRow("nowhere") << users << QStringList({"type zzz"}) << QStringList({" --"});
    // "ab" occurs again at column 2, yet forward is off: the first match ends at position 2 and
    // the probe starts beyond that, at 3, where only "b" is left.
    QTest::newRow("abab") << QByteArray("abab\n") << QStringList({"type ab", "type aba"})
                          << QStringList({"0:0 ab --", "0:0 aba --"});
    // The forward probe starts past the end of the match, the step one past its start; a
    // disabled button does nothing.
    QTest::newRow("overlapping step")
        << QByteArray("aaaaa\n") << QStringList({"type aa", "forward", "forward", "back"})
        << QStringList({"0:0 aa -f", "0:1 aa b-", "0:1 aa b-", "0:0 aa -f"});
}

void TestChatLogForm::search() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    Viewer viewer(WriteLog("search.log", log));
    QStringList seen;
    for (const QString& step : steps) {
        // The trailing space is part of the test, so "type " alone sets an empty search.
        if (step.startsWith("type "))
            viewer.search()->setText(step.mid(5));
        else if (step == "forward")
            viewer.forward()->click();
        else
            viewer.back()->click();
        seen << viewer.highlight() + " " + viewer.buttons();
    }
    // Compared as whole lists after the last step, so a failure names the first index that
    // differs.
    QCOMPARE(seen, after);
}

void TestChatLogForm::noMatchAcrossLines() {
    Viewer viewer(WriteLog("lines.log", "ab\ncd\n"));
    viewer.search()->setText("bc");
    QCOMPARE(viewer.highlight(), QString());
    QCOMPARE(viewer.buttons(), QString("--"));
    // Shows that the search does reach the second line, so the empty result above comes from the
    // line break between "b" and "c".
    viewer.search()->setText("c");
    QCOMPARE(viewer.highlight(), QString("1:0 c"));
}

void TestChatLogForm::longLineCutAtACharacter() {
    // 23,334 three-byte characters: 70,002 bytes, past one 65,535-byte piece.
    const QString line(23334, QChar(0x20AC));
    Viewer viewer(WriteLog("long.log", line.toUtf8() + "\n"));
    // One line of the file is shown as two blocks, because it is longer than one piece.
    QCOMPARE(viewer.log()->document()->blockCount(), 2);
    const QString text = viewer.form->text();
    // U+FFFD is what decoding leaves in place of broken UTF-8, so it would betray a character
    // split between two pieces.
    QVERIFY(!text.contains(QChar(0xFFFD)));
    // Works on a copy because remove() edits in place. With the added break gone the pieces must
    // join to the original, nothing lost or doubled.
    QCOMPARE(QString(text).remove('\n'), line);
}

void TestChatLogForm::missingLogOffersNoActions() {
    DialogScript dialogs({"question\tYes"});
    Viewer viewer(QDir::homePath() + "/logs/never.log");
    QCOMPARE(viewer.form->path(), QString());
    QCOMPARE(viewer.form->text(), QString());
    viewer.form->onActionTriggered(viewer.form.get(), "clear_chat_log");
    viewer.form->onActionTriggered(viewer.form.get(), "open_log_folder");
    // A "Yes" was ready in the script, so an empty transcript means the question was not even
    // asked.
    QCOMPARE(dialogs.transcript(), QStringList());
    // The opener is shared and not cleared here; this holds because no test declared earlier opens
    // a folder.
    QCOMPARE(m_opener.opened(), QList<QUrl>());
}

void TestChatLogForm::clearLog_data() {
    // The answer is both the scripted reply and the last field expected in the transcript.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("yes") << "Yes" << true;
    QTest::newRow("no") << "No" << false;
}

void TestChatLogForm::clearLog() {
    QFETCH(QString, answer);
    QFETCH(bool, cleared);
    // Written anew for each row, as the "yes" row deletes it.
    const QString path = WriteLog("clear.log", "[T][u] one\n");
    DialogScript dialogs({"question\t" + answer});
    Viewer viewer(path);
    // Another viewer's action is not this one's.
    viewer.form->onActionTriggered(nullptr, "clear_chat_log");
    viewer.form->onActionTriggered(viewer.form.get(), "clear_chat_log");
    // One entry for two triggers: the call with a null sender must neither ask nor use up the
    // scripted answer.
    QCOMPARE(dialogs.transcript(),
             QStringList({"question\tClear log?\tAre you sure you want to erase the contents of this log?\t" +
                          answer}));
    // Clearing removes the file itself and does not just empty it.
    QCOMPARE(QFileInfo::exists(path), !cleared);
    QCOMPARE(viewer.form->text(), cleared ? QString() : QString("[T][u] one"));
}

void TestChatLogForm::clearLogKeptWhenNotRemoved() {
    const QString path = WriteLog("kept.log", "[T][u] one\n");
    const QString folder = QFileInfo(path).absolutePath();
    // On Unix, deleting a file needs write permission on its folder, not on the file, so this
    // makes the removal fail.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(folder + "/probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        // QSKIP returns from the function, so the permissions are put back before it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("a read-only folder is still writable here (running as root)");
    }
    DialogScript dialogs({"question\tYes", "information"});
    Viewer viewer(path);
    viewer.form->onActionTriggered(viewer.form.get(), "clear_chat_log");
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // folder read-only for the tests that follow.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(dialogs.transcript().size(), 2);
    QVERIFY(dialogs.transcript().last().startsWith("information\t"));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(viewer.form->text(), QString("[T][u] one"));
}

void TestChatLogForm::openLogFolder() {
    const QString path = WriteLog("folder.log", "[T][u] one\n");
    // Drops whatever earlier tests recorded in the shared opener, so the list below holds this
    // action alone.
    m_opener.clear();
    Viewer viewer(path);
    viewer.form->onActionTriggered(viewer.form.get(), "open_log_folder");
    QCOMPARE(m_opener.opened(), QList<QUrl>({QUrl::fromLocalFile(QDir::homePath() + "/logs")}));
}

QTEST_MAIN(TestChatLogForm)
#include "tst_ChatLogForm.moc"
