/*
 * Shows the data store live: its types with their counts, the items of the selected type, and a
 * tree of what a clicked item is connected to. Selecting a type fills the list, clicking an entry
 * builds the tree's root and first level, and expanding a node loads the next level. Store events
 * keep all three current, with additions gathered and shown once per burst. List entries and tree
 * nodes are each held in a pair of maps, from item body to widget row and back, and both must
 * change together. Values tied to the password setting are shown masked.
 */
#include "views/diagnostics/DataDialog.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "ui_DataDialog.h"

#include <QHeaderView>
#include <QListWidgetItem>
#include <QTreeWidgetItem>

#include <map>
#include <set>

// The dialog opened last; null when that one has been destroyed.
DataDialog* dataDialog = nullptr;

const char DataDialog::kMasked[] = "********";

namespace {

const char kPlaceholder[] = "~~unloaded~~";

} // namespace

DataDialog::DataDialog(Data* ip_data, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui_DataDialog), mp_data(ip_data) {
    mp_ui->setupUi(this);
    // Closing deletes the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    dataDialog = this;
    mp_ui->typeSplitter->setSizes({350, width() - 350});
    // With factors 0 and 1 the type list keeps its width and the other side takes up a resize.
    mp_ui->typeSplitter->setStretchFactor(0, 0);
    mp_ui->typeSplitter->setStretchFactor(1, 1);
    mp_ui->typeList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Null when the store has no such type; nothing is masked then.
    mp_valueType = mp_data->hasType("global_value");

    std::map<std::string, Type*> types;
    mp_data->types(types);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<int>(types.size()));
    for (const auto& entry : types) {
        Type* type = entry.second;
        auto* row = new QTreeWidgetItem(QStringList{QString::fromStdString(entry.first), "value   ",
                                                    QString::number(type->itemCount()),
                                                    QString::number(type->itemConnectionCount())});
        // Rows are made only here, so a type created later has none and lookups for it give null.
        m_typeRows.insert(type, row);
        m_rowTypes.insert(row, type);
        rows.append(row);
    }
    mp_ui->typeList->addTopLevelItems(rows);
    mp_ui->typeList->sortItems(0, Qt::AscendingOrder);
    mp_ui->itemList->setSortingEnabled(true);
    mp_ui->itemList->sortItems(Qt::AscendingOrder);

    connect(mp_ui->typeList, &QTreeWidget::itemSelectionChanged, this,
            &DataDialog::OnTypeItemSelectionChanged);
    connect(mp_ui->itemList, &QListWidget::itemClicked, this, &DataDialog::OnItemClicked);
    connect(mp_ui->itemDataTree, &QTreeWidget::itemExpanded, this, &DataDialog::OnDataSubItemExpanded);

    mp_data->itemAdded.addHandler(new EventHandler<DataDialog, Item>(this, &DataDialog::OnItemAdded));
    mp_data->itemRemoved.addHandler(new EventHandler<DataDialog, Item>(this, &DataDialog::OnItemRemoved));
    // A value can become the password's after it is listed: it is masked from then on.
    if (mp_valueType)
        mp_valueType->connected.addHandler(
            new EventHandler<DataDialog, ConnectionInfo>(this, &DataDialog::onValueConnected));
}

DataDialog::~DataDialog() {
    // A second dialog may have taken over the pointer; destroying the first must not clear it.
    if (dataDialog == this)
        dataDialog = nullptr;
    // The handlers added in the constructor point to this dialog and must not be called once it is
    // gone.
    removeDataHandlers();
}

QTreeWidgetItem* DataDialog::typeRow(const std::string& i_type) const {
    Type* type = mp_data->hasType(i_type);
    return type ? m_typeRows.value(type) : nullptr;
}

QListWidgetItem* DataDialog::entryOf(const Item& i_item) const {
    return m_entries.value(i_item.body());
}

// One item can stand under several parents, so it may have many nodes.
QList<QTreeWidgetItem*> DataDialog::nodesOf(const Item& i_item) const {
    return m_itemNodes.values(i_item.body());
}

// Masking sticks: once a value has been found connected to the password setting, its body stays in
// m_masked until the item is removed, even if the setting moves on to another value.
bool DataDialog::isMasked(const Item& i_item) {
    if (!mp_valueType || i_item.type() != mp_valueType)
        return false;
    if (m_masked.contains(i_item.body()))
        return true;
    const Item password = GlobalSettingItem("password");
    if (password.isNull() || !i_item.isConnected(password))
        return false;
    m_masked.insert(i_item.body());
    return true;
}

QString DataDialog::displayValue(const Item& i_item) {
    return isMasked(i_item) ? QString(kMasked) : i_item.asString();
}

void DataDialog::onValueConnected(ConnectionInfo i_info) {
    // The value may be either end of the connection, so its type tells which one to take.
    const Item value = i_info.item.type() == mp_valueType ? i_info.item : i_info.partner;
    // The test for an already masked value comes first, because isMasked records a new one and the
    // rows need rewriting just that once.
    if (m_masked.contains(value.body()) || !isMasked(value))
        return;
    if (QListWidgetItem* entry = entryOf(value))
        entry->setText(kMasked);
    for (QTreeWidgetItem* node : nodesOf(value)) {
        const QString type = node->data(0, Qt::UserRole).toString();
        // The root shows the bare value, while nodes below it carry their type in brackets.
        node->setText(0, node->parent() ? "[" + type + "] " + kMasked : QString(kMasked));
    }
}

// The maps are emptied before the widget deletes its entries, so no map is left with a dangling
// pointer. Dropping m_added also leaves a flush that is already queued with nothing to add.
void DataDialog::clearList() {
    m_added.clear();
    m_entries.clear();
    m_entryItems.clear();
    mp_ui->itemList->clear();
}

void DataDialog::clearTree() {
    m_shownItem = Item();
    m_nodeItems.clear();
    m_itemNodes.clear();
    mp_ui->itemDataTree->clear();
}

void DataDialog::addEntries(const std::vector<Item>& i_items) {
    QListWidget* list = mp_ui->itemList;
    // One insertion and one sort for the whole batch.
    list->setSortingEnabled(false);
    QStringList texts;
    texts.reserve(static_cast<int>(i_items.size()));
    for (const Item& item : i_items)
        texts.append(displayValue(item));
    // With sorting off the new entries stay together at the end in the order of i_items: a list of
    // 5 gets a batch of 3 at rows 5, 6 and 7. Sorting before the maps are filled would pair
    // entries with the wrong items.
    const int first = list->count();
    list->addItems(texts);
    for (int n = 0; n < static_cast<int>(i_items.size()); ++n) {
        QListWidgetItem* entry = list->item(first + n);
        m_entries.insert(i_items[n].body(), entry);
        m_entryItems.insert(entry, i_items[n]);
    }
    list->sortItems(Qt::AscendingOrder);
    list->setSortingEnabled(true);
}

void DataDialog::OnTypeItemSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = mp_ui->typeList->selectedItems();
    if (selected.isEmpty())
        return;
    // While this is null, additions to the store are counted but not listed.
    mp_selectedType = nullptr;
    clearList();
    clearTree();
    mp_selectedType = m_rowTypes.value(selected.first());
    if (!mp_selectedType)
        return;
    const ItemSet items = mp_selectedType->items();
    std::vector<Item> all(items.begin(), items.end());
    m_entries.reserve(static_cast<int>(all.size()));
    m_entryItems.reserve(static_cast<int>(all.size()));
    addEntries(all);
}

void DataDialog::OnItemClicked(QListWidgetItem* ip_item) {
    clearTree();
    const Item item = m_entryItems.value(ip_item);
    if (item.isNull())
        return;
    m_shownItem = item;
    auto* root = new QTreeWidgetItem(mp_ui->itemDataTree, QStringList{displayValue(item)});
    // The type name is kept on each node: AddItemSubnodes reads it to find the path,
    // onValueConnected to rebuild the label.
    root->setData(0, Qt::UserRole, QString::fromStdString(item.type()->name()));
    m_nodeItems.insert(root, item);
    m_itemNodes.insert(item.body(), root);
    AddItemSubnodes(item, root);
}

// Adds one level of children, leaving out every type already on the way up to the root. Under
// user, then room, the room's users are not listed again, so the tree cannot run in circles and
// its depth is bounded by the number of types.
void DataDialog::AddItemSubnodes(Item i_item, QTreeWidgetItem* ip_node) {
    std::set<QString> path;
    for (QTreeWidgetItem* node = ip_node; node; node = node->parent())
        path.insert(node->data(0, Qt::UserRole).toString());
    std::map<Type*, ItemSet> groups;
    i_item.body()->connectedItems(groups);
    for (const auto& group : groups) {
        const QString typeName = QString::fromStdString(group.first->name());
        if (path.count(typeName))
            continue;
        for (const Item& joined : group.second) {
            auto* child =
                new QTreeWidgetItem(ip_node, QStringList{"[" + typeName + "] " + displayValue(joined)});
            child->setData(0, Qt::UserRole, typeName);
            // Only the types of the joined item's connections are looked at, never their items.
            for (const auto& partners : joined.body()->connections) {
                // One placeholder is enough to make the child expandable. It is not entered in
                // m_nodeItems, which is how OnDataSubItemExpanded tells it from a real node.
                if (!partners.second.empty() && !path.count(QString::fromStdString(partners.first->name()))) {
                    new QTreeWidgetItem(child, QStringList{kPlaceholder});
                    break;
                }
            }
            m_nodeItems.insert(child, joined);
            m_itemNodes.insert(joined.body(), child);
        }
        // Expanding can call OnDataSubItemExpanded at once. The children must be registered by
        // then, or a single real child would be taken for a placeholder and deleted.
        ip_node->setExpanded(true);
    }
}

// Loads a level on its first expansion. A placeholder is its parent's only child, so any other
// count, or a child known to m_nodeItems, means the level is already there.
void DataDialog::OnDataSubItemExpanded(QTreeWidgetItem* ip_item) {
    if (ip_item->childCount() != 1)
        return;
    QTreeWidgetItem* child = ip_item->child(0);
    if (m_nodeItems.contains(child))
        return;
    const Item item = m_nodeItems.value(ip_item);
    if (item.isNull())
        return;
    delete child;
    AddItemSubnodes(item, ip_item);
    mp_ui->itemDataTree->setCurrentItem(ip_item);
}

void DataDialog::OnItemAdded(Item i_item) {
    Type* type = i_item.type();
    m_dirtyTypes.insert(type);
    // A burst posts one refresh: 500 additions in a turn rewrite each touched count once.
    if (!m_countsPending) {
        m_countsPending = true;
        QMetaObject::invokeMethod(this, &DataDialog::refreshCounts, Qt::QueuedConnection);
    }
    if (type != mp_selectedType)
        return;
    // An empty m_added means that no flush is needed yet, so the first item posts it. Adding one
    // item, removing it and adding another posts two; the second finds nothing and does nothing.
    if (m_added.isEmpty())
        QMetaObject::invokeMethod(this, &DataDialog::flushAddedEntries, Qt::QueuedConnection);
    m_added.insert(i_item.body(), i_item);
}

void DataDialog::flushAddedEntries() {
    // Items removed meanwhile have left m_added.
    std::vector<Item> added;
    added.reserve(static_cast<std::size_t>(m_added.size()));
    for (const Item& item : qAsConst(m_added))
        added.push_back(item);
    m_added.clear();
    if (!added.empty())
        addEntries(added);
}

void DataDialog::refreshCounts() {
    // Cleared first, so that a later change can post the next refresh.
    m_countsPending = false;
    for (const Type* type : m_dirtyTypes)
        if (QTreeWidgetItem* row = m_typeRows.value(type))
            row->setText(2, QString::number(type->itemCount()));
    m_dirtyTypes.clear();
}

// Takes a node and everything below it out of both maps. This must come before the node is
// deleted, since that deletes its children too.
void DataDialog::forgetSubtree(QTreeWidgetItem* ip_node) {
    for (int n = 0; n < ip_node->childCount(); ++n)
        forgetSubtree(ip_node->child(n));
    const auto found = m_nodeItems.find(ip_node);
    if (found == m_nodeItems.end())
        return;
    // Removes this one pair; other nodes of the same item stay registered. The body is read
    // through the iterator, so the erase has to follow.
    m_itemNodes.remove(found.value().body(), ip_node);
    m_nodeItems.erase(found);
}

void DataDialog::OnItemRemoved(Item i_item) {
    Type* type = i_item.type();
    m_dirtyTypes.insert(type);
    if (!m_countsPending) {
        m_countsPending = true;
        QMetaObject::invokeMethod(this, &DataDialog::refreshCounts, Qt::QueuedConnection);
    }
    const ItemBody* body = i_item.body();
    // Bodies are known by address, so a stale entry could mask a later item that gets the same
    // one.
    m_masked.remove(body);
    if (type == mp_selectedType) {
        m_added.remove(body);
        if (QListWidgetItem* entry = m_entries.take(body)) {
            m_entryItems.remove(entry);
            delete entry;
        }
    }
    // Without its root item the tree has nothing to show, so it is emptied whole.
    if (i_item == m_shownItem) {
        clearTree();
        return;
    }
    // A copy of the node list, as forgetSubtree changes m_itemNodes during the loop.
    const QList<QTreeWidgetItem*> nodes = m_itemNodes.values(body);
    for (QTreeWidgetItem* node : nodes) {
        // A node may already have gone with the subtree of another.
        if (!m_nodeItems.contains(node))
            continue;
        forgetSubtree(node);
        delete node;
    }
}
