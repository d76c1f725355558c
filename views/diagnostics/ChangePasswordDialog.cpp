#include "views/diagnostics/ChangePasswordDialog.h"

#include "ui_ChangePasswordDialog.h"

#include "server/Server.h"

ChangePasswordDialog::ChangePasswordDialog(Server* ip_server, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::ChangePasswordDialog), mp_server(ip_server) {
    mp_ui->setupUi(this);
    connect(mp_ui->okButton, &QPushButton::clicked, this, &ChangePasswordDialog::OnOkClicked);
    connect(mp_ui->cancelButton, &QPushButton::clicked, this, &ChangePasswordDialog::OnCancelClicked);
}

ChangePasswordDialog::~ChangePasswordDialog() = default;

void ChangePasswordDialog::OnOkClicked() {
    const QString password = mp_ui->passwordEdit->text().trimmed();
    if (password.isEmpty())
        return;
    // While offline the connection drops the request.
    if (mp_server)
        mp_server->ChangePassword(password);
    accept();
}

void ChangePasswordDialog::OnCancelClicked() {
    reject();
}
