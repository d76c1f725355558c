#include "platform/QtDialogs.h"

#include <QDialog>
#include <QFileDialog>

QMessageBox::StandardButton QtDialogs::message(MessageKind i_kind, QWidget* ip_parent, const QString& i_title,
                                               const QString& i_text, QMessageBox::StandardButtons i_buttons,
                                               QMessageBox::StandardButton i_defaultButton) {
    switch (i_kind) {
    case MessageKind::Question:
        return QMessageBox::question(ip_parent, i_title, i_text, i_buttons, i_defaultButton);
    case MessageKind::Warning:
        return QMessageBox::warning(ip_parent, i_title, i_text, i_buttons, i_defaultButton);
    case MessageKind::Critical:
        return QMessageBox::critical(ip_parent, i_title, i_text, i_buttons, i_defaultButton);
    case MessageKind::Information:
        break;
    }
    return QMessageBox::information(ip_parent, i_title, i_text, i_buttons, i_defaultButton);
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
