#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

class QAbstractButton;

// Answers every dialog from a script instead of a person, for tests, and keeps a transcript.
//
// The script has one line per dialog, in the order the program asks; fields are separated by tabs,
// and empty lines and lines starting with "#" are skipped:
//   information|question|warning|critical [<button>]   e.g. "question\tNo"; without a button the
//                                                       default button, else Ok
//   save|open|directory [<path>]                       the chosen path; none means cancelled
//   color [<#rrggbb>]                                   the chosen colour; none means cancelled
//   font [<QFont::toString() form>]                     the chosen font; none means cancelled
//   exec [<object name>=<value>]... [<button>]          fills the fields of the real dialog by object
//                                                       name, then presses the button named by its
//                                                       object name (or, in a message box, its
//                                                       standard name such as "Ok"); no button rejects
// A dialog whose kind is not the next line's is answered as cancelled and leaves that line for the
// next dialog. A dialog that stays open after its button is pressed is rejected, so nothing waits.
//
// The transcript has one line per dialog, as it is asked, with the tab-separated fields kind, title,
// text and answer (tabs, newlines and backslashes escaped as \t, \n and \\). For a modal dialog the
// text is its object name (a message box's own text for a message box) and the answer names only the
// button and the fields filled, never what was typed into them. A problem adds a line "!\t<what>".
class ScriptedDialogs : public Dialogs {
public:
    // i_transcriptPath: each transcript line is also appended there at once; "" keeps it in memory only.
    explicit ScriptedDialogs(QStringList i_script, QString i_transcriptPath = QString());

    // The lines of a script file; a file that cannot be read gives none (every dialog is then
    // answered as cancelled), with a warning.
    static QStringList ReadScript(const QString& i_path);
    // The scripted dialogs of BRINDLEX_DIALOG_SCRIPT: the script i_scriptPath, its transcript beside
    // it as i_scriptPath + ".transcript".
    static ScriptedDialogs* FromFile(const QString& i_scriptPath);

    QStringList transcript() const { return m_transcript; }
    // Script lines not yet used.
    QStringList remaining() const { return m_script.mid(m_next); }

    QMessageBox::StandardButton message(MessageKind i_kind, QWidget* ip_parent, const QString& i_title,
                                        const QString& i_text, QMessageBox::StandardButtons i_buttons,
                                        QMessageBox::StandardButton i_defaultButton) override;
    QString saveFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                         const QString& i_filter) override;
    QString openFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                         const QString& i_filter) override;
    QString existingDirectory(QWidget* ip_parent, const QString& i_caption, const QString& i_folder) override;
    int exec(QDialog* ip_dialog) override;
    QColor color(const QColor& i_initial, QWidget* ip_parent, const QString& i_title) override;
    QFont font(bool* op_ok, const QFont& i_initial, QWidget* ip_parent) override;

private:
    // The next line's fields after the kind, when the next line is of i_kind.
    bool take(const QString& i_kind, QStringList& o_fields);
    QString chosenPath(const QString& i_kind, const QString& i_caption, const QString& i_text);
    void record(const QStringList& i_fields);
    void problem(const QString& i_what);
    // Fills the fields and presses the button of one "exec" line while the dialog runs.
    void play(QDialog* ip_dialog, const QStringList& i_fields);
    bool fill(QDialog* ip_dialog, const QString& i_name, const QString& i_value);
    QAbstractButton* findButton(QDialog* ip_dialog, const QString& i_name) const;

    QStringList m_script;
    int m_next = 0;
    QString m_transcriptPath;
    QStringList m_transcript;
};
