/*
 * Shows all groups as checkboxes for one user and links or unlinks the user's list entry as boxes
 * change. The links sit on the "in_user_list" item below the user, not on the user itself. Groups
 * come and go through the store's events, so a group made or deleted elsewhere appears here too.
 * After each change the box is compared with the store and set back if they differ.
 */
#include "views/users/UserGroupsDialog.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemSet.h"
#include "ui_UserGroupsDialog.h"

#include <QSignalBlocker>

UserGroupsDialog::UserGroupsDialog(QString i_user, QWidget* ip_parent)
    : QDialog(ip_parent), mp_ui(new Ui::UserGroupsDialog), m_user(std::move(i_user)) {
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Type* groups = d["user_list_group"];
    groups->itemAdded.addHandler(
        new EventHandler<UserGroupsDialog, Item>(this, &UserGroupsDialog::OnUserGroupAdded));
    groups->itemRemoved.addHandler(
        new EventHandler<UserGroupsDialog, Item>(this, &UserGroupsDialog::OnUserGroupRemoved));
    setWindowTitle(tr("User Groups for") + " [" + m_user + "]");
    const Item listed = d["user"]->item(Value(m_user)).hasItem("in_user_list");
    for (const Item& group : groups->items())
        addRow(group.asString(), listed.isConnected(group));
    // Connected after the rows are filled, so that only later changes reach the store.
    connect(mp_ui->groupListWidget, &QListWidget::itemChanged, this, &UserGroupsDialog::OnGroupItemChanged);
    connect(mp_ui->newGroupButton, &QPushButton::clicked, this, &UserGroupsDialog::OnNewGroupButtonClicked);
}

UserGroupsDialog::~UserGroupsDialog() {
    removeDataHandlers();
}

void UserGroupsDialog::addRow(const QString& i_group, bool i_checked) {
    QListWidgetItem* row = new QListWidgetItem(i_group);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    // Setting a state is what makes the checkbox appear. It is done before the row joins the list,
    // so no itemChanged is sent for it.
    row->setCheckState(i_checked ? Qt::Checked : Qt::Unchecked);
    mp_ui->groupListWidget->addItem(row);
}

void UserGroupsDialog::OnGroupItemChanged(QListWidgetItem* ip_item) {
    const Qt::CheckState state = ip_item->checkState();
    if (state == Qt::PartiallyChecked || ip_item->text().isEmpty())
        return;
    // Looked up anew on each change, because the user may have left the list while the dialog was
    // open.
    Item listed = d["user"]->item(Value(m_user)).hasItem("in_user_list");
    // Found, never made: a row left behind by a deleted group must not bring it back.
    const Item group = d["user_list_group"]->hasItem(Value(ip_item->text()));
    if (listed.isNotNull() && group.isNotNull()) {
        // Acts only on a real difference: itemChanged also fires for changes other than a tick,
        // and those must not link or unlink twice.
        if (state == Qt::Checked && !listed.isConnected(group))
            listed += group;
        else if (state == Qt::Unchecked && listed.isConnected(group))
            listed -= group;
    }
    // Where nothing could be stored (the user has left the list), the box shows what is stored.
    const Qt::CheckState stored = listed.isConnected(group) ? Qt::Checked : Qt::Unchecked;
    if (stored != state) {
        // Setting the box back would otherwise send itemChanged and enter this slot again.
        const QSignalBlocker blocker(mp_ui->groupListWidget);
        ip_item->setCheckState(stored);
    }
}

void UserGroupsDialog::OnNewGroupButtonClicked() {
    const QString name = mp_ui->newGroupEdit->text().trimmed();
    mp_ui->newGroupEdit->clear();
    // No row is added here: creating the group raises itemAdded, and OnUserGroupAdded adds it.
    if (!name.isEmpty())
        d["user_list_group"]->item(Value(name));
}

void UserGroupsDialog::OnUserGroupAdded(Item i_group) {
    // Creating a group does not put the user in it; that takes a tick.
    addRow(i_group.asString(), false);
}

void UserGroupsDialog::OnUserGroupRemoved(Item i_group) {
    const QList<QListWidgetItem*> rows =
        mp_ui->groupListWidget->findItems(i_group.asString(), Qt::MatchExactly);
    if (!rows.isEmpty())
        delete rows.first();
}
