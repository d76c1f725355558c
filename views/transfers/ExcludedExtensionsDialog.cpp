/*
 * Keeps a list widget in step with the store's excluded extensions. Adding goes through the store:
 * the button handler only asks for an entry, and the row appears when the type's itemAdded event
 * reaches OnExtensionAdded. Removing has no such event here, so the handler removes the entry and
 * its row together.
 */
#include "views/transfers/ExcludedExtensionsDialog.h"

#include "ui_ExcludedExtensionsDialog.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/Type.h"
#include "store/Value.h"

#include <QListWidgetItem>
#include <QMenu>
#include <QPushButton>

ExcludedExtensionsDialog* excludedExtensionsDialog = nullptr;

namespace {

const char kType[] = "excluded_download_extension";

} // namespace

ExcludedExtensionsDialog::ExcludedExtensionsDialog(QWidget* parent)
    : QDialog(parent), mp_form(new Ui::ExcludedExtensionsDialog) {
    // Published before the widgets are built; the destructor takes it back.
    excludedExtensionsDialog = this;
    mp_form->setupUi(this);
    setWindowTitle(tr("Excluded Download Extensions"));
    mp_form->newExtensionButton->setText(tr("New Excluded Extension"));
    connect(mp_form->newExtensionButton, &QPushButton::clicked, this,
            &ExcludedExtensionsDialog::OnNewExtensionButtonClicked);
    setAttribute(Qt::WA_DeleteOnClose);

    Type* type = d[kType];
    // From here on new entries add their own rows; the loop below lists those already stored.
    type->itemAdded.addHandler(
        new EventHandler<ExcludedExtensionsDialog, Item>(this, &ExcludedExtensionsDialog::OnExtensionAdded));
    for (const Item& extension : type->items())
        mp_form->extensionListWidget->addItem(extension.asString());
    connect(mp_form->extensionListWidget, &QListWidget::customContextMenuRequested, this,
            &ExcludedExtensionsDialog::OnExtensionListContextMenuRequested);
}

ExcludedExtensionsDialog::~ExcludedExtensionsDialog() {
    // Cleared only if it still points here, so the end of an older dialog does not hide a newer
    // one.
    if (excludedExtensionsDialog == this)
        excludedExtensionsDialog = nullptr;
}

void ExcludedExtensionsDialog::OnExtensionAdded(Item i_item) {
    mp_form->extensionListWidget->addItem(i_item.asString());
}

void ExcludedExtensionsDialog::OnNewExtensionButtonClicked() {
    const QString text = mp_form->newExtensionEdit->text().trimmed();
    // The field is emptied even when only blanks were typed, which add nothing.
    mp_form->newExtensionEdit->clear();
    if (text.isEmpty())
        return;
    // An entry that exists already is found, not made again, so no second row appears.
    d[kType]->item(Value(text.toUtf8().toStdString()));
}

void ExcludedExtensionsDialog::OnExtensionListContextMenuRequested(QPoint i_point) {
    QListWidget* list = mp_form->extensionListWidget;
    // The point is in viewport coordinates, as itemAt and mapToGlobal below both expect. Empty
    // space below the rows gets no menu.
    if (!list->itemAt(i_point))
        return;
    QMenu menu(this);
    menu.addAction(tr("Remove"), this, &ExcludedExtensionsDialog::OnRemoveExcludedExtension);
    menu.exec(list->viewport()->mapToGlobal(i_point));
}

void ExcludedExtensionsDialog::OnRemoveExcludedExtension() {
    // selectedItems returns a list of its own, so rows can be deleted during the walk.
    for (QListWidgetItem* row : mp_form->extensionListWidget->selectedItems()) {
        // The row's text is the only link to its entry, so it is converted to UTF-8 just as it was
        // when added.
        d[kType]->hasItem(Value(row->text().toUtf8().toStdString())).remove();
        // Deleting a row item also takes it out of the list widget.
        delete row;
    }
}
