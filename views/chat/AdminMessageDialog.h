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

    // A further text below the others, as plain text.
    void appendText(const QString& i_text);

private:
    std::unique_ptr<Ui::AdminMessageDialog> mp_ui;
};
