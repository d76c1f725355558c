#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class AdminMessageDialog;
}

// One administrator message from the server with the moment it arrived; deletes itself when
// closed.
class AdminMessageDialog : public QDialog {
    Q_OBJECT
public:
    AdminMessageDialog(QString i_text, QWidget* parent = nullptr);
    ~AdminMessageDialog() override;

private:
    std::unique_ptr<Ui::AdminMessageDialog> mp_ui;
};
