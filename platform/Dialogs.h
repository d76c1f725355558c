#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Everything that stops to ask the user: message boxes, the file and folder choosers and modal
// dialogs. The toolkit's own unless a test installs another, or the environment variable
// BRINDLEX_DIALOG_SCRIPT names a script for the scripted form (ScriptedDialogs), so a test can
// drive the real program without a person at the screen. Message boxes show their text as plain
// text: it often carries what a server or peer sent.
class Dialogs {
public:
    enum class MessageKind { Information, Question, Warning, Critical };

    virtual ~Dialogs() = default;

    // A modal message box; the button that closed it.
    virtual QMessageBox::StandardButton message(MessageKind i_kind, QWidget* ip_parent,
                                                const QString& i_title, const QString& i_text,
                                                QMessageBox::StandardButtons i_buttons,
                                                QMessageBox::StandardButton i_defaultButton) = 0;
    // The chosen path as the chooser gives it, or "" when it was cancelled.
    virtual QString saveFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                                 const QString& i_filter) = 0;
    virtual QString openFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                                 const QString& i_filter) = 0;
    virtual QString existingDirectory(QWidget* ip_parent, const QString& i_caption,
                                      const QString& i_folder) = 0;
    // Runs the dialog modally (QDialog::exec) and returns its result.
    virtual int exec(QDialog* ip_dialog) = 0;
    // The chosen colour, or an invalid colour when the picker was cancelled.
    virtual QColor color(const QColor& i_initial, QWidget* ip_parent, const QString& i_title) = 0;
    // The chosen font; when cancelled, i_initial with *op_ok false.
    virtual QFont font(bool* op_ok, const QFont& i_initial, QWidget* ip_parent) = 0;

    // A modal information box with one Ok button.
    void information(QWidget* ip_parent, const QString& i_title, const QString& i_text);
    QMessageBox::StandardButton question(QWidget* ip_parent, const QString& i_title, const QString& i_text,
                                         QMessageBox::StandardButtons i_buttons,
                                         QMessageBox::StandardButton i_defaultButton);

    // The installed dialogs, else the scripted ones when BRINDLEX_DIALOG_SCRIPT is set (read once,
    // at the first call), else the toolkit's.
    static Dialogs* Obj();
    // Not owned; null puts the default back.
    static void Install(Dialogs* ip_dialogs);
};
