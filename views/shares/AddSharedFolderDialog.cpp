/*
 * Runs the dialog that shares a new folder or changes who may reach one already shared. The
 * constructor fills the boxes and the group list from the folder's connections in the store. While
 * the dialog is open, slots keep the choices consistent: everyone includes the user list, and the
 * user list makes the groups irrelevant. On OK, accept finds or adds the folder item and
 * storeAccess writes the choices to it.
 */
#include "views/shares/AddSharedFolderDialog.h"

#include "ui_AddSharedFolderDialog.h"

#include "platform/Dialogs.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"

#include <QDir>
#include <QListWidgetItem>

AddSharedFolderDialog::AddSharedFolderDialog(Item i_folder, SharedFoldersManager* ip_shares, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::AddSharedFolderDialog), m_folder(i_folder), mp_shares(ip_shares) {
    mp_ui->setupUi(this);
    connect(mp_ui->selectFolderButton, &QPushButton::clicked, this,
            &AddSharedFolderDialog::OnSelectFolderClicked);
    // Both check-state slots are connected before the boxes are filled, so the setChecked calls
    // below also lock or free the controls that depend on them.
    connect(mp_ui->everyoneCheckBox, &QCheckBox::stateChanged, this,
            &AddSharedFolderDialog::OnAccessibleToEveryoneCheckStateChanged);
    connect(mp_ui->userListCheckBox, &QCheckBox::stateChanged, this,
            &AddSharedFolderDialog::OnAccessibleToUserListCheckStateChanged);
    // Each request opens a window of its own, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    const ItemSet groups = d["user_list_group"]->items();
    mp_ui->visibleCheckBox->hide();

    const bool editing = m_folder.isNotNull();
    if (editing) {
        // The path identifies the folder when accept looks it up again, so it cannot be edited for
        // one that is already shared.
        mp_ui->selectFolderButton->setEnabled(false);
        mp_ui->selectedFolderEdit->setEnabled(false);
        mp_ui->selectedFolderEdit->setText(m_folder.asString());
        if (m_folder.isConnected("shared_public")) {
            mp_ui->userListCheckBox->setChecked(true);
            mp_ui->everyoneCheckBox->setChecked(true);
        } else {
            mp_ui->everyoneCheckBox->setChecked(false);
            mp_ui->userListCheckBox->setChecked(m_folder.isConnected("shared_userlist"));
            mp_ui->visibleCheckBox->show();
        }
        mp_ui->visibleCheckBox->setChecked(m_folder.isConnected("visible_to_non_shared"));
    }

    for (const Item& group : groups) {
        QListWidgetItem* row = new QListWidgetItem(group.asString());
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(editing && m_folder.isConnected(group) ? Qt::Checked : Qt::Unchecked);
        mp_ui->groupsListWidget->addItem(row);
    }
    // Connected last, so filling the boxes above does not show or hide visibleCheckBox; the
    // constructor settles that itself.
    connect(mp_ui->everyoneCheckBox, &QCheckBox::toggled, this,
            &AddSharedFolderDialog::OnEveryoneCheckBoxToggled);
}

AddSharedFolderDialog::~AddSharedFolderDialog() {
    delete mp_ui;
}

void AddSharedFolderDialog::OnSelectFolderClicked() {
    const QString folder = QDir::fromNativeSeparators(
        Dialogs::Obj()->existingDirectory(this, tr("Select Folder to Share"), QString()));
    // A cancelled choice gives an empty text, and the path entered before is kept.
    if (!folder.isEmpty())
        mp_ui->selectedFolderEdit->setText(folder);
}

// Ticking everyone also ticks and locks the user-list box and locks the groups. Unticking it frees
// the user-list box but leaves it ticked, so the groups stay locked until that box is unticked
// too.
void AddSharedFolderDialog::OnAccessibleToEveryoneCheckStateChanged(int i_checkState) {
    if (i_checkState == Qt::Checked) {
        mp_ui->userListCheckBox->setEnabled(false);
        mp_ui->userListCheckBox->setChecked(true);
        mp_ui->groupsListWidget->setEnabled(false);
    } else {
        mp_ui->userListCheckBox->setEnabled(true);
        mp_ui->groupsListWidget->setEnabled(!mp_ui->userListCheckBox->isChecked());
    }
}

void AddSharedFolderDialog::OnAccessibleToUserListCheckStateChanged(int i_checkState) {
    mp_ui->groupsListWidget->setEnabled(i_checkState != Qt::Checked);
}

// Whether others may see the folder is a question only while it is not open to everyone, so the
// box is hidden otherwise.
void AddSharedFolderDialog::OnEveryoneCheckBoxToggled(bool i_checked) {
    mp_ui->visibleCheckBox->setVisible(!i_checked);
}

void AddSharedFolderDialog::accept() {
    // Closed first; deleted later by the event loop, so what follows still runs. A new folder is
    // scanned below, which can take long: the window is out of the way meanwhile.
    QDialog::accept();
    const QString path = mp_ui->selectedFolderEdit->text();
    if (path.isEmpty())
        return;
    Item folder;
    if (m_folder.isNotNull()) {
        // Found again by its path: the folder may have been unshared while the window was open.
        folder = d["shared_folder"]->hasItem(Value(path));
        if (folder.isNull())
            return;
    } else {
        if (!mp_shares)
            return;
        // A null result means there is no folder to attach access to, so the choices are dropped.
        folder = mp_shares->addSharedFolder(path);
        if (folder.isNull())
            return;
    }
    storeAccess(folder);
}

// Writes the boxes to the folder from the widest choice to the narrowest. A wider choice leaves
// the narrower links alone: with the user list ticked, the group links stay in the store, and the
// dialog shows them ticked when it is next opened.
void AddSharedFolderDialog::storeAccess(Item i_folder) {
    const bool everyone = mp_ui->everyoneCheckBox->isChecked();
    const bool userList = mp_ui->userListCheckBox->isChecked();
    if (everyone)
        i_folder.newItem("shared_public");
    else
        i_folder.disconnect("shared_public");
    if (!everyone) {
        if (userList)
            i_folder.newItem("shared_userlist");
        else
            i_folder.disconnect("shared_userlist");
    }
    if (!everyone && !userList) {
        Type* groups = d["user_list_group"];
        for (int i = 0; i < mp_ui->groupsListWidget->count(); ++i) {
            const QListWidgetItem* row = mp_ui->groupsListWidget->item(i);
            // A row holds just the group's name, so its item is fetched by that name. Unticked
            // rows are disconnected as well, which makes the folder's links match the ticks
            // exactly for the groups listed.
            Item group = groups->item(Value(row->text()));
            if (row->checkState() == Qt::Checked)
                i_folder += group;
            else
                i_folder -= group;
        }
    }
    // Read even when the box is hidden, since hiding does not change its tick; the state loaded in
    // the constructor is then written back as it was.
    if (mp_ui->visibleCheckBox->isChecked())
        i_folder.newItem("visible_to_non_shared");
    else
        i_folder.disconnect("visible_to_non_shared");
}
