/*
 * Turns rows picked from a share tree into uploads to the tab's user. SetShare fills the tree and
 * connects the double clicks; menu entries and double clicks both end in uploadFile, which hands
 * one path to the transfer engine and reports whether it was taken. Folder picks pass through
 * UploadFolder, which does this for the whole subtree. Delete takes the tab out of the registry
 * and its items out of the store before the widget itself goes.
 */
#include "views/shares/UploadForm.h"

#include "store/Data.h"
#include "store/LiveObjects.h"
#include "transfers/TransferQueueManager.h"
#include "ui_UploadForm.h"

#include <QMenu>

#include <vector>

namespace {

const char kUploadIcon[] = ":/icons/upload_icon";

} // namespace

UploadForm::UploadForm(QString user, const SharesServices& i_services, QWidget* parent)
    : ShareTreeForm(user, i_services, parent), ui(new Ui_UploadForm) {
    ui->setupUi(this);
    LiveObjects<UploadForm>::Add(this);
    setUpCommon(Widgets::Of(*ui), "upload_share_tab", "upload_folders", "upload_form_splitter",
                "upload_form_file_list");
}

// The rows are cleared while the widgets that show them still exist: Qt destroys child widgets in
// the base destructor, and deleting ui frees just the struct that points to them.
UploadForm::~UploadForm() {
    LiveObjects<UploadForm>::Remove(this);
    clearFileList();
    clearFolderRows();
    delete ui;
}

UploadForm* UploadForm::FromTabItem(const Item& i_tab) {
    return LiveObjects<UploadForm>::Find(i_tab);
}

QTreeWidgetItem* UploadForm::newFolderRow() {
    return new QTreeWidgetItem;
}

// A null share, or a call while the tab already holds one, changes nothing, so the tree is not
// built twice.
void UploadForm::SetShare(Item i_share) {
    if (m_share.isNotNull() || i_share.isNull())
        return;
    buildFolderRows(i_share, true);
    showTreeView();
    // Qt runs a slot once per connection, so connecting again would queue a double-clicked file
    // twice.
    if (!m_doubleClicksConnected) {
        m_doubleClicksConnected = true;
        connect(ui->folderTree, &QTreeWidget::itemDoubleClicked, this, &UploadForm::OnFolderDoubleClicked);
        connect(ui->fileList, &QTreeWidget::itemDoubleClicked, this, &UploadForm::OnFileDoubleClicked);
    }
}

// Joins the folder's path and the file name with a backslash: "Music\Live" and "a.mp3" give
// "Music\Live\a.mp3". False also when there is no engine.
bool UploadForm::uploadFile(const Item& i_file) {
    if (i_file.isNull() || !m_services.transfers)
        return false;
    const std::string path = folderPath(i_file.hasItem("user_share_folder")) + "\\" +
                             i_file.hasItem("user_share_file_name").asStdString();
    return m_services.transfers->addUpload(m_user, QString::fromStdString(path));
}

void UploadForm::uploadFileRow(QTreeWidgetItem* ip_row) {
    const Item file = fileOfRow(ip_row);
    // Only a file the engine took is marked: a refused one (visible only) stays as it was.
    if (file.isNotNull() && uploadFile(file))
        ip_row->setIcon(0, QIcon(kUploadIcon));
}

void UploadForm::OnUploadFile() {
    for (QTreeWidgetItem* row : ui->fileList->selectedItems())
        uploadFileRow(row);
}

void UploadForm::OnFileDoubleClicked(QTreeWidgetItem* ip_item, int) {
    uploadFileRow(ip_item);
}

void UploadForm::OnUploadFolder() {
    for (QTreeWidgetItem* row : ui->folderTree->selectedItems()) {
        const Item folder = folderOfRow(row);
        if (folder.isNotNull())
            UploadFolder(folder);
    }
}

void UploadForm::OnFolderDoubleClicked(QTreeWidgetItem* ip_item, int) {
    const Item folder = folderOfRow(ip_item);
    if (folder.isNotNull())
        UploadFolder(folder);
}

void UploadForm::UploadFolder(Item i_folder) {
    visitFolderTree(i_folder, [this](const Item& folder, bool) {
        QList<Item> queued;
        for (const Item& file : folder.items("user_share_file")) {
            if (uploadFile(file))
                queued.append(file);
        }
        // Icons follow once the folder's files are handed over. A file that has no row is uploaded
        // all the same and just gets no icon.
        for (const Item& file : queued) {
            if (QTreeWidgetItem* row = rowOfFile(file))
                row->setIcon(0, QIcon(kUploadIcon));
        }
    });
}

void UploadForm::addFolderEntries(QMenu* ip_menu) {
    ip_menu->addAction(QIcon(":/icons/transfer_icon"), tr("Upload Folder"), this,
                       &UploadForm::OnUploadFolder);
}

void UploadForm::addFileEntries(QMenu* ip_menu) {
    ip_menu->addAction(QIcon(":/icons/transfer_icon"), tr("Upload File(s)"), this, &UploadForm::OnUploadFile);
}

// Leaves the registry first, so FromTabItem no longer finds a tab that is going away. m_share is
// emptied before its items are removed, so code that runs during the removal meets no half-removed
// share here.
void UploadForm::Delete() {
    LiveObjects<UploadForm>::Remove(this);
    removeTabItem();
    clearFileList();
    const Item share = m_share;
    m_share = Item();
    if (share.isNotNull()) {
        // Both sets are gathered before anything is removed, because the files are reached through
        // their folders.
        ItemSet folders = share.items("user_share_folder");
        ItemSet files = folders.items("user_share_file");
        files.remove();
        folders.remove();
        Item(share).remove();
    }
    d.removeDisconnectedItems();
    // Deletion waits for the event loop, so a slot of this tab that is still running can return
    // first.
    deleteLater();
}
