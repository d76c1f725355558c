/*
 * Declares the Dialogs implementation that asks the user through Qt's own windows. It has no data
 * members, so nothing carries over from one dialog to the next, and a call returns only once its
 * dialog is closed.
 */
#pragma once

#include "platform/Dialogs.h"

// The toolkit's message boxes (plain text), file, colour and font choosers and QDialog::exec.
class QtDialogs : public Dialogs {
public:
    QMessageBox::StandardButton message(MessageKind i_kind, QWidget* ip_parent, const QString& i_title,
                                        const QString& i_text, QMessageBox::StandardButtons i_buttons,
                                        QMessageBox::StandardButton i_defaultButton) override;
    // Empty when the user cancels, as with the two path choosers below.
    QString saveFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                         const QString& i_filter) override;
    QString openFileName(QWidget* ip_parent, const QString& i_caption, const QString& i_folder,
                         const QString& i_filter) override;
    QString existingDirectory(QWidget* ip_parent, const QString& i_caption, const QString& i_folder) override;
    int exec(QDialog* ip_dialog) override;
    QColor color(const QColor& i_initial, QWidget* ip_parent, const QString& i_title) override;
    // *op_ok tells a chosen font from a cancelled dialog.
    QFont font(bool* op_ok, const QFont& i_initial, QWidget* ip_parent) override;
};
