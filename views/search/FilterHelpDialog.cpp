/*
 * Keeps at most one help window on offer through a global pointer, which the constructor sets and
 * the destructor clears.
 */
#include "views/search/FilterHelpDialog.h"

#include "ui_FilterHelpDialog.h"

FilterHelpDialog* filterHelpDialog = nullptr;

FilterHelpDialog::FilterHelpDialog(QWidget* parent) : QDialog(parent), ui(new Ui_FilterHelpDialog) {
    ui->setupUi(this);
    filterHelpDialog = this;
    // Closing destroys the dialog, so the destructor resets the pointer and the next request
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
}

FilterHelpDialog::~FilterHelpDialog() {
    if (filterHelpDialog == this)
        filterHelpDialog = nullptr;
    delete ui;
}

FilterHelpDialog* ShowFilterHelpDialog(QWidget* ip_askingForm) {
    FilterHelpDialog* dialog = filterHelpDialog ? filterHelpDialog : new FilterHelpDialog(ip_askingForm);
    dialog->show();
    return dialog;
}
