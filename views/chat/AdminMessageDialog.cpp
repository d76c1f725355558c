#include "views/chat/AdminMessageDialog.h"

#include "ui_AdminMessageDialog.h"

#include "store/Clock.h"

#include <QDateTime>
#include <QTextCursor>
#include <QTextDocument>

AdminMessageDialog::AdminMessageDialog(QString i_text, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::AdminMessageDialog) {
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // What the server sends is shown as it is, never as markup.
    mp_ui->textEdit->setPlainText(i_text);
    mp_ui->timeEdit->setText(Clock::Now().toString("MMM d h:mm:ss ap"));
}

AdminMessageDialog::~AdminMessageDialog() = default;

void AdminMessageDialog::appendText(const QString& i_text) {
    // Inserted as text: append() would read a text that looks like markup as markup.
    QTextCursor cursor(mp_ui->textEdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(i_text);
}
