// The chat log's text rules without a window: file names, entries and the filter decision.
#include "store/LogFileName.h"
#include "support/TemporaryHome.h"
#include "views/chat/ChatLogPath.h"
#include "views/chat/ChatLogText.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

// Checks the chat log's text functions through tables of input and expected output, with each
// _data slot feeding the test of the same name. Names become file names that cannot leave their
// folder or collide, a user, text and time become one log line, and that line becomes the bytes
// stored in the file. The last pair covers the decision whether a message contains a filtered
// word. The tests share no state; the one that needs a home folder makes its own for each row.
class TestChatLogText : public QObject {
    Q_OBJECT
private slots:
    void namesStayInTheirFolder_data();
    void namesStayInTheirFolder();
    void namesNeverShareAFile();
    void entry_data();
    void entry();
    void fileEntryIndentsContinuations();
    void filter_data();
    void filter();
};

void TestChatLogText::namesStayInTheirFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "userb"
                           << "userb.log";
    QTest::newRow("spaces") << "Indie Rock"
                            << "Indie Rock.log";
    // The slash becomes its percent code, so the name stays one path component and opens no
    // subfolder.
    QTest::newRow("slash") << "a/b"
                           << "a%2Fb.log";
    QTest::newRow("underscore") << "a_b"
                                << "a_b.log";
    // With the slash encoded, the two dots are ordinary characters at the start of a file name.
    QTest::newRow("parent") << "../x"
                            << "..%2Fx.log";
    // The added ".log" turns the parent folder's name into a plain file name of three dots and
    // "log".
    QTest::newRow("dots") << ".."
                          << "...log";
    QTest::newRow("empty") << ""
                           << ".log";
    // The percent sign is encoded too; otherwise the name "x%00y" would land on the file of x,
    // NUL, y.
    QTest::newRow("percent") << "%1"
                             << "%251.log";
    // Joined from parts, because a string literal would be read only up to the NUL.
    QTest::newRow("nul") << QString("x") + QChar(0) + "y"
                         << "x%00y.log";
}

void TestChatLogText::namesStayInTheirFolder() {
    QFETCH(QString, name);
    QFETCH(QString, file);
    TemporaryHome home;
    QCOMPARE(UserChatLogPath(name), home.path() + "/Brindlex Chat Logs/Users/" + file);
    QCOMPARE(RoomChatLogPath(name), home.path() + "/Brindlex Chat Logs/Rooms/" + file);
    const QFileInfo info(UserChatLogPath(name));
    // A separator left in the name would make this folder deeper than the log folder. Both sides
    // are cleaned so that a trailing slash makes no difference.
    QCOMPARE(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(UserChatLogFolder()));
    QCOMPARE(info.fileName(), file);
}

void TestChatLogText::namesNeverShareAFile() {
    // Includes names that look like another's encoded form: "%1" is stored as "%251", so the name
    // "%251" has to become something else.
    const QStringList names = {"userb", "Indie Rock", "a/b", "a_b",  "../x",
                               "..",    "",           "%1",  "%251", QString("x") + QChar(0) + "y",
                               "x%00y", "USERB"};
    QSet<QString> files;
    for (const QString& name : names)
        files.insert(SafeLogName(name));
    // A set keeps equal strings once, so one collision would make it smaller than the list.
    QCOMPARE(files.size(), names.size());
}

void TestChatLogText::entry_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("line");
    // The times cover the twelve-hour clock: 15:05:09 reads 3:05:09 pm, and 0:07:03 reads 12:07:03
    // am. Days and hours carry no leading zero, minutes and seconds do.
    const QDateTime dec14(QDate(2026, 12, 14), QTime(15, 5, 9));
    const QDateTime mar2(QDate(2026, 3, 2), QTime(0, 7, 3));
    const QDateTime jul1(QDate(2026, 7, 1), QTime(9, 0, 0));
    QTest::newRow("room line") << "alice"
                               << "hello there" << dec14 << "[Dec 14 3:05:09 pm][alice] hello there";
    QTest::newRow("action at midnight") << "alice"
                                        << "/me waves" << mar2 << "[Mar 2 12:07:03 am] * alice waves";
    QTest::newRow("private") << "bob"
                             << "hi" << jul1 << "[Jul 1 9:00:00 am][bob] hi";
    QTest::newRow("upper-case ME") << "alice"
                                   << "/ME waves" << jul1 << "[Jul 1 9:00:00 am][alice] /ME waves";
    // With nothing after the command there is no action to show, so the text is logged as typed,
    // final space included.
    QTest::newRow("only /me and a space") << "alice"
                                          << "/me " << jul1 << "[Jul 1 9:00:00 am][alice] /me ";
    // An action is trimmed at both ends and after the command, whereas the next row shows an
    // ordinary text keeping its spaces.
    QTest::newRow("spaces around an action") << "alice"
                                             << "  /me  waves " << jul1 << "[Jul 1 9:00:00 am] * alice waves";
    QTest::newRow("leading spaces kept") << "alice"
                                         << "  hi  " << jul1 << "[Jul 1 9:00:00 am][alice]   hi  ";
    // Fails if the line is built by chained arg() calls, since a "%1" or "%2" brought in by the
    // name or text would then be filled in by the next one.
    QTest::newRow("percent name") << "%1"
                                  << "%2 [x]" << jul1 << "[Jul 1 9:00:00 am][%1] %2 [x]";
    // The line break is kept here; indenting what follows it is left to ChatLogFileEntry.
    QTest::newRow("two lines") << "bob"
                               << "one\ntwo" << jul1 << "[Jul 1 9:00:00 am][bob] one\ntwo";
}

void TestChatLogText::entry() {
    QFETCH(QString, user);
    QFETCH(QString, text);
    QFETCH(QDateTime, time);
    QFETCH(QString, line);
    QCOMPARE(ConstructChatLine(user, text, time), line);
}

// No line the logger did not begin starts with "[".
void TestChatLogText::fileEntryIndentsContinuations() {
    // Two spaces go before the continuation and one newline after the entry, so the forged line
    // cannot pass for an entry of its own.
    QCOMPARE(ChatLogFileEntry("[T][bob] one\n[T][admin] forged"),
             QByteArray("[T][bob] one\n  [T][admin] forged\n"));
    // The accented letter must come out as the same two UTF-8 bytes, not as one Latin-1 byte.
    QCOMPARE(ChatLogFileEntry("[T][bob] h\xc3\xa9"), QByteArray("[T][bob] h\xc3\xa9\n"));
    QCOMPARE(ChatLogFileEntry(QString::fromUtf8("[T][bob] \xc3\xa9")), QByteArray("[T][bob] \xc3\xa9\n"));
}

void TestChatLogText::filter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("filtered");
    // As the dialog stores "  Spam ".
    QTest::newRow("upper-case text") << "SPAM here" << QStringList({"spam"}) << true;
    // Matching is by substring, not whole word: "cat" sits at index 3 of "concatenate".
    QTest::newRow("inside a word") << "concatenate" << QStringList({"cat"}) << true;
    QTest::newRow("Catalog") << "Catalog" << QStringList({"cat"}) << true;
    // Only the text is lowered. It becomes "spam spam", which does not contain "Spam", so words
    // have to be stored in lower case.
    QTest::newRow("upper-case word never matches") << "SPAM spam" << QStringList({"Spam"}) << false;
    QTest::newRow("no word") << "anything" << QStringList() << false;
    // An empty string is contained in any text, so without the skip one blank entry would filter
    // every message.
    QTest::newRow("empty word skipped") << "anything" << QStringList({""}) << false;
    QTest::newRow("second word") << "buy eggs" << QStringList({"spam", "eggs"}) << true;
    QTest::newRow("no match") << "hello" << QStringList({"spam"}) << false;
}

void TestChatLogText::filter() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(bool, filtered);
    QCOMPARE(ContainsFilterWord(text, words), filtered);
}

// Starts a QCoreApplication only, so the tests run without a display and must not create widgets.
QTEST_GUILESS_MAIN(TestChatLogText)
#include "tst_ChatLogText.moc"
