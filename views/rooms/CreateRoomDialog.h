#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class Server;

namespace Ui {
class CreateRoomDialog;
}

// Names a room to create or enter. Closing it only hides it; a sent name ends it.
class CreateRoomDialog : public QDialog {
    Q_OBJECT
public:
    CreateRoomDialog(QWidget* ip_parent, Server* ip_server);
    ~CreateRoomDialog() override;

public slots:
    void OnButtonClicked();

private:
    std::unique_ptr<Ui::CreateRoomDialog> mp_ui;
    QPointer<Server> mp_server;
};

// The one create-room dialog; null when there is none.
extern CreateRoomDialog* createRoomDialog;
