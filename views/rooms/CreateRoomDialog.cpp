#include "views/rooms/CreateRoomDialog.h"

#include "platform/Dialogs.h"
#include "server/Server.h"
#include "ui_CreateRoomDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

CreateRoomDialog* createRoomDialog = nullptr;

CreateRoomDialog::CreateRoomDialog(QWidget* ip_parent, Server* ip_server)
    : QDialog(ip_parent), mp_ui(new Ui::CreateRoomDialog), mp_server(ip_server) {
    mp_ui->setupUi(this);
    connect(mp_ui->createRoomButton, &QPushButton::clicked, this, &CreateRoomDialog::OnButtonClicked);
    createRoomDialog = this;
}

CreateRoomDialog::~CreateRoomDialog() {
    if (createRoomDialog == this)
        createRoomDialog = nullptr;
}

void CreateRoomDialog::OnButtonClicked() {
    const QString room = mp_ui->roomNameEdit->text().trimmed();
    if (room.isEmpty())
        return;
    // Offline the request would be dropped: the dialog stays, with what was typed.
    if (!mp_server || !mp_server->isConnected()) {
        Dialogs::Obj()->information(this, tr("Create Room"), tr("Must be online to create or enter a room."));
        return;
    }
    mp_server->EnterRoom(room, mp_ui->createPrivateCheckBox->isChecked());
    // Cleared now, so that the next "create_room" builds a fresh dialog even before this one goes.
    createRoomDialog = nullptr;
    hide();
    deleteLater();
}
