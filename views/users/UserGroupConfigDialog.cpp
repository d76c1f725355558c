/*
 * Edits the user-list groups in the store through a list and three controls that act on its
 * current row. Rows hold just the group's name, and each action looks the group up again by that
 * name, so no row keeps a reference to a stored item. The list itself changes through the store's
 * add and remove events, also for a deletion started here. Selecting a row loads the controls with
 * their signals blocked, while a change by the user goes straight to the store.
 */
#include "views/users/UserGroupConfigDialog.h"

#include "platform/Dialogs.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemSet.h"
#include "ui_UserGroupConfigDialog.h"
#include "widgets/PlainText.h"

#include <QSignalBlocker>

UserGroupConfigDialog* userGroupConfigDialog = nullptr;

UserGroupConfigDialog::UserGroupConfigDialog(QWidget* ip_parent)
    : QDialog(ip_parent), mp_ui(new Ui::UserGroupConfigDialog) {
    // Published at once, so that other code can reach the open dialog.
    userGroupConfigDialog = this;
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Type* groups = d["user_list_group"];
    groups->itemAdded.addHandler(
        new EventHandler<UserGroupConfigDialog, Item>(this, &UserGroupConfigDialog::OnUserGroupAdded));
    groups->itemRemoved.addHandler(
        new EventHandler<UserGroupConfigDialog, Item>(this, &UserGroupConfigDialog::OnUserGroupRemoved));
    // Existing groups take the same path as ones added later, so both kinds of row look alike.
    for (const Item& group : groups->items())
        OnUserGroupAdded(group);
    // No group is chosen yet. The signals are connected after this, so filling the list runs none
    // of the slots.
    enableControls(false);
    connect(mp_ui->groupList, &QListWidget::currentItemChanged, this,
            &UserGroupConfigDialog::OnCurrentGroupItemChanged);
    connect(mp_ui->prioritySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &UserGroupConfigDialog::OnPrioritySpinValueChanged);
    connect(mp_ui->acceptUploadsCheckBox, &QCheckBox::toggled, this,
            &UserGroupConfigDialog::OnAcceptUploadsCheckboxToggled);
    connect(mp_ui->deleteButton, &QPushButton::clicked, this, &UserGroupConfigDialog::OnDeleteClicked);
}

UserGroupConfigDialog::~UserGroupConfigDialog() {
    removeDataHandlers();
    // If a newer dialog has taken over the pointer, it must not be cleared by the older one's end.
    if (userGroupConfigDialog == this)
        userGroupConfigDialog = nullptr;
}

void UserGroupConfigDialog::enableControls(bool i_enabled) {
    mp_ui->prioritySpinBox->setEnabled(i_enabled);
    mp_ui->acceptUploadsCheckBox->setEnabled(i_enabled);
    mp_ui->deleteButton->setEnabled(i_enabled);
}

Item UserGroupConfigDialog::currentGroup() const {
    const QListWidgetItem* row = mp_ui->groupList->currentItem();
    return row ? d["user_list_group"]->hasItem(Value(row->text())) : Item();
}

void UserGroupConfigDialog::OnCurrentGroupItemChanged(QListWidgetItem* ip_currentItem, QListWidgetItem*) {
    if (!ip_currentItem) {
        enableControls(false);
        mp_ui->groupBox->setTitle(QString());
        return;
    }
    const Item group = d["user_list_group"]->hasItem(Value(ip_currentItem->text()));
    // The row can name a group the store no longer has; the controls then keep their previous
    // state.
    if (group.isNull())
        return;
    enableControls(true);
    // A group box title takes "&" for a mnemonic: the name is shown as it is.
    mp_ui->groupBox->setTitle(PlainLabel(group.asString()));
    // Showing a group writes nothing: a stored value the box cannot hold stays as it is.
    const QSignalBlocker priorityBlocker(mp_ui->prioritySpinBox);
    // Both blockers last until the function returns. Without them the setters would run the change
    // slots, which write to the current row's group.
    const QSignalBlocker acceptBlocker(mp_ui->acceptUploadsCheckBox);
    mp_ui->prioritySpinBox->setValue(group.hasItem("group_download_priority").asInt());
    mp_ui->acceptUploadsCheckBox->setChecked(group.isConnected("accept_uploads"));
}

void UserGroupConfigDialog::OnPrioritySpinValueChanged(int i_value) {
    Item group = currentGroup();
    if (group.isNull())
        return;
    // Zero or less is stored as no link at all: 5 links the group to the priority item of value 5,
    // and 0 takes the priority link away.
    if (i_value <= 0)
        group.disconnect("group_download_priority");
    else
        group += d["group_download_priority"]->item(Value(i_value));
}

void UserGroupConfigDialog::OnAcceptUploadsCheckboxToggled(bool i_toggled) {
    Item group = currentGroup();
    if (group.isNull())
        return;
    // The flag is the mere presence of a link to the one global item, which is what isConnected
    // tests when a group is shown.
    if (i_toggled)
        group += d["accept_uploads"]->globalItem();
    else
        group.disconnect("accept_uploads");
}

void UserGroupConfigDialog::OnDeleteClicked() {
    // Read before asking: the question's own event loop may move the current row.
    const QListWidgetItem* row = mp_ui->groupList->currentItem();
    if (!row)
        return;
    const QString name = row->text();
    const QMessageBox::StandardButton answer = Dialogs::Obj()->question(
        nullptr, tr("Delete group?"), tr("Are you sure you want to delete this user group?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Looked up by the saved name, since the group or the selection may have changed during the
    // question. The row is not touched here; OnUserGroupRemoved drops it.
    d["user_list_group"]->hasItem(Value(name)).remove();
}

void UserGroupConfigDialog::OnUserGroupAdded(Item i_group) {
    mp_ui->groupList->addItem(i_group.asString());
}

void UserGroupConfigDialog::OnUserGroupRemoved(Item i_group) {
    const QList<QListWidgetItem*> rows = mp_ui->groupList->findItems(i_group.asString(), Qt::MatchExactly);
    // Deleting the item also takes it out of the list widget. If it was the current row, the
    // selection moves and the controls follow through OnCurrentGroupItemChanged.
    if (!rows.isEmpty())
        delete rows.first();
}
