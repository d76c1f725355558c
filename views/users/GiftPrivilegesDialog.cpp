/*
 * Reads a number of days and sends it to the server as a gift for one user, staying open with a
 * message when offline so that the entry can be tried again.
 */
#include "views/users/GiftPrivilegesDialog.h"

#include "server/Server.h"
#include "ui_GiftPrivilegesDialog.h"

GiftPrivilegesDialog::GiftPrivilegesDialog(QString i_user, Server* ip_server, QWidget* ip_parent)
    : QDialog(ip_parent), mp_ui(new Ui::GiftPrivilegesDialog), m_user(std::move(i_user)),
      mp_server(ip_server) {
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Gift Privileges to") + " " + m_user);
    // Up to four optional digits: the value runs from 0 to 9999 and cannot carry a sign.
    mp_ui->daysEdit->setInputMask("0000");
    connect(mp_ui->giftButton, &QPushButton::clicked, this, &GiftPrivilegesDialog::OnGiftClicked);
}

GiftPrivilegesDialog::~GiftPrivilegesDialog() = default;

QString GiftPrivilegesDialog::status() const {
    return mp_ui->statusLabel->text();
}

void GiftPrivilegesDialog::OnGiftClicked() {
    const int days = mp_ui->daysEdit->text().toInt(nullptr, 10);
    // An empty field converts to 0 as well.
    if (days == 0)
        return;
    // The server connection drops what is sent while logged out: closing then would lose the gift
    // without a word.
    if (!mp_server || !mp_server->isConnected()) {
        mp_ui->statusLabel->setText(tr("Must be online to gift privileges."));
        return;
    }
    mp_server->GiftPrivileges(m_user, days);
    // Hiding does not trigger WA_DeleteOnClose, so deletion is requested here, and deferred
    // because this slot runs inside a child button's signal.
    hide();
    deleteLater();
}
