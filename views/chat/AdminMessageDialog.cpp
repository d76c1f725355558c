#include "views/chat/AdminMessageDialog.h"

#include "ui_AdminMessageDialog.h"

#include "store/Clock.h"

#include <QDateTime>

AdminMessageDialog::AdminMessageDialog(QString i_text, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::AdminMessageDialog) {
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // What the server sends is shown as it is, never as markup.
    mp_ui->textEdit->setPlainText(i_text);
    mp_ui->timeEdit->setText(Clock::Now().toString("MMM d h:mm:ss ap"));
}

AdminMessageDialog::~AdminMessageDialog() = default;
