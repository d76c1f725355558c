#include "views/transfers/TransfersForm.h"

#include "store/AddressText.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "ui_TransfersForm.h"
#include "views/transfers/TransferColumns.h"
#include "views/transfers/TransferDisplayTexts.h"
#include "widgets/ActionSetToolBar.h"

#include "views/transfers/TransferProgressDelegate.h"
#include "views/transfers/TransferRow.h"

#include <QIcon>

#include <QMetaObject>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <charconv>
#include <string>

namespace {

const char kDownloadUserNode[] = "download_list_user_node";
const char kDownloadFolderNode[] = "download_list_folder_node";
const char kDownloadNode[] = "download_list_node";
const char kUploadUserNode[] = "upload_list_user_node";
const char kUploadFolderNode[] = "upload_list_folder_node";
const char kUploadNode[] = "upload_list_node";

// The node item of that type named after the row, or null; never creates.
Item NodeOf(const char* i_type, const QTreeWidgetItem* ip_row) {
    return ip_row ? d[i_type]->hasItem(Value(TransfersForm::rowKey(ip_row))) : Item();
}

const QIcon& OnlineIcon(bool i_online) {
    static const QIcon online(":/icons/online_icon");
    static const QIcon offline(":/icons/offline_icon");
    return i_online ? online : offline;
}

QString SizeText(const Item& i_size) {
    // Built a character at a time: kept at its length, not at the capacity it grew to.
    QString text = CommafyNumber(i_size.asString().toLongLong());
    text.squeeze();
    return text;
}

// The entries under a row of one tree, from its node items.
ItemSet EntriesUnder(const QTreeWidgetItem* ip_row, const char* i_userNode, const char* i_folderNode,
                     const char* i_fileNode, const char* i_entry) {
    if (!ip_row)
        return ItemSet();
    const Item user = NodeOf(i_userNode, ip_row);
    if (user.isNotNull())
        return user.items(i_folderNode).items(i_fileNode).items(i_entry);
    const Item folder = NodeOf(i_folderNode, ip_row);
    if (folder.isNotNull())
        return folder.items(i_fileNode).items(i_entry);
    const Item file = NodeOf(i_fileNode, ip_row);
    ItemSet entries;
    const Item entry = file.hasItem(i_entry);
    if (entry.isNotNull())
        entries.insert(entry);
    return entries;
}

QTreeWidgetItem* UserRowOf(QTreeWidgetItem* ip_row, const char* i_userNode, const char* i_folderNode) {
    if (!ip_row)
        return nullptr;
    if (NodeOf(i_userNode, ip_row).isNotNull())
        return ip_row;
    if (NodeOf(i_folderNode, ip_row).isNotNull())
        return ip_row->parent();
    return ip_row->parent() ? ip_row->parent()->parent() : nullptr;
}

} // namespace

QString TransfersForm::rowKey(const QTreeWidgetItem* ip_row) {
    return AddressText(ip_row);
}

QTreeWidgetItem* TransfersForm::rowOfNode(const Item& i_node) const {
    if (i_node.isNull())
        return nullptr;
    // Read from the value's bytes as they stand: this runs once per row of every burst.
    const std::string& digits = i_node.body()->value.bytes();
    unsigned long long address = 0;
    const char* end = digits.data() + digits.size();
    const auto read = std::from_chars(digits.data(), end, address);
    if (read.ec != std::errc() || read.ptr != end)
        return nullptr;
    // Only an address of a row this form made and still holds is taken for a row.
    const auto* row = reinterpret_cast<const QTreeWidgetItem*>(static_cast<quintptr>(address));
    return m_liveRows.contains(row) ? const_cast<QTreeWidgetItem*>(row) : nullptr;
}

QTreeWidgetItem* TransfersForm::downloadRowOf(const Item& i_entry) const {
    return rowOfNode(i_entry.hasItem(kDownloadNode));
}

QTreeWidgetItem* TransfersForm::uploadRowOf(const Item& i_entry) const {
    return rowOfNode(i_entry.hasItem(kUploadNode));
}

bool TransfersForm::isDownloadUserRow(const QTreeWidgetItem* ip_row) const {
    return NodeOf(kDownloadUserNode, ip_row).isNotNull();
}

bool TransfersForm::isDownloadFolderRow(const QTreeWidgetItem* ip_row) const {
    return NodeOf(kDownloadFolderNode, ip_row).isNotNull();
}

bool TransfersForm::isUploadUserRow(const QTreeWidgetItem* ip_row) const {
    return NodeOf(kUploadUserNode, ip_row).isNotNull();
}

bool TransfersForm::isUploadFolderRow(const QTreeWidgetItem* ip_row) const {
    return NodeOf(kUploadFolderNode, ip_row).isNotNull();
}

bool TransfersForm::isRowExpanded(const QTreeWidgetItem* ip_row) {
    return ip_row && ip_row->treeWidget() && ip_row->isExpanded();
}

void TransfersForm::clearProgressCell(QTreeWidgetItem* ip_row) {
    if (!ip_row || !ip_row->data(TransferColumn::kProgress, TransferProgressDelegate::ValueRole).isValid())
        return;
    ip_row->setData(TransferColumn::kProgress, TransferProgressDelegate::ValueRole, QVariant());
    ip_row->setData(TransferColumn::kProgress, TransferProgressDelegate::TextRole, QVariant());
    ip_row->setText(TransferColumn::kProgress, QString());
}

ItemSet TransfersForm::getNodeDownloadEntryItems(QTreeWidgetItem* ip_row) const {
    return EntriesUnder(ip_row, kDownloadUserNode, kDownloadFolderNode, kDownloadNode, "download_entry");
}

ItemSet TransfersForm::getNodeUploadEntryItems(QTreeWidgetItem* ip_row) const {
    return EntriesUnder(ip_row, kUploadUserNode, kUploadFolderNode, kUploadNode, "upload_entry");
}

QTreeWidgetItem* TransfersForm::getDownloadNodeUserNode(QTreeWidgetItem* ip_row) const {
    return UserRowOf(ip_row, kDownloadUserNode, kDownloadFolderNode);
}

QTreeWidgetItem* TransfersForm::getUploadNodeUserNode(QTreeWidgetItem* ip_row) const {
    return UserRowOf(ip_row, kUploadUserNode, kUploadFolderNode);
}

QString TransfersForm::downloadFolderDisplayString(const QString& i_folder) const {
    return TransferDisplayTexts::downloadFolderDisplayString(i_folder);
}

QTreeWidgetItem* TransfersForm::newNodeRow(QTreeWidget* ip_tree, QTreeWidgetItem* ip_parent,
                                           const char* i_nodeType, Item& o_node) {
    QTreeWidgetItem* row = ip_parent ? new TransferRow(ip_parent) : new TransferRow(ip_tree);
    m_liveRows.insert(row);
    o_node = d[i_nodeType]->item(Value(rowKey(row)));
    return row;
}

void TransfersForm::forgetRow(QTreeWidgetItem* ip_row, Item i_node) {
    m_liveRows.erase(ip_row);
    m_rowTotals.remove(ip_row);
    m_pendingCells.remove(ip_row);
    i_node.remove();
    delete ip_row;
}

void TransfersForm::forgetRowTree(QTreeWidgetItem* ip_row, bool i_upload) {
    // A row that has left the registry holds none that is still in it (rows leave it children
    // first), so it is passed over without being read: most file rows of a batch left already.
    for (int n = 0; n < ip_row->childCount(); ++n) {
        QTreeWidgetItem* child = ip_row->child(n);
        if (m_liveRows.contains(child))
            forgetRowTree(child, i_upload);
    }
    if (m_liveRows.erase(ip_row) == 0)
        return;
    m_rowTotals.remove(ip_row);
    m_pendingCells.remove(ip_row);
    // The file rows' nodes went with their entries; the user and folder nodes go here.
    const char* userNode = i_upload ? kUploadUserNode : kDownloadUserNode;
    const char* folderNode = i_upload ? kUploadFolderNode : kDownloadFolderNode;
    Item node = NodeOf(userNode, ip_row);
    if (node.isNull())
        node = NodeOf(folderNode, ip_row);
    if (node.isNotNull())
        m_doomedNodes.push_back(node);
}

void TransfersForm::setUserIcon(QTreeWidgetItem* ip_row, const Item& i_user) const {
    ip_row->setIcon(TransferColumn::kUser, OnlineIcon(i_user.isConnected("is_online")));
}

void TransfersForm::onDownloadEntryAdded(Item i_entry) {
    if (!m_transfersLoaded)
        return;
    // While the saved downloads go in, a new one takes its place after them.
    if (m_filling) {
        if (m_fillWaiting.insert(i_entry.body()).second)
            m_fillQueue.push_back(i_entry);
        return;
    }
    if (m_oldStyle)
        addDownloadEntryOldStyle(i_entry);
    else
        addDownloadEntry(i_entry);
}

void TransfersForm::onUploadEntryAdded(Item i_entry) {
    if (m_oldStyle)
        addUploadEntryOldStyle(i_entry);
    else
        addUploadEntry(i_entry);
}

void TransfersForm::addDownloadEntry(Item i_entry) {
    // A second notice for an entry that already has its row changes nothing.
    if (downloadRowOf(i_entry))
        return;
    QTreeWidget* tree = mp_ui->downloadsList;
    const Item user = i_entry.hasItem("user");
    const Item folder = i_entry.hasItem("remote_folder");

    Item userNode = user.hasItem(kDownloadUserNode);
    QTreeWidgetItem* userRow = rowOfNode(userNode);
    if (!userRow) {
        userNode.remove();
        userRow = newNodeRow(tree, nullptr, kDownloadUserNode, userNode);
        userNode += user;
        userRow->setText(TransferColumn::kUser, user.asString());
        setUserIcon(userRow, user);
        if (m_expandDownloadUsers)
            userRow->setExpanded(true);
    }

    Item folderNode = d.item(userNode, folder, kDownloadFolderNode);
    QTreeWidgetItem* folderRow = rowOfNode(folderNode);
    if (!folderRow) {
        folderNode.remove();
        folderRow = newNodeRow(tree, userRow, kDownloadFolderNode, folderNode);
        folderNode += userNode;
        folderNode += folder;
        folderRow->setText(TransferColumn::kFolder, downloadFolderDisplayString(folder.asString()));
        if (m_expandDownloadFolders)
            folderRow->setExpanded(true);
    }

    Item fileNode;
    QTreeWidgetItem* fileRow = newNodeRow(tree, folderRow, kDownloadNode, fileNode);
    fileRow->setText(TransferColumn::kFile, i_entry.hasItem("file_name").asString());
    fileRow->setText(TransferColumn::kSize, SizeText(i_entry.hasItem("file_size")));
    i_entry += fileNode;
    fileNode += folderNode;
    recount(i_entry, fileRow, false);

    if (i_entry.isConnected("download_entry_status"))
        onDownloadEntryStatusChange(i_entry);
}

void TransfersForm::addUploadEntry(Item i_entry) {
    if (uploadRowOf(i_entry))
        return;
    QTreeWidget* tree = mp_ui->uploadsList;
    const Item user = i_entry.hasItem("user");
    const Item sharedFile = i_entry.hasItem("shared_file");
    const Item folder = sharedFile.hasItem("shared_file_folder");

    Item userNode = user.hasItem(kUploadUserNode);
    QTreeWidgetItem* userRow = rowOfNode(userNode);
    if (!userRow) {
        userNode.remove();
        userRow = newNodeRow(tree, nullptr, kUploadUserNode, userNode);
        userNode += user;
        userRow->setText(TransferColumn::kUser, user.asString());
        setUserIcon(userRow, user);
        if (m_expandUploadUsers)
            userRow->setExpanded(true);
    }

    // A shared file always has its folder; one without would share a single folder row.
    Item folderNode = folder.isNotNull() ? d.item(userNode, folder, kUploadFolderNode)
                                         : userNode.hasItem(kUploadFolderNode);
    QTreeWidgetItem* folderRow = rowOfNode(folderNode);
    if (!folderRow) {
        folderNode.remove();
        folderRow = newNodeRow(tree, userRow, kUploadFolderNode, folderNode);
        folderNode += userNode;
        if (folder.isNotNull())
            folderNode += folder;
        folderRow->setText(TransferColumn::kFolder, ReversePathname(folder.asString()));
        if (m_expandUploadFolders)
            folderRow->setExpanded(true);
    }

    Item fileNode;
    QTreeWidgetItem* fileRow = newNodeRow(tree, folderRow, kUploadNode, fileNode);
    fileRow->setText(TransferColumn::kFile,
                     ToQString(GetFileName(sharedFile.hasItem("shared_file_name").asStdString())));
    fileRow->setText(TransferColumn::kSize, SizeText(sharedFile.hasItem("shared_file_size")));
    i_entry += fileNode;
    fileNode += folderNode;
    recount(i_entry, fileRow, true);
    // The folder and user rows count the new entry at once.
    showUploadAggregate(folderRow);
    showUploadAggregate(userRow);
}

void TransfersForm::addDownloadEntryOldStyle(Item i_entry) {
    if (downloadRowOf(i_entry))
        return;
    const Item user = i_entry.hasItem("user");
    Item fileNode;
    QTreeWidgetItem* row = newNodeRow(mp_ui->downloadsList, nullptr, kDownloadNode, fileNode);
    row->setText(TransferColumn::kUser, user.asString());
    setUserIcon(row, user);
    row->setText(TransferColumn::kFolder,
                 downloadFolderDisplayString(i_entry.hasItem("remote_folder").asString()));
    row->setText(TransferColumn::kFile, i_entry.hasItem("file_name").asString());
    row->setText(TransferColumn::kSize, SizeText(i_entry.hasItem("file_size")));
    i_entry += fileNode;
    fileNode += user;
    if (i_entry.isConnected("download_entry_status"))
        onDownloadEntryStatusChange(i_entry);
}

void TransfersForm::addUploadEntryOldStyle(Item i_entry) {
    if (uploadRowOf(i_entry))
        return;
    const Item user = i_entry.hasItem("user");
    const Item sharedFile = i_entry.hasItem("shared_file");
    Item fileNode;
    QTreeWidgetItem* row = newNodeRow(mp_ui->uploadsList, nullptr, kUploadNode, fileNode);
    row->setText(TransferColumn::kUser, user.asString());
    setUserIcon(row, user);
    row->setText(TransferColumn::kFolder,
                 ReversePathname(sharedFile.hasItem("shared_file_folder").asString()));
    row->setText(TransferColumn::kFile,
                 ToQString(GetFileName(sharedFile.hasItem("shared_file_name").asStdString())));
    row->setText(TransferColumn::kSize, SizeText(sharedFile.hasItem("shared_file_size")));
    i_entry += fileNode;
    fileNode += user;
}

void TransfersForm::onDownloadEntryRemoved(Item i_entry) {
    m_fillWaiting.erase(i_entry.body());
    removeEntryRow(i_entry, false);
}

void TransfersForm::fillDownloadRows(std::vector<Item> i_entries) {
    // The user and folder rows take their aggregate once, when every saved row is in.
    m_filling = true;
    m_fillQueue = std::move(i_entries);
    m_fillNext = 0;
    m_fillWaiting.clear();
    m_fillWaiting.reserve(m_fillQueue.size());
    for (const Item& entry : m_fillQueue)
        m_fillWaiting.insert(entry.body());
    fillDownloadSlice();
}

void TransfersForm::fillDownloadSlice() {
    // A row takes some 40 microseconds to make, so a slice stays near 20 ms; a short list goes in
    // at once.
    constexpr int kRowsPerSlice = 500;
    int added = 0;
    while (m_fillNext < m_fillQueue.size()) {
        if (added == kRowsPerSlice) {
            QTimer::singleShot(0, this, &TransfersForm::fillDownloadSlice);
            return;
        }
        const Item entry = m_fillQueue[m_fillNext++];
        // A handle whose entry went meanwhile is no longer waiting, and is not read.
        if (m_fillWaiting.erase(entry.body()) == 0)
            continue;
        if (m_oldStyle)
            addDownloadEntryOldStyle(entry);
        else
            addDownloadEntry(entry);
        ++added;
    }
    finishDownloadFill();
}

void TransfersForm::finishDownloadFill() {
    m_filling = false;
    m_fillQueue = std::vector<Item>();
    m_fillNext = 0;
    m_fillWaiting = absl::flat_hash_set<const ItemBody*>();
    if (!m_oldStyle) {
        QTreeWidget* tree = mp_ui->downloadsList;
        for (int u = 0; u < tree->topLevelItemCount(); ++u) {
            QTreeWidgetItem* user = tree->topLevelItem(u);
            for (int f = 0; f < user->childCount(); ++f)
                showDownloadAggregate(user->child(f));
            showDownloadAggregate(user);
        }
    }
    updateActiveTransferCounts();
}

void TransfersForm::onUploadEntryRemoved(Item i_entry) {
    removeEntryRow(i_entry, true);
}

void TransfersForm::removeEntryRow(Item i_entry, bool i_upload) {
    // A batch looked the node types up once; a single removal looks its one up by name.
    Type* nodeType = mp_batchTree ? mp_batchNodeTypes[i_upload ? 1 : 0] : nullptr;
    if (!nodeType)
        nodeType = d[i_upload ? kUploadNode : kDownloadNode];
    const Item fileNode = i_entry.isNull() ? Item() : i_entry.body()->hasItem(nodeType);
    QTreeWidgetItem* row = rowOfNode(fileNode);
    if (row) {
        // A file row of an entry lives in the tree of its kind.
        if (mp_batchTree && mp_batchTree == (i_upload ? mp_ui->uploadsList : mp_ui->downloadsList)) {
            // The row leaves the registry now and the tree at the end of the batch, where it is
            // read for the first time.
            m_liveRows.erase(row);
            m_pendingCells.remove(row);
            m_doomedFileRows.push_back(row);
            // The node goes at the end of the batch with the others, in one store removal.
            m_doomedNodes.push_back(fileNode);
        } else {
            uncount(row);
            QTreeWidgetItem* folderRow = m_oldStyle ? nullptr : row->parent();
            QTreeWidgetItem* userRow = folderRow ? folderRow->parent() : nullptr;
            forgetRow(row, fileNode);
            if (folderRow && folderRow->childCount() == 0) {
                forgetRow(folderRow, NodeOf(i_upload ? kUploadFolderNode : kDownloadFolderNode, folderRow));
                folderRow = nullptr;
                if (userRow && userRow->childCount() == 0) {
                    forgetRow(userRow, NodeOf(i_upload ? kUploadUserNode : kDownloadUserNode, userRow));
                    userRow = nullptr;
                }
            }
            // What is left decides the Status of the rows above.
            refreshGroupStatus(folderRow, i_upload);
            refreshGroupStatus(userRow, i_upload);
            // A single folder row says all there is; the user row above it shows no bar of its own.
            if (userRow && userRow->childCount() == 1) {
                clearProgressCell(userRow);
                userRow->setText(TransferColumn::kEta, QString());
                m_pendingCells.remove(userRow);
            }
        }
    }
    // The entry is still in the store while this runs; it is counted once it has gone.
    queueCountsRefresh();
}

void TransfersForm::queueCountsRefresh() {
    if (m_countsRefreshQueued)
        return;
    m_countsRefreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_countsRefreshQueued = false;
            updateActiveTransferCounts();
        },
        Qt::QueuedConnection);
}

void TransfersForm::beginRemovalBatch(QTreeWidget* ip_tree, std::size_t i_entries) {
    mp_batchTree = ip_tree;
    mp_batchNodeTypes[0] = d[kDownloadNode];
    mp_batchNodeTypes[1] = d[kUploadNode];
    m_doomedNodes.reserve(i_entries);
    m_doomedFileRows.reserve(i_entries);
    ip_tree->setUpdatesEnabled(false);
    // A batch that takes out a good part of the rows holds the totals at their size while rows go
    // one by one, so that they do not shrink (and copy) again and again on the way down, and
    // squeezes the registries once at the end. A small batch leaves them as they are.
    m_batchHoldsRegistries = i_entries > m_liveRows.size() / 8;
    if (m_batchHoldsRegistries)
        m_rowTotals.reserve(m_rowTotals.size());
}

void TransfersForm::fileDoomedRows(QTreeWidget* ip_tree) {
    std::vector<QTreeWidgetItem*> rows;
    rows.swap(m_doomedFileRows);
    // The rows lie scattered: each is asked for a few turns before it is read.
    constexpr std::size_t kAhead = 8;
    QTreeWidgetItem* root = ip_tree->invisibleRootItem();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        if (n + kAhead < rows.size())
            TransferRow::prefetch(rows[n + kAhead]);
        QTreeWidgetItem* row = rows[n];
        uncount(row);
        QTreeWidgetItem* parent = row->parent() ? row->parent() : root;
        DoomedRows& doomed = m_doomedRows[parent];
        if (doomed.count < DoomedRows::kFew)
            doomed.few[doomed.count] = row;
        ++doomed.count;
    }
}

void TransfersForm::endRemovalBatch(bool i_upload) {
    QTreeWidget* tree = mp_batchTree;
    mp_batchTree = nullptr;
    mp_batchNodeTypes[0] = mp_batchNodeTypes[1] = nullptr;
    if (!tree)
        return;
    fileDoomedRows(tree);
    const QHash<QTreeWidgetItem*, DoomedRows> doomed = std::move(m_doomedRows);
    m_doomedRows.clear();
    QTreeWidgetItem* root = tree->invisibleRootItem();
    QSet<QTreeWidgetItem*> touched;
    // Rows that lose every entry go whole: a user row with all its folders, or a folder row.
    QSet<QTreeWidgetItem*> wholeUsers;
    QVector<QTreeWidgetItem*> wholeFolders;
    for (auto it = doomed.constBegin(); it != doomed.constEnd(); ++it) {
        QTreeWidgetItem* parent = it.key();
        if (parent == root)
            continue;
        const TransferRowTotals* folderTotals = keptTotalsOf(parent);
        if (folderTotals && folderTotals->entries > 0) {
            touched.insert(parent);
            touched.insert(parent->parent());
            continue;
        }
        QTreeWidgetItem* user = parent->parent();
        const TransferRowTotals* userTotals = keptTotalsOf(user);
        if (user && (!userTotals || userTotals->entries == 0))
            wholeUsers.insert(user);
        else {
            wholeFolders.append(parent);
            touched.insert(user);
        }
    }
    // Room for the nodes of the rows that go whole: a folder that goes is a parent above, and so
    // is each folder of a user that goes.
    m_doomedNodes.reserve(m_doomedNodes.size() + static_cast<std::size_t>(doomed.size() + wholeUsers.size()));
    for (QTreeWidgetItem* user : wholeUsers)
        forgetRowTree(user, i_upload);
    for (QTreeWidgetItem* folder : wholeFolders)
        forgetRowTree(folder, i_upload);
    // The node items of the rows that go, as one list: nodes joined to each other go without
    // parting one from the other.
    std::vector<Item> nodes;
    nodes.swap(m_doomedNodes);
    d.removeItems(nodes);
    // The registries are squeezed before the rows are freed: giving back their large tables
    // after the rows' many small blocks would make the allocator sort through all of those.
    if (m_batchHoldsRegistries) {
        m_batchHoldsRegistries = false;
        m_liveRows.rehash(0);
        m_rowTotals.squeeze();
    }
    if (!wholeUsers.isEmpty() && wholeUsers.size() == root->childCount()) {
        // Every user row goes: the tree is emptied in one reset, so that the view and its
        // selection hear of it once, and no row is walked but to be freed.
        tree->clear();
    } else {
        for (QTreeWidgetItem* user : wholeUsers)
            delete user;
    }
    for (QTreeWidgetItem* folder : wholeFolders)
        delete folder;
    // The rest leave their parents: few one by one, many by taking all and putting back the rest.
    // Every row of the tree is in the registry but those of this batch, so those are the ones
    // that left it.
    for (auto it = doomed.constBegin(); it != doomed.constEnd(); ++it) {
        QTreeWidgetItem* parent = it.key();
        if (parent != root && !m_liveRows.contains(parent))
            continue;
        const DoomedRows& rows = it.value();
        if (rows.count <= DoomedRows::kFew) {
            for (int n = 0; n < rows.count; ++n)
                delete rows.few[n];
            continue;
        }
        QList<QTreeWidgetItem*> kept = parent->takeChildren();
        // One pass: the rows that stay close up in order.
        auto stays = kept.begin();
        for (auto row = kept.begin(); row != kept.end(); ++row) {
            if (m_liveRows.contains(*row))
                *stays++ = *row;
            else
                delete *row;
        }
        kept.erase(stays, kept.end());
        parent->addChildren(kept);
    }
    for (QTreeWidgetItem* row : touched) {
        if (!row || !m_liveRows.contains(row))
            continue;
        refreshGroupStatus(row, i_upload);
        if (keptTotalsOf(row) && !row->parent() && row->childCount() == 1) {
            clearProgressCell(row);
            row->setText(TransferColumn::kEta, QString());
            m_pendingCells.remove(row);
        }
    }
    tree->setUpdatesEnabled(true);
}

void TransfersForm::setExpandDownloadFolders(bool i_expand) {
    setExpandSetting(m_expandDownloadFolders, i_expand, "expand_download_folders", mp_ui->downloadsList,
                     tr("Expand Folders [on]"), tr("Expand Folders [off]"), false);
}

void TransfersForm::setExpandDownloadUsers(bool i_expand) {
    setExpandSetting(m_expandDownloadUsers, i_expand, "expand_download_users", mp_ui->downloadsList,
                     tr("Expand Users [on]"), tr("Expand Users [off]"), true);
}

void TransfersForm::setExpandUploadFolders(bool i_expand) {
    setExpandSetting(m_expandUploadFolders, i_expand, "expand_upload_folders", mp_ui->uploadsList,
                     tr("Expand Folders [on]"), tr("Expand Folders [off]"), false);
}

void TransfersForm::setExpandUploadUsers(bool i_expand) {
    setExpandSetting(m_expandUploadUsers, i_expand, "expand_upload_users", mp_ui->uploadsList,
                     tr("Expand Users [on]"), tr("Expand Users [off]"), true);
}

void TransfersForm::setExpandSetting(bool& io_flag, bool i_expand, const char* i_key, QTreeWidget* ip_tree,
                                     const QString& i_onText, const QString& i_offText, bool i_users) {
    if (io_flag == i_expand)
        return;
    io_flag = i_expand;
    SetGlobal(i_key, Value(i_expand ? "yes" : "no"));
    if (mp_actionBar)
        mp_actionBar->setWidgetActionText(ip_tree, i_key, i_expand ? i_onText : i_offText);
    setExpandGroup(ip_tree, i_users, i_expand);
}

void TransfersForm::setExpandGroup(QTreeWidget* ip_tree, bool i_users, bool i_expand) {
    for (int u = 0; u < ip_tree->topLevelItemCount(); ++u) {
        QTreeWidgetItem* user = ip_tree->topLevelItem(u);
        if (i_users) {
            user->setExpanded(i_expand);
            continue;
        }
        for (int f = 0; f < user->childCount(); ++f)
            user->child(f)->setExpanded(i_expand);
    }
}

void TransfersForm::onUserOnline(Item ip_user) {
    if (m_oldStyle)
        updateUserOnlineStatusOldStyle(ip_user, true);
    else
        updateUserOnlineStatus(ip_user, true);
}

void TransfersForm::onUserOffline(Item ip_user) {
    if (m_oldStyle)
        updateUserOnlineStatusOldStyle(ip_user, false);
    else
        updateUserOnlineStatus(ip_user, false);
}

void TransfersForm::updateUserOnlineStatus(Item i_user, bool i_online) {
    for (const char* type : {kDownloadUserNode, kUploadUserNode})
        if (QTreeWidgetItem* row = rowOfNode(i_user.hasItem(type)))
            row->setIcon(TransferColumn::kUser, OnlineIcon(i_online));
}

void TransfersForm::updateUserOnlineStatusOldStyle(Item i_user, bool i_online) {
    for (const char* type : {kDownloadNode, kUploadNode})
        for (const Item& node : i_user.items(type))
            if (QTreeWidgetItem* row = rowOfNode(node))
                row->setIcon(TransferColumn::kUser, OnlineIcon(i_online));
}

void TransfersForm::onDownloadPlaceInLine(Item i_entry) {
    if (QTreeWidgetItem* row = downloadRowOf(i_entry))
        row->setText(TransferColumn::kPlace, i_entry.hasItem("place_in_line").asString());
}
