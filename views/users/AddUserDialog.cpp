/*
 * Checks a typed name locally, asks the server about it and writes the list entry only when the
 * answer says the user exists. One request runs at a time: m_pending holds its name, and the input
 * stays locked until the matching answer arrives. Each outcome is shown in the status field.
 */
#include "views/users/AddUserDialog.h"

#include "server/Server.h"
#include "store/Data.h"
#include "ui_AddUserDialog.h"

AddUserDialog::AddUserDialog(Server* ip_server, QWidget* ip_parent)
    : QDialog(ip_parent), mp_ui(new Ui::AddUserDialog), mp_server(ip_server) {
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(mp_ui->addFriendButton, &QPushButton::clicked, this, &AddUserDialog::OnAddUserClicked);
    connect(mp_ui->closeButton, &QPushButton::clicked, this, &QDialog::close);
    if (mp_server)
        connect(mp_server, &Server::AddUserResponse, this, &AddUserDialog::OnAddUserResponse);
}

AddUserDialog::~AddUserDialog() = default;

QString AddUserDialog::status() const {
    return mp_ui->statusEdit->text();
}

void AddUserDialog::setWaiting(bool i_waiting) {
    mp_ui->userNameEdit->setReadOnly(i_waiting);
    mp_ui->addFriendButton->setEnabled(!i_waiting);
}

void AddUserDialog::OnAddUserClicked() {
    const QString name = mp_ui->userNameEdit->text().trimmed();
    if (name.isEmpty()) {
        mp_ui->statusEdit->setText(tr("User name must not be empty."));
        return;
    }
    if (!mp_server || !mp_server->isConnected()) {
        mp_ui->statusEdit->setText("Must be online to add a user to your list.");
        return;
    }
    // hasItem only looks the name up, so a name turned away here is not created in the store.
    if (d["user"]->hasItem(Value(name)).isConnected("in_user_list")) {
        mp_ui->statusEdit->setText(tr("User already in list."));
        return;
    }
    mp_ui->statusEdit->setText("Adding user...");
    setWaiting(true);
    // Set before sending, so that an answer arriving during the call would already match.
    m_pending = name;
    mp_server->AddUser(name);
}

void AddUserDialog::OnAddUserResponse(QString i_user, bool i_exists) {
    // Every open dialog hears the same answers: one waiting for "ann" skips the reply for "bob",
    // and an idle one skips both.
    if (m_pending.isEmpty() || i_user != m_pending)
        return;
    setWaiting(false);
    m_pending.clear();
    if (i_exists) {
        d["user"]->item(Value(i_user)).newItem("in_user_list");
        mp_ui->statusEdit->setText(tr("User added to list."));
    } else {
        mp_ui->statusEdit->setText(tr("User name does not exist."));
    }
}
