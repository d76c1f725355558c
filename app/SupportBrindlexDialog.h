#pragma once

#include <QDialog>

namespace Ui {
class SupportBrindlexDialog;
}

// A short request for support with a button to the account's page on the network's web site.
// Not modal; deletes itself when closed.
class SupportBrindlexDialog : public QDialog {
    Q_OBJECT
public:
    explicit SupportBrindlexDialog(QWidget* parent = nullptr);
    ~SupportBrindlexDialog() override;

    Ui::SupportBrindlexDialog* form() const { return mp_ui; }

public slots:
    void OnTakeMeThere();

private:
    Ui::SupportBrindlexDialog* mp_ui = nullptr;
};
