#include "views/search/SearchResultListItem.h"

#include "store/AddressText.h"
#include "store/Data.h"
#include "store/Type.h"
#include "views/chat/ChatLine.h"
#include "views/search/SearchResultColumns.h"
#include "views/search/SearchResultTexts.h"

#include <QTreeWidget>

#include <absl/container/flat_hash_set.h>

namespace {

// Open addressing: a row costs no node of its own, a lookup reads one table, and taking rows out
// never shrinks it, so a closing tab does not build it again and again on the way down.
absl::flat_hash_set<const QTreeWidgetItem*>& LiveRows() {
    static absl::flat_hash_set<const QTreeWidgetItem*> rows;
    return rows;
}

// File rows outnumber the others, so their type is looked at first.
const char* const kNodeTypes[] = {"search_result_node", "search_results_folder_node",
                                  "search_results_user_node"};
constexpr int kNodeTypeCount = 3;

// The node types, looked up again only after the store's types or relations changed: a closing
// tab deletes every row, so this is paid once per row.
Type* const* NodeTypes() {
    static quint64 schema = 0;
    static bool known = false;
    static Type* types[kNodeTypeCount] = {};
    if (!known || schema != ::d.schemaVersion()) {
        known = true;
        schema = ::d.schemaVersion();
        for (int n = 0; n < kNodeTypeCount; ++n) {
            types[n] = ::d.hasType(kNodeTypes[n]);
            // A type declared later is looked for again.
            known = known && types[n];
        }
    }
    return types;
}

} // namespace

SearchResultListItem::SearchResultListItem(QTreeWidget* ip_tree) : QTreeWidgetItem(ip_tree) {
    LiveRows().insert(this);
}

SearchResultListItem::SearchResultListItem(QTreeWidgetItem* ip_parent) : QTreeWidgetItem(ip_parent) {
    LiveRows().insert(this);
}

SearchResultListItem::~SearchResultListItem() {
    LiveRows().erase(this);
    const Value key(static_cast<const QTreeWidgetItem*>(this));
    // A row is named by one node item at most.
    ::Type* const* types = NodeTypes();
    for (int n = 0; n < kNodeTypeCount; ++n) {
        Item node = types[n] ? types[n]->hasItem(key) : Item();
        if (node.isNotNull()) {
            node.remove();
            break;
        }
    }
}

void SearchResultListItem::setData(int i_column, int i_role, const QVariant& i_value) {
    using namespace SearchResultColumn;
    const bool shown = i_role == Qt::DisplayRole || i_role == Qt::EditRole;
    if (shown && (i_column == kFolder || i_column == kFile)) {
        // A peer's text can be as long as the wire carries; laying out and eliding it on every
        // paint would hold the view, so the cell keeps a bounded piece of it.
        const QString text = i_value.toString();
        if (i_column == kFolder) {
            m_folder = text;
            m_folderSource = QString();
        } else {
            m_keys.fileName = text;
        }
        QTreeWidgetItem::setData(i_column, i_role, DisplayText(text));
        return;
    }
    QTreeWidgetItem::setData(i_column, i_role, i_value);
    if (shown) {
        const QString text = i_value.toString();
        if (i_column == kFree) {
            m_keys.freeSlot = text == SearchResultTexts::freeSlotMark();
            m_keys.queue = SearchResultTexts::queueLength(text);
        } else if (i_column == kSpeed) {
            m_keys.speed = SearchResultTexts::speedOf(text);
        }
    } else if (i_role == Qt::UserRole && i_column == kFree) {
        m_keys.privateMark = i_value.toBool();
    }
}

bool SearchResultListItem::operator<(const QTreeWidgetItem& i_other) const {
    const QTreeWidget* tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    // Siblings in a results tree are all rows of this class: the tabs make no other kind.
    const auto* other = static_cast<const SearchResultListItem*>(&i_other);
    switch (column) {
    case 0:
        return SearchRowOrder::textLess(text(column), i_other.text(column));
    case 3:
        return other && SearchRowOrder::textLess(wholeFolder(), other->wholeFolder());
    case 4:
        return other && SearchRowOrder::textLess(m_keys.fileName, other->m_keys.fileName);
    case 1:
        return other && SearchRowOrder::freeLess(m_keys, other->m_keys);
    case 2:
        return other && SearchRowOrder::speedLess(m_keys, other->m_keys);
    case 5:
        return other && SearchRowOrder::sizeLess(m_keys, other->m_keys);
    case 6:
        return other && SearchRowOrder::bitrateLess(m_keys, other->m_keys);
    default:
        return false;
    }
}

QString SearchResultListItem::wholeText(int i_column) const {
    if (i_column == SearchResultColumn::kFolder)
        return wholeFolder();
    if (i_column == SearchResultColumn::kFile)
        return m_keys.fileName;
    return text(i_column);
}

void SearchResultListItem::setFolder(const QString& i_stored) {
    if (i_stored.size() <= kDisplayCut) {
        setText(SearchResultColumn::kFolder, SearchResultTexts::folderText(i_stored));
        return;
    }
    QTreeWidgetItem::setData(SearchResultColumn::kFolder, Qt::DisplayRole,
                             SearchResultTexts::folderCell(i_stored));
    m_folder.clear();
    m_folderSource = i_stored;
}

const QString& SearchResultListItem::wholeFolder() const {
    if (!m_folderSource.isNull()) {
        m_folder = SearchResultTexts::folderText(m_folderSource);
        m_folderSource = QString();
    }
    return m_folder;
}

void SearchResultListItem::setResultKeys(qint64 i_size, qint32 i_bitrate) {
    m_keys.hasResult = true;
    m_keys.size = i_size;
    m_keys.bitrate = i_bitrate;
}

QString SearchResultListItem::nodeKey(const QTreeWidgetItem* ip_row) {
    return AddressText(ip_row);
}

SearchResultListItem* SearchResultListItem::rowOfNode(const Item& i_node) {
    if (i_node.isNull())
        return nullptr;
    // Followed only while the registry holds that address.
    auto* row = i_node.asPtr<SearchResultListItem>();
    return LiveRows().contains(row) ? row : nullptr;
}

bool SearchResultListItem::isLive(const QTreeWidgetItem* ip_row) {
    return LiveRows().contains(ip_row);
}

int SearchResultListItem::liveCount() {
    return int(LiveRows().size());
}
