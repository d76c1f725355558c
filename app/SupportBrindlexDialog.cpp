/*
 * Puts the generated form on screen and turns a click on its button into opening the login page
 * address built from the stored username, after which the dialog closes.
 */
#include "app/SupportBrindlexDialog.h"

#include "platform/UrlOpener.h"
#include "server/LoginPageAddress.h"
#include "store/GlobalSettings.h"
#include "ui_SupportBrindlexDialog.h"

#include <QPushButton>

SupportBrindlexDialog::SupportBrindlexDialog(QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::SupportBrindlexDialog) {
    mp_ui->setupUi(this);
    // Accepting deletes the dialog too, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(mp_ui->takeMeThereButton, &QPushButton::clicked, this, &SupportBrindlexDialog::OnTakeMeThere);
}

SupportBrindlexDialog::~SupportBrindlexDialog() {
    delete mp_ui;
}

void SupportBrindlexDialog::OnTakeMeThere() {
    // Whether the desktop could open it changes nothing here.
    UrlOpener::Obj()->open(LoginPageAddress(GetGlobal("username").asString()));
    accept();
}
