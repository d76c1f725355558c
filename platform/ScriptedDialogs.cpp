/*
 * Answers dialogs from script lines and logs what was asked. Requests go through take(), which
 * moves m_next on only when the next line is of the kind asked for, and record() then logs the
 * question with its answer. Messages and choosers open no window at all. exec() is different: it
 * runs the real dialog and has play() fill the fields and press the button from inside that
 * dialog's event loop. The order of the script lines must therefore follow the order in which the
 * program asks.
 */
#include "platform/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace {

QString Escaped(QString i_text) {
    // Backslashes go first, or the one put in for a tab would be doubled by this step and read
    // back as a backslash and a "t".
    i_text.replace('\\', "\\\\");
    i_text.replace('\t', "\\t");
    i_text.replace('\n', "\\n");
    return i_text;
}

QString KindName(Dialogs::MessageKind i_kind) {
    switch (i_kind) {
    case Dialogs::MessageKind::Question:
        return "question";
    case Dialogs::MessageKind::Warning:
        return "warning";
    case Dialogs::MessageKind::Critical:
        return "critical";
    case Dialogs::MessageKind::Information:
        break;
    }
    return "information";
}

// The standard buttons by their names ("Ok", "Yes", "No", ...).
QMetaEnum ButtonNames() {
    return QMetaEnum::fromType<QMessageBox::StandardButtons>();
}

// Gives the label as the user sees it: "&Save && Quit" becomes "Save & Quit". The character 0x1
// holds the place of "&&" while the single mnemonic marks are removed.
QString WithoutMnemonic(QString i_text) {
    i_text.replace("&&", QChar(0x1));
    i_text.remove('&');
    i_text.replace(QChar(0x1), "&");
    return i_text;
}

// The match is exact, so other values, "Yes" and "on" among them, switch the button off.
bool IsOn(const QString& i_value) {
    return i_value == "yes" || i_value == "true" || i_value == "1";
}

} // namespace

ScriptedDialogs::ScriptedDialogs(QStringList i_script, QString i_transcriptPath)
    : m_script(std::move(i_script)), m_transcriptPath(std::move(i_transcriptPath)) {}

QStringList ScriptedDialogs::ReadScript(const QString& i_path) {
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The dialog script \"%s\" cannot be read; every dialog is answered as cancelled",
                 qPrintable(i_path));
        return {};
    }
    QStringList lines;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Lets scripts with CRLF line ends work; done before the test for empty lines, so a lone
        // "\r" is skipped as well.
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.startsWith('#'))
            lines << line;
    }
    return lines;
}

ScriptedDialogs* ScriptedDialogs::FromFile(const QString& i_scriptPath) {
    return new ScriptedDialogs(ReadScript(i_scriptPath), i_scriptPath + ".transcript");
}

// For the line "question\tNo" and the kind "question", o_fields becomes {"No"} and the line is
// used up. On another kind, or at the end of the script, both m_next and o_fields stay as they
// were.
bool ScriptedDialogs::take(const QString& i_kind, QStringList& o_fields) {
    if (m_next >= m_script.size())
        return false;
    QStringList fields = m_script.at(m_next).split('\t');
    // split() gives at least one field, even for a line without tabs, so takeFirst() has something
    // to take.
    if (fields.takeFirst() != i_kind)
        return false;
    ++m_next;
    o_fields = fields;
    return true;
}

void ScriptedDialogs::record(const QStringList& i_fields) {
    QStringList escaped;
    for (const QString& field : i_fields)
        escaped << Escaped(field);
    const QString line = escaped.join('\t');
    m_transcript << line;
    if (m_transcriptPath.isEmpty())
        return;
    // Written at once, so a process that is killed leaves what it was asked.
    QFile file(m_transcriptPath);
    // Appending keeps the lines of earlier runs in the file. If it cannot be opened, the line is
    // still in m_transcript.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

void ScriptedDialogs::problem(const QString& i_what) {
    record({"!", i_what});
}

QMessageBox::StandardButton ScriptedDialogs::message(MessageKind i_kind, QWidget*, const QString& i_title,
                                                     const QString& i_text,
                                                     QMessageBox::StandardButtons i_buttons,
                                                     QMessageBox::StandardButton i_defaultButton) {
    const QString kind = KindName(i_kind);
    QStringList fields;
    if (!take(kind, fields)) {
        // The mark "unscripted" in the answer field tells this case from a scripted answer.
        record({kind, i_title, i_text, "unscripted"});
        return QMessageBox::NoButton;
    }
    // Holds when the line names no button. It is checked against i_buttons below like a scripted
    // one: a Yes/No box without a default falls to Ok, which it does not offer, and so ends as
    // NoButton.
    QMessageBox::StandardButton answer =
        i_defaultButton != QMessageBox::NoButton ? i_defaultButton : QMessageBox::Ok;
    if (!fields.isEmpty() && !fields.first().isEmpty()) {
        bool known = false;
        const int value = ButtonNames().keyToValue(fields.first().toLatin1().constData(), &known);
        // A misspelt name must not fall back to the default, or the mistake in the script would go
        // unnoticed.
        answer = known ? static_cast<QMessageBox::StandardButton>(value) : QMessageBox::NoButton;
    }
    const QString name = QString::fromLatin1(ButtonNames().valueToKey(answer));
    record({kind, i_title, i_text, name});
    // The dialog's own line is already recorded, so the problem line follows it. NoButton is zero
    // and is tested by itself, because testFlag() accepts zero when the set of buttons is empty.
    if (answer == QMessageBox::NoButton || !i_buttons.testFlag(answer)) {
        problem(QString("the box offers no button \"%1\"").arg(fields.value(0)));
        return QMessageBox::NoButton;
    }
    return answer;
}

QString ScriptedDialogs::chosenPath(const QString& i_kind, const QString& i_caption, const QString& i_text) {
    QStringList fields;
    if (!take(i_kind, fields)) {
        record({i_kind, i_caption, i_text, "unscripted"});
        return QString();
    }
    // A line with the kind alone gives an empty string here, which callers read as cancelled.
    const QString path = fields.value(0);
    record({i_kind, i_caption, i_text, path});
    return path;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& i_caption, const QString&,
                                      const QString& i_filter) {
    return chosenPath("save", i_caption, i_filter);
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& i_caption, const QString&,
                                      const QString& i_filter) {
    return chosenPath("open", i_caption, i_filter);
}

QString ScriptedDialogs::existingDirectory(QWidget*, const QString& i_caption, const QString&) {
    return chosenPath("directory", i_caption, QString());
}

QColor ScriptedDialogs::color(const QColor& i_initial, QWidget*, const QString& i_title) {
    // An empty answer makes an invalid QColor, the same result as a cancelled QColorDialog.
    return QColor(chosenPath("color", i_title, i_initial.name()));
}

QFont ScriptedDialogs::font(bool* op_ok, const QFont& i_initial, QWidget*) {
    const QString description = chosenPath("font", QString(), i_initial.toString());
    QFont chosen;
    // Text that fromString() rejects counts as cancelled too, so the caller gets i_initial and
    // never a half-parsed font.
    const bool ok = !description.isEmpty() && chosen.fromString(description);
    if (op_ok)
        *op_ok = ok;
    return ok ? chosen : i_initial;
}

int ScriptedDialogs::exec(QDialog* ip_dialog) {
    const QMessageBox* box = qobject_cast<QMessageBox*>(ip_dialog);
    const QString text = box ? box->text() : ip_dialog->objectName();
    QStringList fields;
    if (!take("exec", fields)) {
        // Not run at all: nothing would ever close it.
        record({"exec", ip_dialog->windowTitle(), text, "unscripted"});
        return QDialog::Rejected;
    }
    QStringList answer;
    // Keeps the part before the first "=", so "port=21" is logged as "port", while a button name
    // without "=" stays whole.
    for (const QString& field : fields)
        answer << field.section('=', 0, 0);
    record({"exec", ip_dialog->windowTitle(), text, answer.join(' ')});

    QPointer<QDialog> dialog(ip_dialog);
    // Queued before exec(), which does not return until the dialog closes; the zero timer fires
    // once the dialog's event loop runs. With ip_dialog as the context, the call is dropped if the
    // dialog is destroyed first, but this object must still exist when it fires.
    QTimer::singleShot(0, ip_dialog, [this, dialog, fields]() {
        if (dialog)
            play(dialog, fields);
    });
    return ip_dialog->exec();
}

// Fills the fields in script order and presses the button only after the last of them, wherever it
// stands in the line. If several fields have no "=", the last one is the button. Each failure
// rejects the dialog, since exec() would otherwise wait for ever.
void ScriptedDialogs::play(QDialog* ip_dialog, const QStringList& i_fields) {
    QString button;
    for (const QString& field : i_fields) {
        const int equals = field.indexOf('=');
        if (equals < 0) {
            button = field;
            continue;
        }
        // Splits at the first "=", so a value may contain more of them: "filter=a=b" puts "a=b"
        // into "filter".
        if (!fill(ip_dialog, field.left(equals), field.mid(equals + 1))) {
            ip_dialog->reject();
            return;
        }
    }
    if (button.isEmpty()) {
        ip_dialog->reject();
        return;
    }
    QAbstractButton* target = findButton(ip_dialog, button);
    if (!target) {
        problem(QString("no button \"%1\"").arg(button));
        ip_dialog->reject();
        return;
    }
    // The click runs the connected slots at once, and one of them may delete the dialog.
    QPointer<QDialog> dialog(ip_dialog);
    target->click();
    // Reached when the dialog refuses its input, or when the button is disabled and click() does
    // nothing.
    if (dialog && dialog->isVisible()) {
        problem(QString("still open after \"%1\"; rejected").arg(button));
        dialog->reject();
    }
}

bool ScriptedDialogs::fill(QDialog* ip_dialog, const QString& i_name, const QString& i_value) {
    // Searches nested children as well, by object name.
    QWidget* widget = ip_dialog->findChild<QWidget*>(i_name);
    if (!widget) {
        problem(QString("no field \"%1\"").arg(i_name));
        return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(i_value);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        // Text that is no number becomes 0, and the spin box then limits the value to its range.
        spin->setValue(i_value.toInt());
    } else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(widget)) {
        doubleSpin->setValue(i_value.toDouble());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable()) {
            combo->setEditText(i_value);
        } else {
            // The whole entry must match, including case.
            const int index = combo->findText(i_value);
            if (index < 0) {
                problem(QString("\"%1\" offers no such entry").arg(i_name));
                return false;
            }
            combo->setCurrentIndex(index);
        }
    } else if (auto* check = qobject_cast<QAbstractButton*>(widget); check && check->isCheckable()) {
        check->setChecked(IsOn(i_value));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(i_value);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        // Set as plain text, so that markup in a script value is not interpreted.
        rich->setPlainText(i_value);
    } else {
        problem(QString("\"%1\" is no field that can be filled").arg(i_name));
        return false;
    }
    return true;
}

// Tries the object name, then a message box's standard button name, then the visible label without
// its mnemonic. A standard name the box does not offer goes on to the label search.
QAbstractButton* ScriptedDialogs::findButton(QDialog* ip_dialog, const QString& i_name) const {
    if (auto* named = ip_dialog->findChild<QAbstractButton*>(i_name))
        return named;
    if (auto* box = qobject_cast<QMessageBox*>(ip_dialog)) {
        bool known = false;
        const int value = ButtonNames().keyToValue(i_name.toLatin1().constData(), &known);
        if (known)
            if (QAbstractButton* standard = box->button(static_cast<QMessageBox::StandardButton>(value)))
                return standard;
    }
    for (QAbstractButton* candidate : ip_dialog->findChildren<QAbstractButton*>())
        if (WithoutMnemonic(candidate->text()) == i_name)
            return candidate;
    return nullptr;
}
