#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class Server;

namespace Ui {
class AddUserDialog;
}

// Puts a typed name on the user list once the server says the user exists. Not modal; several
// may be open; closing it deletes it.
class AddUserDialog : public QDialog {
    Q_OBJECT
public:
    AddUserDialog(Server* ip_server, QWidget* ip_parent);
    ~AddUserDialog() override;

    QString status() const;

public slots:
    void OnAddUserClicked();
    void OnAddUserResponse(QString i_user, bool i_exists);

private:
    void setWaiting(bool i_waiting);

    std::unique_ptr<Ui::AddUserDialog> mp_ui;
    QPointer<Server> mp_server;
    QString m_pending;
};
