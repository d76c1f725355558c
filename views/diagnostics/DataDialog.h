#pragma once

#include "store/ConnectionInfo.h"
#include "store/DataHandler.h"
#include "store/Item.h"

#include <QDialog>
#include <QHash>
#include <QMultiHash>
#include <QSet>

#include <memory>
#include <vector>

class Data;
class ItemBody;
class QListWidgetItem;
class QTreeWidgetItem;
class Type;
class Ui_DataDialog;

// The store browser: every type with its item and connection counts, the items of the chosen
// type, and the connections of the chosen item as a tree opened one level at a time. It reads the
// store and never changes it; every row, entry and node is found through its own lookups.
class DataDialog : public QDialog, public DataHandler {
    Q_OBJECT
public:
    // What the browser shows for the account password's value.
    static const char kMasked[];

    DataDialog(Data* ip_data, QWidget* parent = nullptr);
    ~DataDialog() override;

    void OnItemAdded(Item i_item);
    void OnItemRemoved(Item i_item);
    void AddItemSubnodes(Item i_item, QTreeWidgetItem* ip_node);

    // For the tests and the benchmark.
    QTreeWidgetItem* typeRow(const std::string& i_type) const;
    QListWidgetItem* entryOf(const Item& i_item) const;
    QList<QTreeWidgetItem*> nodesOf(const Item& i_item) const;
    Item itemOfNode(QTreeWidgetItem* ip_node) const { return m_nodeItems.value(ip_node); }
    Item shownItem() const { return m_shownItem; }

public slots:
    void OnTypeItemSelectionChanged();
    void OnItemClicked(QListWidgetItem* ip_item);
    void OnDataSubItemExpanded(QTreeWidgetItem* ip_item);

private slots:
    // The "#Itm" cells of the types that changed, once per burst.
    void refreshCounts();
    // The entries added in this burst, in their sorted places.
    void flushAddedEntries();

private:
    void clearList();
    void clearTree();
    void forgetSubtree(QTreeWidgetItem* ip_node);
    void onValueConnected(ConnectionInfo i_info);
    bool isMasked(const Item& i_item);
    QString displayValue(const Item& i_item);
    void addEntries(const std::vector<Item>& i_items);

    std::unique_ptr<Ui_DataDialog> mp_ui;
    Data* mp_data;
    QHash<const Type*, QTreeWidgetItem*> m_typeRows;
    QHash<const QTreeWidgetItem*, Type*> m_rowTypes;
    Type* mp_selectedType = nullptr;
    QHash<const ItemBody*, QListWidgetItem*> m_entries;
    QHash<const QListWidgetItem*, Item> m_entryItems;
    Item m_shownItem;
    QHash<const QTreeWidgetItem*, Item> m_nodeItems;
    QMultiHash<const ItemBody*, QTreeWidgetItem*> m_itemNodes;
    QSet<const Type*> m_dirtyTypes;
    bool m_countsPending = false;
    // Items of the selected type added in this burst, not yet listed.
    QHash<const ItemBody*, Item> m_added;
    // Value items that hold or held the password while the window is open.
    QSet<const ItemBody*> m_masked;
    Type* mp_valueType = nullptr;
};

// The open store browser, or null.
extern DataDialog* dataDialog;
