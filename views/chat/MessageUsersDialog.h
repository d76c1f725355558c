#pragma once

#include "store/ItemSet.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class Server;

namespace Ui {
class MessageUsersDialog;
}

// One text to all listed users, the online users downloading from us, or one group, in a single
// server request. At most one at a time; deletes itself when closed.
class MessageUsersDialog : public QDialog {
    Q_OBJECT
public:
    MessageUsersDialog(Server* ip_server, QWidget* parent);
    ~MessageUsersDialog() override;

    // The users the current target covers, as the store holds them now.
    ItemSet GetUsers();
    void PopulateUserList();

public slots:
    void OnTargetIndexChanged(int i_index);
    void OnSendMessageClicked();

private:
    std::unique_ptr<Ui::MessageUsersDialog> mp_ui;
    QPointer<Server> mp_server;
};

extern MessageUsersDialog* messageUsersDialog;
