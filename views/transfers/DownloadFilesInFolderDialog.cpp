/*
 * Builds one checkable file list from two sources and queues the checked rows as downloads. The
 * constructor asks the peer for the folder's files and meanwhile lists the search results the
 * store already holds for that folder and user; OnReceivedFilesInFolder adds the others when the
 * answer comes. Both sources go through makeRow, which records the row in m_listedFiles and its
 * name in m_listedNames, so a name is listed once and has passed the plain-name check.
 * OnDownloadClicked reads names and sizes from that record, not from the shown text.
 */
#include "views/transfers/DownloadFilesInFolderDialog.h"

#include "ui_DownloadFilesInFolderDialog.h"

#include "peer/PeerMessenger.h"
#include "store/Data.h"
#include "store/Item.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "store/Value.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/FilesInFolderListItem.h"
#include "views/transfers/PlainFolderEntryName.h"

#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>

namespace {

const char kCategory[] = "Transfer Queue";
constexpr int kCheckColumnWidth = 60;

// Each row's box is its own check state in column 0, painted by the list: a peer's answer of any
// length makes no widget per row.
bool IsChecked(const QTreeWidgetItem* ip_row) {
    return ip_row->checkState(0) == Qt::Checked;
}

void SetChecked(QTreeWidgetItem* ip_row, bool i_checked) {
    ip_row->setCheckState(0, i_checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

DownloadFilesInFolderDialog::DownloadFilesInFolderDialog(QString i_user, std::string i_folder,
                                                         QString i_searchText,
                                                         TransferQueueManager* ip_manager,
                                                         PeerMessenger* ip_messenger, QWidget* parent)
    : QDialog(parent), mp_form(new Ui::DownloadFilesInFolderDialog), m_user(i_user), m_folder(i_folder),
      m_searchText(i_searchText), mp_manager(ip_manager), mp_messenger(ip_messenger) {
    mp_form->setupUi(this);
    // Qt deletes the dialog when it closes, so it must be created with new, and a pointer the
    // caller keeps is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    QTreeWidget* list = mp_form->fileList;
    list->setColumnWidth(0, kCheckColumnWidth);
    connect(mp_form->selectAllButton, &QPushButton::clicked, this,
            &DownloadFilesInFolderDialog::OnSelectAllClicked);
    connect(mp_form->selectNoneButton, &QPushButton::clicked, this,
            &DownloadFilesInFolderDialog::OnSelectNoneClicked);
    connect(mp_form->selectVisibleButton, &QPushButton::clicked, this,
            &DownloadFilesInFolderDialog::OnSelectVisibleClicked);
    connect(mp_form->downloadSelectedButton, &QPushButton::clicked, this,
            &DownloadFilesInFolderDialog::OnDownloadClicked);
    connect(mp_form->cancelButton, &QPushButton::clicked, this,
            &DownloadFilesInFolderDialog::OnCancelClicked);
    // The user cannot drag the columns: column 0 keeps the width set above and the last column
    // takes the remaining space.
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setStretchLastSection(true);

    if (mp_messenger)
        mp_messenger->GetSharedFilesInFolder(m_user, ToQString(m_folder));
    mp_form->requestStatusEdit->setReadOnly(true);
    mp_form->requestStatusEdit->setText(tr("Requesting list of files in folder..."));
    if (mp_messenger)
        connect(mp_messenger, &PeerMessenger::FilesInFolder, this,
                &DownloadFilesInFolderDialog::OnReceivedFilesInFolder);

    // What the search found in this folder from this user.
    const Item folder = d["search_result_file_folder"]->hasItem(Value(m_folder));
    const Item user = d["user"]->hasItem(Value(m_user));
    if (folder.isNotNull() && user.isNotNull()) {
        // Narrows the folder's results to this user's, since other users may share a folder with
        // the same path.
        const ItemSet found = folder.items("search_result").connected(user.items("search_results"));
        QList<QTreeWidgetItem*> rows;
        int dropped = 0;
        for (const Item& result : found) {
            const std::string name = result.hasItem("search_result_file_name").asStdString();
            if (!IsPlainFolderEntryName(name)) {
                ++dropped;
                continue;
            }
            // Several results can carry the same name, for instance from two searches. The first
            // one met gives the row and its size, and later ones are skipped.
            if (m_listedNames.count(name))
                continue;
            QTreeWidgetItem* row = makeRow(name, result.hasItem("file_size").asInt64(), true);
            // Bold marks a search hit; rows that come from the peer's answer keep the normal font.
            QFont bold = row->font(1);
            bold.setBold(true);
            row->setFont(1, bold);
            rows << row;
        }
        if (dropped > 0)
            Log(kCategory, 1,
                QString("Left out %1 search results from user %2 whose names are not plain file names")
                    .arg(dropped)
                    .arg(m_user),
                Item());
        addRows(rows);
    }
    list->sortItems(1, Qt::AscendingOrder);

    const QString folderName = ToQString(GetFileName(m_folder));
    setWindowTitle(QString("%1 [%2]").arg(folderName, m_user));
    // Prefilled with the folder's own name. Left untouched, it counts as no choice in
    // chosenSubfolder.
    mp_form->subfolderEdit->setText(folderName);
    mp_form->downloadSelectedButton->setFocus();
}

// Defined here because the unique_ptr needs the full Ui class to delete it, and the header just
// declares that class.
DownloadFilesInFolderDialog::~DownloadFilesInFolderDialog() = default;

// The row belongs to no list until addRows takes it, so callers must pass it on. Its address is
// the key in m_listedFiles, so a row deleted before the dialog must be taken out of that map too.
// The name is kept as received because the displayed text, converted by ToQString, need not
// convert back to the same bytes.
QTreeWidgetItem* DownloadFilesInFolderDialog::makeRow(const std::string& i_name, qint64 i_size,
                                                      bool i_inSearchResults) {
    QTreeWidgetItem* row = new FilesInFolderListItem;
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    SetChecked(row, true);
    row->setText(1, ToQString(i_name));
    m_listedFiles[row] = ListedFileInfo{i_name, i_size, i_inSearchResults};
    m_listedNames.insert(i_name);
    return row;
}

void DownloadFilesInFolderDialog::addRows(const QList<QTreeWidgetItem*>& i_rows) {
    QTreeWidget* list = mp_form->fileList;
    // Sorting stays off while rows come in; the caller sorts once.
    list->addTopLevelItems(i_rows);
}

// Answers for another user or folder are ignored, as several dialogs can listen to the same
// messenger. An empty answer changes just the status text. A repeated answer adds the names not
// listed yet and leaves existing rows with the ticks the user gave them.
void DownloadFilesInFolderDialog::OnReceivedFilesInFolder(QString i_user, std::string i_folder,
                                                          FileInfoSet& i_fileSet) {
    if (i_user != m_user || i_folder != m_folder)
        return;
    mp_form->requestStatusEdit->setText(tr("All files shown."));
    QList<QTreeWidgetItem*> rows;
    int dropped = 0;
    for (const FileInfo& file : i_fileSet) {
        // A name the peer sent is shown only when it is one plain name inside the folder.
        if (!IsPlainFolderEntryName(file.name)) {
            ++dropped;
            continue;
        }
        // A file the search already found keeps its bold row, its size and its tick; the peer's
        // entry for it is skipped.
        if (m_listedNames.count(file.name))
            continue;
        rows << makeRow(file.name, file.size, false);
    }
    if (dropped > 0)
        Log(kCategory, 1,
            QString("Left out %1 files of folder %2 from user %3 whose names are not plain file names")
                .arg(dropped)
                .arg(ToQString(m_folder), m_user),
            Item());
    addRows(rows);
    mp_form->fileList->sortItems(1, Qt::AscendingOrder);
}

// With i_fromSearchOnly the other rows are unchecked, not left as they were: with 3 search hits
// among 10 rows, exactly those 3 end up checked. Without it all 10 are.
void DownloadFilesInFolderDialog::setAllChecked(bool i_fromSearchOnly) {
    for (const auto& row : m_listedFiles)
        SetChecked(row.first, !i_fromSearchOnly || row.second.inSearchResults);
}

void DownloadFilesInFolderDialog::OnSelectAllClicked() {
    setAllChecked(false);
}

void DownloadFilesInFolderDialog::OnSelectNoneClicked() {
    for (const auto& row : m_listedFiles)
        SetChecked(row.first, false);
}

void DownloadFilesInFolderDialog::OnSelectVisibleClicked() {
    setAllChecked(true);
}

// Spaces around the typed text do not count. For a folder whose own name is "Live", typing " Live
// " gives an empty result, while " Best " gives "Best". A name that is refused is logged and also
// gives an empty result, so the download goes on under the folder's own name.
std::string DownloadFilesInFolderDialog::chosenSubfolder() const {
    const std::string typed = mp_form->subfolderEdit->text().trimmed().toUtf8().toStdString();
    if (typed.empty() || typed == GetFileName(m_folder))
        return std::string();
    if (!IsPlainFolderEntryName(typed)) {
        Log(kCategory, 1,
            QString("Subfolder %1 is not one plain folder name; the folder's own name is used")
                .arg(QString::fromStdString(typed)),
            Item());
        return std::string();
    }
    return typed;
}

void DownloadFilesInFolderDialog::OnDownloadClicked() {
    const std::string subfolder = chosenSubfolder();
    const bool paused = mp_form->queuePausedCheckBox->isChecked();
    // The search views relate the two; without that relation the entries are queued unjoined.
    const bool joinSearch = d.hasType("search_request_text") && d.hasType("download_entry") &&
                            d["download_entry"]->isRelated(d["search_request_text"]);
    Item searchText;
    QTreeWidget* list = mp_form->fileList;
    // Rows are queued in the order the list shows them. Without an engine the loop does not run,
    // and the dialog just closes.
    for (int n = 0; n < list->topLevelItemCount() && mp_manager; ++n) {
        QTreeWidgetItem* row = list->topLevelItem(n);
        const auto listed = m_listedFiles.find(row);
        if (!IsChecked(row) || listed == m_listedFiles.end())
            continue;
        Item entry = mp_manager->addDownload(m_user, listed->second.name, m_folder, listed->second.size,
                                             false, 0, subfolder, paused);
        // A null entry means the engine gave nothing back for this row; the remaining rows are
        // still tried.
        if (entry.isNull() || !joinSearch)
            continue;
        // Fetched when the first entry exists and then shared by the later ones, so a click that
        // queues nothing does not touch the search texts.
        if (searchText.isNull())
            searchText = d["search_request_text"]->item(Value(m_searchText.toUtf8().toStdString()));
        entry += searchText;
    }
    // Closes the dialog and, through WA_DeleteOnClose, has it deleted, so nothing may use its
    // members after this.
    accept();
}

void DownloadFilesInFolderDialog::OnCancelClicked() {
    reject();
}
