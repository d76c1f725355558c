/*
 * Checks dialogs that are answered from script lines instead of by a person, and the plain text of
 * the toolkit's own message box. A script line is a kind and its answer, separated by tabs; a
 * request takes the next line if the kind fits, and leaves a transcript line with what was asked
 * and what was answered. Apart from the process-wide Dialogs::Obj(), each test makes its own
 * dialogs, so rows share no script. For Dialogs::Obj(), initTestCase puts the script in the
 * environment before the first call, chosenByEnvironment uses up its lines, and
 * installReplacesTheDefault swaps the object and puts it back.
 */
#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// messages() carries buttons through its int columns and casts them back to these two types.
typedef QMessageBox::StandardButton Button;
typedef QMessageBox::StandardButtons Buttons;

// A dialog of every kind of field the script fills. "okButton" accepts, "cancelButton" rejects,
// "stayButton" does nothing.
class FieldsDialog : public QDialog {
public:
    // Each field is a child of the dialog under a fixed object name, and that name is what an exec
    // line of the script refers to.
    FieldsDialog() {
        setObjectName("FieldsDialog");
        setWindowTitle("Fields");
        auto* layout = new QVBoxLayout(this);
        name = add<QLineEdit>("nameEdit");
        secret = add<QLineEdit>("secretEdit");
        secret->setEchoMode(QLineEdit::Password);
        count = add<QSpinBox>("countBox");
        keep = add<QCheckBox>("keepBox");
        mode = add<QComboBox>("modeBox");
        // The first entry added to an empty combo box becomes the current one, so a dialog the
        // script leaves alone reads "first".
        mode->addItems({"first", "second"});
        auto* ok = add<QPushButton>("okButton");
        // The text has a mnemonic mark although the script may say plain "OK"; the row "button by
        // its text" depends on this difference.
        ok->setText("&OK");
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(add<QPushButton>("cancelButton"), &QPushButton::clicked, this, &QDialog::reject);
        add<QPushButton>("stayButton");
        for (QWidget* widget : findChildren<QWidget*>())
            layout->addWidget(widget);
    }

    // Owned by the dialog as their parent; public so that a test can read back what the script
    // filled in.
    QLineEdit* name;
    QLineEdit* secret;
    QSpinBox* count;
    QCheckBox* keep;
    QComboBox* mode;

private:
    // Makes a child widget that the dialog deletes, and gives it the object name used by the
    // script.
    template <class W> W* add(const char* i_name) {
        W* widget = new W(this);
        widget->setObjectName(i_name);
        return widget;
    }
};

// The lines of a UTF-8 file without the empty piece after the last newline: "a\nb\n" splits into
// "a", "b" and "", and gives two lines. A file that can't be opened gives an empty list, as an
// empty file does, so a comparison with expected lines fails rather than stops the test.
QStringList FileLines(const QString& i_path) {
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestScriptedDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs the slots in the order declared here. This one expects both lines of the
    // environment's script still unused, so no slot before it may ask Dialogs::Obj() a question.
    void chosenByEnvironment();
    void messages_data();
    void messages();
    void choosers_data();
    void choosers();
    void pickers();
    void toolkitBoxIsPlainText();
    void execFillsAndPresses_data();
    void execFillsAndPresses();
    void execOfMessageBox();
    void nestedDialogsInOrder();
    void escapedTranscript();
    void installReplacesTheDefault();

private:
    // Holds the script and the transcript files; the folder is removed with this object, after the
    // last test.
    QTemporaryDir m_dir;
    QString m_scriptPath;
};

void TestScriptedDialogs::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_scriptPath = m_dir.filePath("script");
    QFile script(m_scriptPath);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Has what a reader must skip or strip: a comment, an empty line and a carriage return before
    // a newline. The path has a space, which must survive because the fields are separated by
    // tabs. Two usable lines remain.
    script.write("# the first start\n\nquestion\tNo\r\nsave\t/tmp/a b/backup\n");
    script.close();
    // Read once, at the first call: before any other test asks for the dialogs.
    qputenv("BRINDLEX_DIALOG_SCRIPT", m_scriptPath.toUtf8());
}

void TestScriptedDialogs::chosenByEnvironment() {
    // The cast shows that the environment variable alone made the process-wide dialogs scripted
    // ones; nothing was installed by hand.
    auto* scripted = dynamic_cast<ScriptedDialogs*>(Dialogs::Obj());
    QVERIFY(scripted);
    QCOMPARE(scripted->remaining(), QStringList({"question\tNo", "save\t/tmp/a b/backup"}));
    // The script says No where the default is Yes, so the answer can't have come from the default
    // button.
    QCOMPARE(Dialogs::Obj()->question(nullptr, "Share a folder?", "Now?", QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Yes),
             QMessageBox::No);
    QCOMPARE(Dialogs::Obj()->saveFileName(nullptr, "Where?", QString(), QString()),
             QString("/tmp/a b/backup"));
    // The transcript lies beside the script, under its name with ".transcript" added. The empty
    // third field of the save line is the filter, passed here as an empty string.
    QCOMPARE(FileLines(m_scriptPath + ".transcript"),
             QStringList({"question\tShare a folder?\tNow?\tNo", "save\tWhere?\t\t/tmp/a b/backup"}));
    qunsetenv("BRINDLEX_DIALOG_SCRIPT");
}

void TestScriptedDialogs::messages_data() {
    QTest::addColumn<QStringList>("script");
    // Enums and flags travel as int, which QTest columns take without registering a type.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<int>("left");

    const int information = int(Dialogs::MessageKind::Information);
    const int question = int(Dialogs::MessageKind::Question);
    const int critical = int(Dialogs::MessageKind::Critical);
    const int yesNo = int(QMessageBox::Yes | QMessageBox::No);
    // In these rows T and X are the title and text that messages() passes. Here the script's No
    // wins over the default Yes.
    QTest::newRow("named button") << QStringList{"question\tNo"} << question << yesNo << int(QMessageBox::Yes)
                                  << int(QMessageBox::No) << QStringList{"question\tT\tX\tNo"} << 0;
    // A line with a kind and no answer presses the default button.
    QTest::newRow("default button") << QStringList{"question"} << question << yesNo << int(QMessageBox::Yes)
                                    << int(QMessageBox::Yes) << QStringList{"question\tT\tX\tYes"} << 0;
    // With no default given, the bare line falls back to the Ok that the box offers.
    QTest::newRow("Ok without a default")
        << QStringList{"information"} << information << int(QMessageBox::Ok) << int(QMessageBox::NoButton)
        << int(QMessageBox::Ok) << QStringList{"information\tT\tX\tOk"} << 0;
    // Ok is a real button name but not among Yes and No. The caller gets NoButton, the transcript
    // still names Ok, and a line starting with "!" tells what went wrong. The script line is used
    // up all the same.
    QTest::newRow("button not offered")
        << QStringList{"question\tOk"} << question << yesNo << int(QMessageBox::Yes)
        << int(QMessageBox::NoButton)
        << QStringList{"question\tT\tX\tOk", "!\tthe box offers no button \"Ok\""} << 0;
    // A word that names no button is recorded as NoButton, so the "!" line is where the script's
    // own word can be found.
    QTest::newRow("unknown button name")
        << QStringList{"question\tMaybe"} << question << yesNo << int(QMessageBox::Yes)
        << int(QMessageBox::NoButton)
        << QStringList{"question\tT\tX\tNoButton", "!\tthe box offers no button \"Maybe\""} << 0;
    // A request of another kind doesn't use up the line: one is left for a later request that
    // fits. The caller gets NoButton, as with an empty script.
    QTest::newRow("other kind next: line kept")
        << QStringList{"information\tOk"} << critical << int(QMessageBox::Ok) << int(QMessageBox::NoButton)
        << int(QMessageBox::NoButton) << QStringList{"critical\tT\tX\tunscripted"} << 1;
    QTest::newRow("script used up") << QStringList{} << information << int(QMessageBox::Ok)
                                    << int(QMessageBox::NoButton) << int(QMessageBox::NoButton)
                                    << QStringList{"information\tT\tX\tunscripted"} << 0;
}

// Each row gets fresh dialogs, so what is left counts this row's lines alone: 0 when the line was
// used, 1 when it was kept.
void TestScriptedDialogs::messages() {
    QFETCH(QStringList, script);
    QFETCH(int, kind);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, answer);
    QFETCH(QStringList, transcript);
    QFETCH(int, left);
    ScriptedDialogs dialogs(script);
    QCOMPARE(int(dialogs.message(Dialogs::MessageKind(kind), nullptr, "T", "X", Buttons(buttons),
                                 Button(defaultButton))),
             answer);
    QCOMPARE(dialogs.transcript(), transcript);
    QCOMPARE(dialogs.remaining().size(), left);
}

// C and F are the caption and filter that choosers() passes. Its start folder "/start" appears in
// no expected transcript.
void TestScriptedDialogs::choosers_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("transcript");
    QTest::newRow("save") << "save\t/home/u/backup"
                          << "save"
                          << "/home/u/backup"
                          << "save\tC\tF\t/home/u/backup";
    // A line without a path stands for a cancelled chooser: the returned name is empty, and so is
    // the last field of the transcript.
    QTest::newRow("save cancelled") << "save"
                                    << "save"
                                    << ""
                                    << "save\tC\tF\t";
    QTest::newRow("open") << "open\t/x/y.bxd1"
                          << "open"
                          << "/x/y.bxd1"
                          << "open\tC\tF\t/x/y.bxd1";
    // A folder chooser has no filter, so that field stays empty and the path keeps its place as
    // the fourth.
    QTest::newRow("directory") << "directory\t/d"
                               << "directory"
                               << "/d"
                               << "directory\tC\t\t/d";
    // The caller sees the same empty name as after a cancel; "unscripted" in the transcript is
    // what tells the two apart.
    QTest::newRow("open asked, save next") << "save\t/s"
                                           << "open"
                                           << ""
                                           << "open\tC\tF\tunscripted";
}

void TestScriptedDialogs::choosers() {
    QFETCH(QString, line);
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, transcript);
    ScriptedDialogs dialogs({line});
    QString got;
    if (kind == "save")
        got = dialogs.saveFileName(nullptr, "C", "/start", "F");
    else if (kind == "open")
        got = dialogs.openFileName(nullptr, "C", "/start", "F");
    else
        got = dialogs.existingDirectory(nullptr, "C", "/start");
    // The row's kind chose the method called, not the script line, which is how a line of the
    // wrong kind can be offered.
    QCOMPARE(got, answer);
    QCOMPARE(dialogs.transcript(), QStringList{transcript});
}

void TestScriptedDialogs::pickers() {
    // Two lines for each picker, used in this order: one with a choice, then a bare one that
    // cancels.
    ScriptedDialogs dialogs({"color\t#00aaff", "color", "font\tSans Serif,13,-1,5,75,0,0,0,0,0", "font"});
    // Hex aa is 170 and ff is 255, so #00aaff is (0, 170, 255). A cancelled color comes back
    // invalid, not as the initial red.
    QCOMPARE(dialogs.color(Qt::red, nullptr, "T"), QColor(0, 170, 255));
    QVERIFY(!dialogs.color(Qt::red, nullptr, "T").isValid());
    const QFont initial("Monospace", 9);
    bool ok = false;
    // In the font's text form the second field is the point size, 13, and the fifth the weight,
    // 75.
    const QFont chosen = dialogs.font(&ok, initial, nullptr);
    QVERIFY(ok);
    QCOMPARE(chosen.pointSize(), 13);
    QCOMPARE(chosen.weight(), 75);
    // A cancelled font picker reports through the flag and hands back the initial font, so the
    // flag, still true from the call before, must be cleared.
    const QFont kept = dialogs.font(&ok, initial, nullptr);
    QVERIFY(!ok);
    QCOMPARE(kept, initial);
    // The third field is the initial value, red as #ff0000. The font calls pass no title, which
    // leaves their second field empty.
    QCOMPARE(dialogs.transcript(),
             (QStringList{"color\tT\t#ff0000\t#00aaff", "color\tT\t#ff0000\t",
                          "font\t\t" + initial.toString() + "\tSans Serif,13,-1,5,75,0,0,0,0,0",
                          "font\t\t" + initial.toString() + "\t"}));
}

void TestScriptedDialogs::toolkitBoxIsPlainText() {
    // A refusal reason from a server must show its characters, not become markup.
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    // message() blocks in the box's own event loop, so the look at the box and the click on No are
    // queued before the call and run inside it. The values are copied out because they are
    // compared after the call returns.
    QTimer::singleShot(0, [&]() {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        format = box->textFormat();
        text = box->text();
        box->button(QMessageBox::No)->click();
    });
    QtDialogs dialogs;
    const Button answer = dialogs.message(Dialogs::MessageKind::Question, nullptr, "T", "<b>x</b>",
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    QCOMPARE(answer, QMessageBox::No);
    // The variable started as AutoText, so this also fails if the queued check didn't reach the
    // box.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(text, QString("<b>x</b>"));
}

void TestScriptedDialogs::execFillsAndPresses_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<QStringList>("values"); // name, secret, count, keep, mode

    // What a new FieldsDialog reads when nothing was filled in, in the order of the values column.
    const QStringList untouched{"", "", "0", "no", "first"};
    // The transcript names the fields and the button but not their values, so the text for
    // secretEdit doesn't get into it.
    QTest::newRow("every field, then OK")
        << "exec\tnameEdit=usera\tsecretEdit=secret\tcountBox=7\tkeepBox=yes\tmodeBox=second\tokButton"
        << int(QDialog::Accepted)
        << QStringList{"exec\tFields\tFieldsDialog\tnameEdit secretEdit countBox keepBox modeBox okButton"}
        << QStringList{"usera", "secret", "7", "yes", "second"};
    QTest::newRow("button by its text")
        << "exec\tnameEdit=b\tOK" << int(QDialog::Accepted)
        << QStringList{"exec\tFields\tFieldsDialog\tnameEdit OK"} << QStringList{"b", "", "0", "no", "first"};
    QTest::newRow("cancel") << "exec\tnameEdit=c\tcancelButton" << int(QDialog::Rejected)
                            << QStringList{"exec\tFields\tFieldsDialog\tnameEdit cancelButton"}
                            << QStringList{"c", "", "0", "no", "first"};
    // A line may fill fields and press nothing: the dialog is then rejected, with no "!" line, and
    // the value stays in the field.
    QTest::newRow("no button rejects")
        << "exec\tcountBox=3" << int(QDialog::Rejected) << QStringList{"exec\tFields\tFieldsDialog\tcountBox"}
        << QStringList{"", "", "3", "no", "first"};
    // The button is pressed but doesn't close the dialog. It is rejected instead of waiting for a
    // person, and the "!" line says so.
    QTest::newRow("stays open") << "exec\tstayButton" << int(QDialog::Rejected)
                                << QStringList{"exec\tFields\tFieldsDialog\tstayButton",
                                               "!\tstill open after \"stayButton\"; rejected"}
                                << untouched;
    // The line ends in okButton, yet the result is Rejected: after a field that can't be filled
    // the button isn't pressed.
    QTest::newRow("no such field") << "exec\tageEdit=3\tokButton" << int(QDialog::Rejected)
                                   << QStringList{"exec\tFields\tFieldsDialog\tageEdit okButton",
                                                  "!\tno field \"ageEdit\""}
                                   << untouched;
    QTest::newRow("no such entry") << "exec\tmodeBox=third\tokButton" << int(QDialog::Rejected)
                                   << QStringList{"exec\tFields\tFieldsDialog\tmodeBox okButton",
                                                  "!\t\"modeBox\" offers no such entry"}
                                   << untouched;
    QTest::newRow("no such button") << "exec\tapplyButton" << int(QDialog::Rejected)
                                    << QStringList{"exec\tFields\tFieldsDialog\tapplyButton",
                                                   "!\tno button \"applyButton\""}
                                    << untouched;
    // A line of another kind leaves the dialog unfilled and rejected.
    QTest::newRow("not run unscripted") << "question\tYes" << int(QDialog::Rejected)
                                        << QStringList{"exec\tFields\tFieldsDialog\tunscripted"} << untouched;
}

void TestScriptedDialogs::execFillsAndPresses() {
    QFETCH(QString, line);
    QFETCH(int, result);
    QFETCH(QStringList, transcript);
    QFETCH(QStringList, values);
    // The row's name is the transcript's file name, so each row writes its own file; a row name
    // must therefore hold no slash.
    ScriptedDialogs dialogs({line}, m_dir.filePath(QTest::currentDataTag()));
    FieldsDialog dialog;
    QCOMPARE(dialogs.exec(&dialog), result);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialogs.transcript(), transcript);
    // The file holds the same lines, and nothing typed into a field.
    QCOMPARE(FileLines(m_dir.filePath(QTest::currentDataTag())), transcript);
    // The list stands in extra parentheses because the macro would take the commas inside its
    // braces as ones between arguments.
    QCOMPARE((QStringList{dialog.name->text(), dialog.secret->text(), QString::number(dialog.count->value()),
                          dialog.keep->isChecked() ? "yes" : "no", dialog.mode->currentText()}),
             values);
}

void TestScriptedDialogs::execOfMessageBox() {
    ScriptedDialogs dialogs({"exec\tNo"});
    QMessageBox box(QMessageBox::Question, "Logged In Elsewhere", "Used elsewhere.",
                    QMessageBox::Yes | QMessageBox::No);
    // For a message box exec() returns the value of the button pressed, not Accepted or Rejected.
    QCOMPARE(dialogs.exec(&box), int(QMessageBox::No));
    // The box's text stands where a FieldsDialog has its object name.
    QCOMPARE(dialogs.transcript(), QStringList{"exec\tLogged In Elsewhere\tUsed elsewhere.\tNo"});
}

void TestScriptedDialogs::nestedDialogsInOrder() {
    // A box asked from inside a running dialog takes the next line and comes after it.
    ScriptedDialogs dialogs({"exec\tokButton", "information\tOk", "information\tOk"});
    FieldsDialog dialog;
    // accepted is emitted while exec() is still closing the dialog, so the inner box asks before
    // the outer call has returned. The outer line must already be in the transcript by then.
    connect(&dialog, &QDialog::accepted, &dialog,
            [&dialogs]() { dialogs.information(nullptr, "Inner", "While closing"); });
    QCOMPARE(dialogs.exec(&dialog), int(QDialog::Accepted));
    dialogs.information(nullptr, "After", "Then");
    QCOMPARE(dialogs.transcript(),
             QStringList({"exec\tFields\tFieldsDialog\tokButton", "information\tInner\tWhile closing\tOk",
                          "information\tAfter\tThen\tOk"}));
}

void TestScriptedDialogs::escapedTranscript() {
    ScriptedDialogs dialogs({"information"});
    dialogs.information(nullptr, "a\tb", "line 1\nC:\\dir");
    // A tab, a newline and a backslash in the texts are written as \t, \n and \\, so an entry
    // stays on one line and its tabs still separate fields.
    QCOMPARE(dialogs.transcript(), QStringList{"information\ta\\tb\tline 1\\nC:\\\\dir\tOk"});
}

void TestScriptedDialogs::installReplacesTheDefault() {
    Dialogs* before = Dialogs::Obj();
    ScriptedDialogs installed({});
    Dialogs::Install(&installed);
    QCOMPARE(Dialogs::Obj(), static_cast<Dialogs*>(&installed));
    // Must come before the local object goes out of scope, as Obj() returns that very pointer.
    // Null brings back the earlier dialogs, the same object as before.
    Dialogs::Install(nullptr);
    QCOMPARE(Dialogs::Obj(), before);
}

QTEST_MAIN(TestScriptedDialogs)
#include "tst_ScriptedDialogs.moc"
