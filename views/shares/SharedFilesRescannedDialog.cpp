/*
 * Fills a report window line by line; closing it also destroys the dialog, so a plain pointer to
 * it must not be used afterwards.
 */
#include "views/shares/SharedFilesRescannedDialog.h"

#include "ui_SharedFilesRescannedDialog.h"

SharedFilesRescannedDialog::SharedFilesRescannedDialog(QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::SharedFilesRescannedDialog) {
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

SharedFilesRescannedDialog::~SharedFilesRescannedDialog() = default;

void SharedFilesRescannedDialog::Append(QString i_line) {
    mp_ui->plainTextEdit->appendPlainText(i_line);
}
