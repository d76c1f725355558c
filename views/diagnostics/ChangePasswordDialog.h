#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class Server;

namespace Ui {
class ChangePasswordDialog;
}

// Asks for a new account password and hands it to the server connection, which stores it only
// once the server confirms the change. The field is masked; the text is written nowhere.
class ChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    // ip_server sends the change; not owned. Null sends nothing.
    explicit ChangePasswordDialog(Server* ip_server, QWidget* parent = nullptr);
    ~ChangePasswordDialog() override;

    // What the dialog last said (why nothing was sent).
    QString status() const;

public slots:
    void OnOkClicked();
    void OnCancelClicked();

private:
    std::unique_ptr<Ui::ChangePasswordDialog> mp_ui;
    Server* mp_server;
};
