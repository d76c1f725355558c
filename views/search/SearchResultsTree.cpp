#include "views/search/SearchResultsTree.h"

#include "views/search/SearchResultListItem.h"
#include "views/search/SearchRowKeys.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QtWidgets/private/qtreeview_p.h>

#include <absl/container/flat_hash_map.h>

#include <algorithm>

namespace {

using ChildList = QList<QTreeWidgetItem*>;
using ChildListMember = ChildList QTreeWidgetItem::*;

// A row's children are a private list of the toolkit's. A sort puts that list in its new order
// itself: the toolkit's own sort looks up every column of every moved row among the persistent
// indexes and then lays out the whole view.
struct ChildListTag {
    friend ChildListMember childListMember(ChildListTag);
};
template <ChildListMember Member> struct ChildListAccess {
    friend ChildListMember childListMember(ChildListTag) { return Member; }
};
template struct ChildListAccess<&QTreeWidgetItem::children>;

ChildList& ChildrenOf(QTreeWidgetItem* ip_row) {
    return ip_row->*childListMember(ChildListTag{});
}

// The model's own calls for the indexes that must follow their rows.
struct ModelCalls : QAbstractItemModel {
    static QModelIndexList persistent(QAbstractItemModel* ip_model) {
        return (ip_model->*&ModelCalls::persistentIndexList)();
    }
    static void movePersistent(QAbstractItemModel* ip_model, const QModelIndexList& i_from,
                               const QModelIndexList& i_to) {
        (ip_model->*&ModelCalls::changePersistentIndexList)(i_from, i_to);
    }
    static QModelIndex index(const QAbstractItemModel* ip_model, int i_row, int i_column, void* ip_row) {
        QModelIndex (QAbstractItemModel::*create)(int, int, void*) const = &ModelCalls::createIndex;
        return (ip_model->*create)(i_row, i_column, ip_row);
    }
};

// The keys of a list's rows in their order, each row read once: rows lie apart in memory, so those
// of the next rows are fetched while one is read.
template <class Key, class Read>
std::vector<std::pair<Key, int>> ReadKeys(const ChildList& i_rows, bool i_named, Read i_read) {
    // Every row of a results tree is of this class: the tabs make no other kind.
    const auto keysOf = [&i_rows](int n) -> const SearchRowKeys& {
        return static_cast<const SearchResultListItem*>(i_rows.at(n))->keys();
    };
    const int count = i_rows.size();
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(size_t(count));
    constexpr int kAhead = 8;
    for (int n = 0; n < count; ++n) {
        if (n + 2 * kAhead < count)
            __builtin_prefetch(&keysOf(n + 2 * kAhead));
        if (i_named && n + kAhead < count)
            __builtin_prefetch(const_cast<QString&>(keysOf(n + kAhead).fileName).data_ptr());
        keyed.emplace_back(i_read(keysOf(n)), n);
    }
    return keyed;
}

// The rows' old places in their new order, equal keys keeping theirs.
template <class Key, class Less>
std::vector<int> Order(std::vector<std::pair<Key, int>>&& io_keyed, Qt::SortOrder i_order, Less i_less) {
    using Keyed = std::pair<Key, int>;
    if (i_order == Qt::AscendingOrder)
        std::stable_sort(io_keyed.begin(), io_keyed.end(),
                         [&i_less](const Keyed& a, const Keyed& b) { return i_less(a.first, b.first); });
    else
        std::stable_sort(io_keyed.begin(), io_keyed.end(),
                         [&i_less](const Keyed& a, const Keyed& b) { return i_less(b.first, a.first); });
    std::vector<int> order;
    order.reserve(io_keyed.size());
    for (const Keyed& keyed : io_keyed)
        order.push_back(keyed.second);
    return order;
}

// "Free"'s keys; the name is a copy in one buffer for the whole list, where the comparisons of
// equal leads find the names side by side.
struct FreeKey {
    SearchRowNumbers numbers;
    int nameAt;
    int nameLength;
};

// Orders i_rows as SearchResultListItem::operator< orders its rows, each row's keys copied beside
// it in the smallest form its column needs; empty for a column that orders nothing.
std::vector<int> OrderByColumn(const ChildList& i_rows, int i_column, Qt::SortOrder i_order) {
    switch (i_column) {
    case 0:
    case 3:
    case 4: {
        // Each text lowered once instead of twice per comparison.
        std::vector<std::pair<QString, int>> texts;
        texts.reserve(size_t(i_rows.size()));
        for (int n = 0, count = i_rows.size(); n < count; ++n)
            texts.emplace_back(i_rows.at(n)->text(i_column).toLower(), n);
        return Order(std::move(texts), i_order, std::less<QString>());
    }
    case 1: {
        std::vector<QChar> names;
        auto keyed = ReadKeys<FreeKey>(i_rows, true, [&names](const SearchRowKeys& keys) {
            const FreeKey key{keys, int(names.size()), keys.fileName.size()};
            names.insert(names.end(), keys.fileName.cbegin(), keys.fileName.cend());
            return key;
        });
        const QChar* const name = names.data();
        return Order(std::move(keyed), i_order, [name](const FreeKey& a, const FreeKey& b) {
            const int lead = SearchRowOrder::freeLead(a.numbers, b.numbers);
            return lead != 0 ? lead < 0
                             : SearchRowOrder::freeNameLess(QStringView(name + a.nameAt, a.nameLength),
                                                            QStringView(name + b.nameAt, b.nameLength));
        });
    }
    case 2:
        // SearchRowOrder::speedLess reads the speed alone.
        return Order(ReadKeys<double>(i_rows, false, [](const SearchRowKeys& keys) { return keys.speed; }),
                     i_order, std::less<double>());
    case 5:
    case 6: {
        // SearchRowOrder::sizeLess and bitrateLess: the larger first among rows with a result, and
        // a row without one equal to every row.
        const bool bySize = i_column == 5;
        bool allResults = true;
        std::vector<std::pair<qint64, int>> keyed =
            ReadKeys<qint64>(i_rows, false, [bySize, &allResults](const SearchRowKeys& keys) {
                allResults = allResults && keys.hasResult;
                return bySize ? keys.size : qint64(keys.bitrate);
            });
        // A row without a result is equal to every row, so nothing moves unless every row has one.
        if (!allResults)
            return {};
        return Order(std::move(keyed), i_order, std::greater<qint64>());
    }
    default:
        return {};
    }
}

// Where each sorted list's old rows went: the new row of old row r of a list is at its offset + r.
struct Moves {
    absl::flat_hash_map<const QTreeWidgetItem*, size_t> offsetOf;
    std::vector<int> newRows;
    // The top-level rows' old places in their new order, when they moved.
    std::vector<int> topOrder;
};

// Sorts ip_parent's children, and theirs when i_everyLevel, recording in io_moves where rows went.
void SortChildren(QTreeWidgetItem* ip_parent, int i_column, Qt::SortOrder i_order, bool i_everyLevel,
                  Moves& io_moves) {
    ChildList& children = ChildrenOf(ip_parent);
    const int count = children.size();
    if (count > 1) {
        const ChildList rows = children;
        std::vector<int> order = OrderByColumn(rows, i_column, i_order);
        bool moved = false;
        for (size_t n = 0; n < order.size() && !moved; ++n)
            moved = order[n] != int(n);
        if (moved) {
            const size_t offset = io_moves.newRows.size();
            io_moves.offsetOf.emplace(ip_parent, offset);
            io_moves.newRows.resize(offset + size_t(count));
            ChildList::iterator at = children.begin();
            for (int n = 0; n < count; ++n, ++at) {
                const int from = order[size_t(n)];
                *at = rows.at(from);
                io_moves.newRows[offset + size_t(from)] = n;
            }
            if (!ip_parent->parent() && ip_parent == ip_parent->treeWidget()->invisibleRootItem())
                io_moves.topOrder = std::move(order);
        }
    }
    if (i_everyLevel)
        for (QTreeWidgetItem* child : children)
            if (child->childCount() > 0)
                SortChildren(child, i_column, i_order, true, io_moves);
}

} // namespace

SearchResultsTree::SearchResultsTree(QWidget* parent) : QTreeWidget(parent) {}

void SearchResultsTree::doItemsLayout() {
    switch (m_layout) {
    case Layout::Probe:
        m_probed = true;
        return;
    case Layout::Skip:
        // Geometry and a repaint only: the rows that changed are out of the laid-out rows.
        QAbstractItemView::doItemsLayout();
        return;
    case Layout::Whole:
        QTreeWidget::doItemsLayout();
        return;
    }
}

bool SearchResultsTree::layoutDue() {
    // A due layout runs here if there is one; the probe records it instead, and it is due again.
    m_probed = false;
    m_layout = Layout::Probe;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    if (m_probed)
        scheduleDelayedItemsLayout();
    return m_probed;
}

void SearchResultsTree::changeBelow(QTreeWidgetItem* ip_top, bool i_open,
                                    const std::function<QList<QTreeWidgetItem*>()>& i_change) {
    if (!ip_top || ip_top->parent() || ip_top->treeWidget() != this || ip_top->isHidden() || isAnimated() ||
        layoutDue()) {
        i_change();
        if (i_open && ip_top)
            ip_top->setExpanded(true);
        return;
    }
    const bool wasOpen = ip_top->isExpanded();
    // Laying the row out again may clamp and move the scroll position; it is put back.
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value();
    const QSignalBlocker barSignals(bar);
    // With a layout due, every change below waits for it instead of finding its rows in the view.
    scheduleDelayedItemsLayout();
    const QList<QTreeWidgetItem*> changed = i_change();
    if (ip_top->isHidden()) {
        // The top-level rows changed: the whole view is laid out as it is due.
        if (wasOpen || i_open) {
            const QSignalBlocker quiet(wasOpen ? static_cast<QObject*>(this) : nullptr);
            ip_top->setExpanded(true);
        }
        bar->setValue(position);
        return;
    }
    m_layout = Layout::Skip;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    if (wasOpen || i_open)
        layOutBelow(ip_top, !wasOpen, changed);
    bar->setValue(position);
}

void SearchResultsTree::layOutBelow(QTreeWidgetItem* ip_top, bool i_announce,
                                    const QList<QTreeWidgetItem*>& i_changed) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const QModelIndex index = indexFromItem(ip_top);
    const int row = d->viewIndex(index);
    if (row < 0) {
        const QSignalBlocker quiet(i_announce ? nullptr : static_cast<QObject*>(this));
        expandItem(ip_top);
        return;
    }
    // The new rows replace the shown rows [from, to) below ip_top, so the rows after them move once.
    QVector<QTreeViewItem>& shown = d->viewItems;
    const bool wasLaidOut = shown.at(row).expanded;
    int from = row + 1;
    const int to = wasLaidOut ? from + int(shown.at(row).total) : from;
    QVector<QTreeViewItem> rows;
    if (wasLaidOut) {
        rows = changedRows(row, i_changed, from);
    } else {
        // Opened now: all its rows are new. Announced once the list is whole again.
        rows = laidOutAlone(shown.at(row), true);
        std::copy_n(rows.cbegin(), 1, shown.begin() + row);
        rows.removeFirst();
        for (QTreeViewItem& below : rows)
            below.parentItem += row;
    }
    const int moved = rows.size() - (to - from);
    if (moved != 0)
        moveTail(to, moved);
    std::copy(rows.cbegin(), rows.cend(), shown.begin() + from);
    if (wasLaidOut) {
        QTreeViewItem& top = shown[row];
        top.total = uint(int(top.total) + moved);
        top.hasChildren = top.total > 0;
    }
    updateGeometries();
    viewport()->update();
    if (i_announce)
        emit expanded(index);
}

void SearchResultsTree::addAtEnd(const QList<QTreeWidgetItem*>& i_rows, bool i_open,
                                 const std::function<void()>& i_fill) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const bool alone = !isAnimated() && !isSortingEnabled() && !d->viewItems.isEmpty() && !layoutDue();
    addTopLevelItems(i_rows);
    i_fill();
    if (!alone) {
        if (i_open)
            for (QTreeWidgetItem* row : i_rows)
                row->setExpanded(true);
        return;
    }
    // The new rows are the last ones, so their rows go at the end of the shown rows and nothing else
    // moves: the layout of the whole view that the insertion made due is dropped.
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value();
    const QSignalBlocker barSignals(bar);
    m_layout = Layout::Skip;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    QVector<QTreeViewItem>& shown = d->viewItems;
    int last = shown.size() - 1;
    while (last >= 0 && shown.at(last).parentItem != -1)
        --last;
    for (QTreeWidgetItem* added : i_rows) {
        const QModelIndex index = indexFromItem(added);
        if (added->isHidden()) {
            // Opened in the model only, as the toolkit does for a row out of view, without looking
            // for it among the shown rows.
            if (i_open && !(index.flags() & Qt::ItemNeverHasChildren) && d->storeExpanded(index))
                emit expanded(index);
            continue;
        }
        if (last >= 0)
            shown[last].hasMoreSiblings = true;
        QTreeViewItem row;
        row.index = index;
        row.spanning = isFirstColumnSpanned(index.row(), QModelIndex());
        row.hasChildren = d->hasVisibleChildren(index);
        last = shown.size();
        shown.append(row);
        if (i_open || isExpanded(index)) {
            // Opened in the model too, as the toolkit's own opening would.
            d->expand(last, i_open);
        }
    }
    updateGeometries();
    viewport()->update();
    bar->setValue(position);
}

bool SearchResultsTree::showsFlatRows() {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    for (const QTreeViewItem& row : qAsConst(d->viewItems))
        if (row.parentItem != -1 || row.expanded || row.total != 0)
            return false;
    return true;
}

void SearchResultsTree::sortRows(int i_column, Qt::SortOrder i_order, bool i_everyLevel) {
    QAbstractItemModel* rows = model();
    // Only the list itself changes when no layout is due anyway and the view shows no open rows.
    const bool inPlace = !i_everyLevel && !isAnimated() && !layoutDue() && showsFlatRows();
    emit rows->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QTreeWidgetItem* root = invisibleRootItem();
    Moves moves;
    SortChildren(root, i_column, i_order, i_everyLevel, moves);
    // The indexes held for the current row, the selection, hidden and open rows follow their rows.
    QModelIndexList from;
    QModelIndexList to;
    if (!moves.newRows.empty()) {
        for (const QModelIndex& index : ModelCalls::persistent(rows)) {
            const auto* row = static_cast<const QTreeWidgetItem*>(index.internalPointer());
            const QTreeWidgetItem* parent = row && row->parent() ? row->parent() : root;
            const auto moved = moves.offsetOf.find(parent);
            if (moved == moves.offsetOf.end() || index.row() < 0 || index.row() >= parent->childCount())
                continue;
            const int newRow = moves.newRows[moved->second + size_t(index.row())];
            // Only an index of a row of that list (not, say, of the header) moves with it.
            if (newRow != index.row() && parent->child(newRow) == row) {
                from.append(index);
                to.append(ModelCalls::index(rows, newRow, index.column(), index.internalPointer()));
            }
        }
        ModelCalls::movePersistent(rows, from, to);
    }
    emit rows->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (!inPlace)
        return;
    // The layout of the whole view that the change made due is dropped for a reorder of the list.
    m_layout = Layout::Skip;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    if (!moves.topOrder.empty())
        reorderShownRows(moves.topOrder);
}

void SearchResultsTree::reorderShownRows(const std::vector<int>& i_order) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    QVector<QTreeViewItem>& shown = d->viewItems;
    // What the view keeps of each shown row, by its old place; the rows were shown in that order.
    enum : quint8 { kHidden = 0, kShown = 1, kSpanning = 2, kHasChildren = 4 };
    std::vector<quint8> kept(i_order.size(), kHidden);
    for (const QTreeViewItem& row : qAsConst(shown)) {
        const int at = row.index.row();
        if (at < 0 || size_t(at) >= kept.size()) {
            scheduleDelayedItemsLayout();
            return;
        }
        kept[size_t(at)] =
            quint8(kShown | (row.spanning ? kSpanning : 0) | (row.hasChildren ? kHasChildren : 0));
    }
    QVector<QTreeViewItem> sorted(shown.size());
    QTreeViewItem* next = sorted.data();
    QTreeViewItem* const end = next + sorted.size();
    const QAbstractItemModel* rows = model();
    const ChildList& top = ChildrenOf(invisibleRootItem());
    for (size_t row = 0; row < i_order.size() && next != end; ++row) {
        const quint8 state = kept[size_t(i_order[row])];
        if (state == kHidden)
            continue;
        next->index = ModelCalls::index(rows, int(row), 0, top.at(int(row)));
        next->parentItem = -1;
        next->level = 0;
        next->height = 0;
        next->spanning = state & kSpanning;
        next->hasChildren = state & kHasChildren;
        next->hasMoreSiblings = true;
        ++next;
    }
    if (next != end) {
        scheduleDelayedItemsLayout();
        return;
    }
    if (!sorted.isEmpty())
        sorted.last().hasMoreSiblings = false;
    shown.swap(sorted);
    d->lastViewedItem = 0;
    updateGeometries();
    viewport()->update();
}

void SearchResultsTree::moveTail(int i_from, int i_by) {
    // One pass over the rows, each moved with its parent's place: a parent of a moved row is a
    // top-level row (-1) or moved too.
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    QVector<QTreeViewItem>& shown = d->viewItems;
    const int end = shown.size();
    if (i_by > 0) {
        shown.resize(end + i_by);
        QTreeViewItem* rows = shown.data();
        for (int n = end - 1; n >= i_from; --n) {
            QTreeViewItem& moving = rows[n + i_by];
            moving = rows[n];
            if (moving.parentItem >= i_from)
                moving.parentItem += i_by;
        }
    } else {
        QTreeViewItem* rows = shown.data();
        for (int n = i_from; n < end; ++n) {
            QTreeViewItem& moving = rows[n + i_by];
            moving = rows[n];
            if (moving.parentItem >= i_from)
                moving.parentItem += i_by;
        }
        shown.resize(end + i_by);
    }
}

QVector<QTreeViewItem> SearchResultsTree::laidOutAlone(const QTreeViewItem& i_row, bool i_open) {
    // The toolkit lays out the rows below a shown row in place; in a list of their own no other rows
    // move while they are added, once per open row among them.
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    QVector<QTreeViewItem> own(1, i_row);
    own[0].parentItem = -1;
    own[0].total = 0;
    d->viewItems.swap(own);
    if (d->viewItems.at(0).expanded) {
        d->layout(0);
        d->viewItems[0].hasChildren = d->viewItems.at(0).total > 0;
    } else if (i_open) {
        d->expand(0, false);
    }
    d->viewItems.swap(own);
    return own;
}

QVector<QTreeViewItem> SearchResultsTree::changedRows(int i_row, const QList<QTreeWidgetItem*>& i_changed,
                                                      int& io_from) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const QVector<QTreeViewItem>& shown = d->viewItems;
    const QTreeViewItem top = shown.at(i_row);
    QTreeWidgetItem* topRow = itemFromIndex(top.index);
    std::vector<int> changed;
    changed.reserve(size_t(i_changed.size()));
    for (QTreeWidgetItem* child : i_changed)
        if (child && child->parent() == topRow)
            changed.push_back(indexFromItem(child).row());
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());

    // The shown children of the top row, in the model's order, each followed by its own rows: the
    // walk jumps from one to the next. Those before the first changed one stay where they are.
    const int end = i_row + 1 + int(top.total);
    auto next = [&](int i_at) {
        return i_at + 1 + (shown.at(i_at).expanded ? int(shown.at(i_at).total) : 0);
    };
    int at = io_from;
    int lastKept = -1;
    while (at < end && (changed.empty() || shown.at(at).index.row() < changed.front())) {
        lastKept = at;
        at = next(at);
    }
    io_from = at;
    QVector<QTreeViewItem> rows;
    int last = -1; // the last child in rows
    auto child = [&](QVector<QTreeViewItem>& io_rows) {
        // A later sibling is shown: the one before it, kept in place or among the new rows, says so.
        if (last >= 0)
            io_rows[last].hasMoreSiblings = true;
        else if (lastKept >= 0)
            d->viewItems[lastKept].hasMoreSiblings = true;
        last = io_rows.size();
    };
    auto keepUpTo = [&](int i_stop) {
        const int shift = io_from + rows.size() - at;
        for (; at < i_stop; ++at) {
            QTreeViewItem kept = shown.at(at);
            if (kept.parentItem == i_row)
                child(rows);
            else
                kept.parentItem += shift;
            rows.append(kept);
        }
    };
    for (const int changedRow : changed) {
        int stop = at;
        while (stop < end && shown.at(stop).index.row() < changedRow)
            stop = next(stop);
        keepUpTo(stop);
        if (at < end && shown.at(at).index.row() == changedRow)
            at = next(at);
        if (isRowHidden(changedRow, top.index))
            continue;
        // As the toolkit's own layout makes the row of a child.
        QTreeViewItem made;
        made.index = model()->index(changedRow, 0, top.index);
        made.level = top.level + 1;
        made.spanning = isFirstColumnSpanned(changedRow, top.index);
        made.expanded = isExpanded(made.index);
        QVector<QTreeViewItem> own = made.expanded ? laidOutAlone(made, false) : QVector<QTreeViewItem>{made};
        if (!made.expanded)
            own[0].hasChildren = d->hasVisibleChildren(made.index);
        child(rows);
        const int place = io_from + rows.size();
        own[0].parentItem = i_row;
        for (int n = 1; n < own.size(); ++n)
            own[n].parentItem += place;
        rows += own;
    }
    keepUpTo(end);
    if (last >= 0)
        rows[last].hasMoreSiblings = false;
    else if (lastKept >= 0)
        d->viewItems[lastKept].hasMoreSiblings = false;
    return rows;
}
