/*
 * Takes a port number, checks it and stores it for the next start. The constructor fills the field
 * with the current port; the change button then runs the checks in order, and each failed one
 * shows a message and leaves the dialog open. Only a number that passes is stored.
 */
#include "views/diagnostics/ChangeListeningPortDialog.h"

#include "ui_ChangeListeningPortDialog.h"

#include "platform/Dialogs.h"
#include "store/GlobalSettings.h"

namespace {

// The obfuscated port is the next one, which must be a port too.
constexpr int kHighestPort = 65534;

} // namespace

ChangeListeningPortDialog::ChangeListeningPortDialog(QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::ChangeListeningPortDialog) {
    mp_ui->setupUi(this);
    // Digits only, at most five, the first not 0; shorter numbers are taken as typed.
    mp_ui->portEdit->setInputMask("D9999");
    mp_ui->portEdit->setText(GetGlobal("listening_port").asString());
    connect(mp_ui->changeButton, &QPushButton::clicked, this, &ChangeListeningPortDialog::OnChangeClicked);
    connect(mp_ui->cancelButton, &QPushButton::clicked, this, &ChangeListeningPortDialog::OnCancelClicked);
}

ChangeListeningPortDialog::~ChangeListeningPortDialog() = default;

void ChangeListeningPortDialog::OnChangeClicked() {
    // An empty field converts to 0, which the range check below turns away.
    const int port = mp_ui->portEdit->text().toInt();
    // The mask lets 65535 through, but its next port would be 65536, which does not exist.
    if (port < 1 || port > kHighestPort) {
        Dialogs::Obj()->information(this, tr("Invalid Port Number"),
                                    tr("Port number must be in the range of 1 to 65534."));
        return;
    }
    if (port == GetGlobal("listening_port").asInt()) {
        Dialogs::Obj()->information(this, tr("Port Number Not Changed"),
                                    tr("Port number has not been changed."));
        return;
    }
    // Stored under its own name, so "listening_port" keeps telling the port of this run.
    SetGlobal("new_listening_port", Value(port));
    Dialogs::Obj()->information(this, tr("Change to Listening Port Pending"),
                                tr("Changes to the listening port will take effect after a client restart."));
    accept();
}

void ChangeListeningPortDialog::OnCancelClicked() {
    reject();
}
