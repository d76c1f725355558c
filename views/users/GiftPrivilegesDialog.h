#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class Server;

namespace Ui {
class GiftPrivilegesDialog;
}

// Gifts a number of days of privileges to one user, then closes. Not modal; deletes itself.
class GiftPrivilegesDialog : public QDialog {
    Q_OBJECT
public:
    GiftPrivilegesDialog(QString i_user, Server* ip_server, QWidget* ip_parent);
    ~GiftPrivilegesDialog() override;

    QString status() const;

public slots:
    void OnGiftClicked();

private:
    std::unique_ptr<Ui::GiftPrivilegesDialog> mp_ui;
    QString m_user;
    QPointer<Server> mp_server;
};
