/*
 * Edits the stored user name and password, and on login writes both back before connecting.
 * Cancelling leaves the stored values as they were.
 */
#include "views/diagnostics/LoginAsDialog.h"

#include "ui_LoginAsDialog.h"

#include "server/Server.h"
#include "store/GlobalSettings.h"

LoginAsDialog::LoginAsDialog(bool i_firstStart, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::LoginAsDialog), m_firstStart(i_firstStart) {
    mp_ui->setupUi(this);
    mp_ui->usernameEdit->setText(GetGlobal("username").asString());
    mp_ui->passwordEdit->setText(GetGlobal("password").asString());
    setWindowTitle(m_firstStart ? QString("Set Username/Password") : tr("Login As..."));
    connect(mp_ui->loginButton, &QPushButton::clicked, this, &LoginAsDialog::OnLoginClicked);
    connect(mp_ui->cancelButton, &QPushButton::clicked, this, &LoginAsDialog::OnCancelClicked);
    mp_ui->usernameEdit->setFocus();
}

LoginAsDialog::~LoginAsDialog() = default;

void LoginAsDialog::OnLoginClicked() {
    const QString username = mp_ui->usernameEdit->text().trimmed();
    const QString password = mp_ui->passwordEdit->text().trimmed();
    // Trimming comes first, so a field of spaces counts as empty; the dialog then stays open and
    // nothing is stored.
    if (username.isEmpty() || password.isEmpty())
        return;
    SetGlobal("username", username);
    SetGlobal("password", password);
    // Connect is given no credentials, so they are stored before it; with no server object they
    // are only stored.
    if (gp_server)
        gp_server->Connect();
    accept();
}

void LoginAsDialog::OnCancelClicked() {
    reject();
}
