#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class LoginAsDialog;
}

// Asks for the account's user name and password, stores them as "username" and "password" and
// asks the server connection to connect. The password field is masked, and the password is never
// logged.
class LoginAsDialog : public QDialog {
    Q_OBJECT
public:
    // i_firstStart only chooses the title.
    LoginAsDialog(bool i_firstStart, QWidget* parent = nullptr);
    ~LoginAsDialog() override;

public slots:
    void OnLoginClicked();
    void OnCancelClicked();

private:
    std::unique_ptr<Ui::LoginAsDialog> mp_ui;
    bool m_firstStart;
};
