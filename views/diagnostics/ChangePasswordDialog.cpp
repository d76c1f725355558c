/*
 * Reads a new password, checks that it can be sent and passes it to the server connection. A
 * refusal keeps the dialog open with its reason in the status label, so the typed text can be sent
 * again later.
 */
#include "views/diagnostics/ChangePasswordDialog.h"

#include "ui_ChangePasswordDialog.h"

#include "server/Server.h"

// The pointer is kept as it is, so the server must outlive the dialog.
ChangePasswordDialog::ChangePasswordDialog(Server* ip_server, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::ChangePasswordDialog), mp_server(ip_server) {
    mp_ui->setupUi(this);
    connect(mp_ui->okButton, &QPushButton::clicked, this, &ChangePasswordDialog::OnOkClicked);
    connect(mp_ui->cancelButton, &QPushButton::clicked, this, &ChangePasswordDialog::OnCancelClicked);
}

ChangePasswordDialog::~ChangePasswordDialog() = default;

QString ChangePasswordDialog::status() const {
    return mp_ui->statusLabel->text();
}

void ChangePasswordDialog::OnOkClicked() {
    // Spaces at both ends are cut off, so a field of spaces alone counts as empty and does
    // nothing.
    const QString password = mp_ui->passwordEdit->text().trimmed();
    if (password.isEmpty())
        return;
    // The server connection drops what is sent while logged out: closing then would lose the
    // change without a word.
    if (!mp_server || !mp_server->isConnected()) {
        mp_ui->statusLabel->setText(tr("Must be online to change the password."));
        return;
    }
    mp_server->ChangePassword(password);
    accept();
}

void ChangePasswordDialog::OnCancelClicked() {
    reject();
}
