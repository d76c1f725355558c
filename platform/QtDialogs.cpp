/*
 * Puts real modal dialogs on the screen. message() builds its own QMessageBox so that it can set
 * the text format before the box opens, while the other methods pass their arguments straight to
 * Qt's static choosers or to the dialog's own exec(). The caller is held until the dialog closes.
 */
#include "platform/QtDialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>

QMessageBox::StandardButton QtDialogs::message(MessageKind i_kind, QWidget* ip_parent, const QString& i_title,
                                               const QString& i_text, QMessageBox::StandardButtons i_buttons,
                                               QMessageBox::StandardButton i_defaultButton) {
    // Also the icon for MessageKind::Information, whose case below only leaves the switch.
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (i_kind) {
    case MessageKind::Question:
        icon = QMessageBox::Question;
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Critical:
        icon = QMessageBox::Critical;
        break;
    case MessageKind::Information:
        break;
    }
    // The static helpers would guess rich text, and a "<b>" from a server would become markup.
    QMessageBox box(icon, i_title, i_text, i_buttons, ip_parent);
    box.setTextFormat(Qt::PlainText);
    // The button that Enter presses; NoButton leaves the choice to Qt.
    box.setDefaultButton(i_defaultButton);
    // exec() gives the pressed standard button's value, hence the cast; Escape gives the box's
    // escape button.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtDialogs::saveFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                                const QString& i_filter) {
    return QFileDialog::getSaveFileName(ip_parent, i_caption, i_folder, i_filter);
}

QString QtDialogs::openFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                                const QString& i_filter) {
    return QFileDialog::getOpenFileName(ip_parent, i_caption, i_folder, i_filter);
}

QString QtDialogs::existingDirectory(QWidget* ip_parent, const QString& i_caption, const QString& i_folder) {
    return QFileDialog::getExistingDirectory(ip_parent, i_caption, i_folder);
}

int QtDialogs::exec(QDialog* ip_dialog) {
    return ip_dialog->exec();
}

// A cancelled chooser returns an invalid colour, not i_initial, so callers check isValid().
QColor QtDialogs::color(const QColor& i_initial, QWidget* ip_parent, const QString& i_title) {
    return QColorDialog::getColor(i_initial, ip_parent, i_title);
}

// On cancel *op_ok becomes false and i_initial comes back, so the font alone does not tell whether
// one was chosen.
QFont QtDialogs::font(bool* op_ok, const QFont& i_initial, QWidget* ip_parent) {
    return QFontDialog::getFont(op_ok, i_initial, ip_parent);
}
