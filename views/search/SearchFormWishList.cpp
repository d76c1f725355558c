// The wish-list panel of the search page: one row per term, its check box, in-place editing,
// its menu and the closing of wish tabs.
#include "server/Server.h"
#include "store/AddressText.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "ui_SearchForm.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/SizeManager.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Node items carry a row's or box's address as their value, so this text is the key that leads
// from a pointer back to its item.
QString AddressKey(const void* ip_object) {
    return AddressText(ip_object);
}

// Only looks: neither the type nor the item is made when missing, unlike the d[...]->item(...)
// calls below. An undeclared type gives the same null item as an unknown term, so callers need a
// single test.
Item LookUp(const char* i_type, const QString& i_value) {
    Type* type = d.hasType(i_type);
    return type ? type->hasItem(Value(i_value)) : Item();
}

} // namespace

void SearchForm::initWishList() {
    // A term can be removed by the menu, by an edit or elsewhere in the store; this handler is the
    // one place where its row then goes.
    d["wish_list_item"]->itemRemoved.addHandler(
        new EventHandler<SearchForm, Item>(this, &SearchForm::onWishListItemRemoved));
    connect(mp_ui->wishListTabControl, &QTabWidget::tabCloseRequested, this,
            &SearchForm::onWishTabCloseRequested);

    QTreeWidget* list = mp_ui->wishList;
    list->setColumnCount(2);
    list->setColumnWidth(0, 20);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->setHeaderLabels({QString(), tr("Wish List Search")});

    // The node stands between a term and its row: term to node to check box, one to one, so each
    // end can be reached from the other. Terms may share a filter text, hence Many to One. Node
    // values are addresses, which mean nothing in a later run; of the types declared here only the
    // filter text is added to the saved ones.
    DeclareType("wish_list_node", 0, true);
    DeclareType("wish_list_node_checkbox", 0, true);
    DeclareType("wish_list_item_filter_text", 2, true);
    DeclareRelation("wish_list_item", "wish_list_node", One, One);
    DeclareRelation("wish_list_node", "wish_list_node_checkbox", One, One);
    DeclareRelation("wish_list_item", "wish_list_item_filter_text", Many, One);
    dataSaver->addSavedType("wish_list_item_filter_text");

    if (ActionSetToolBar* bar = m_services.actionBar) {
        const QString icon = ":/icons/wishlist_icon";
        bar->addSetAction("wish_list", "enable_all_wish_list_items", tr("Enable All Wish List Searches"),
                          icon, false);
        bar->addSetAction("wish_list", "disable_all_wish_list_items", tr("Disable All Wish List Searches"),
                          icon, false);
        bar->registerWidget(list, "wish_list");
    }
    list->setSortingEnabled(true);
    list->sortByColumn(1, Qt::AscendingOrder);

    // This signal also comes from changes made by code, which is why the building and rewriting of
    // rows is wrapped in m_wishListFlag.
    connect(list, &QTreeWidget::itemChanged, this, &SearchForm::onWishListItemChanged);
    // The queued calls of deleteNode carry a row pointer as argument, and Qt can store it in an
    // event only if the type is registered under this name.
    qRegisterMetaType<QTreeWidgetItem*>("QTreeWidgetItem*");
}

void SearchForm::loadWishList() {
    if (Type* wishes = d.hasType("wish_list_item"))
        for (const Item& wish : wishes->items())
            onWishListItemAdded(wish);
    // The second pane gets 200 pixels and the first the rest: a page 1000 wide gives 800 and 200.
    // The same sizes are passed on when the splitter is registered.
    const int width = this->width();
    const QList<int> sizes{width - 200, 200};
    mp_ui->searchSplitter->setSizes(sizes);
    if (m_services.sizeManager)
        m_services.sizeManager->RegisterSplitter("wish_list_splitter", mp_ui->searchSplitter, sizes);
}

QTreeWidgetItem* SearchForm::wishRowOf(const Item& i_node) const {
    if (i_node.isNull())
        return nullptr;
    // Until the lookup succeeds the pointer serves only as a hash key and must not be
    // dereferenced; an address left by a deleted row gives null.
    auto* row = i_node.asPtr<QTreeWidgetItem>();
    return m_wishRows.contains(row) ? row : nullptr;
}

QCheckBox* SearchForm::wishBoxOf(const Item& i_node) const {
    const Item box = i_node.isNull() ? Item() : i_node.hasItem("wish_list_node_checkbox");
    if (box.isNull())
        return nullptr;
    auto* check = box.asPtr<QCheckBox>();
    return m_wishBoxes.contains(check) ? check : nullptr;
}

Item SearchForm::wishNodeOfRow(const QTreeWidgetItem* ip_row) const {
    return ip_row ? LookUp("wish_list_node", AddressKey(ip_row)) : Item();
}

// The text of column 1 is the key, so it must equal the term exactly; onWishListItemChanged writes
// the trimmed text back for this reason.
Item SearchForm::wishOfRow(const QTreeWidgetItem* ip_row) const {
    return ip_row ? LookUp("wish_list_item", ip_row->text(1)) : Item();
}

void SearchForm::forgetWishRow(QTreeWidgetItem* ip_row) {
    // The box has to go first, because it is found through the row's entry that the next line
    // erases.
    m_wishBoxes.remove(m_wishRows.value(ip_row));
    m_wishRows.remove(ip_row);
}

void SearchForm::onWishListItemAdded(Item i_wish) {
    // A term has one row.
    if (i_wish.isNull() || wishRowOf(i_wish.hasItem("wish_list_node")))
        return;
    // Creating the row and setting its texts emit itemChanged. Without the flag,
    // onWishListItemChanged would take the half-built row, not yet joined to its term, for an
    // edit.
    m_wishListFlag = true;
    QTreeWidget* list = mp_ui->wishList;
    auto* row = new QTreeWidgetItem(list);
    m_wishRows.insert(row, nullptr);
    row->setText(1, i_wish.asString());
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    auto* box = new QCheckBox;
    list->setItemWidget(row, 0, box);
    m_wishRows.insert(row, box);
    m_wishBoxes.insert(box);
    row->setTextAlignment(0, Qt::AlignHCenter);
    // The box is a widget the tree cannot compare, so column 0 also carries a text, "Y" or
    // nothing, that sorting by that column can use.
    if (i_wish.isConnected("wish_list_item_enabled")) {
        row->setText(0, tr("Y"));
        box->setChecked(true);
    } else {
        row->setText(0, QString());
    }
    // From here the row can be found from the term and the term from the box; both directions rest
    // on these two joins.
    Item node = d["wish_list_node"]->item(Value(AddressKey(row)));
    i_wish += node;
    node += d["wish_list_node_checkbox"]->item(Value(AddressKey(box)));
    // Connected after setChecked and after the joins: the initial state must not run the handler,
    // and the handler needs the joins to get from the box to its term.
    connect(box, &QCheckBox::stateChanged, this, &SearchForm::onWishListItemCheckStateChanged);
    m_wishListFlag = false;
}

void SearchForm::onWishListItemRemoved(Item i_wish) {
    Item node = i_wish.hasItem("wish_list_node");
    // Null for a term that has no row, and also during an edit: onWishListItemChanged detaches the
    // node before it removes the old term, so the edited row survives this handler.
    if (node.isNull())
        return;
    if (QTreeWidgetItem* row = wishRowOf(node)) {
        // Taken out of the live rows before the delete, so that nothing reached during or after it
        // can follow the freed address.
        forgetWishRow(row);
        delete row;
    }
    // The box's item is reached through the node, so it is removed while the node still exists.
    node.hasItem("wish_list_node_checkbox").remove();
    node.remove();
}

// Removes a row and its node items but no term. It is meant for rows whose text was emptied or
// that ended an edit without a term of their own.
void SearchForm::deleteNode(QTreeWidgetItem* ip_item) {
    // Queued: the row may have gone meanwhile.
    if (!ip_item || !m_wishRows.contains(ip_item))
        return;
    Item node = wishNodeOfRow(ip_item);
    forgetWishRow(ip_item);
    delete ip_item;
    if (node.isNotNull()) {
        node.hasItem("wish_list_node_checkbox").remove();
        node.remove();
    }
}

void SearchForm::onWishListItemCheckStateChanged(int i_state) {
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (!box || !m_wishBoxes.contains(box))
        return;
    // The way back from the signal: the box's address gives its item, that gives the node, and the
    // node gives both the term and the row.
    const Item node = LookUp("wish_list_node_checkbox", AddressKey(box)).hasItem("wish_list_node");
    Item wish = node.isNull() ? Item() : node.hasItem("wish_list_item");
    QTreeWidgetItem* row = wishRowOf(node);
    if (wish.isNull() || !row)
        return;
    // A term is enabled by being joined to one shared item, not by a value of its own. The text in
    // column 0 must change together with that join.
    if (i_state == Qt::Checked) {
        wish += d["wish_list_item_enabled"]->globalItem();
        row->setText(0, tr("Y"));
    } else if (i_state == Qt::Unchecked) {
        wish.disconnect(d["wish_list_item_enabled"]->globalItem());
        row->setText(0, QString());
    }
}

void SearchForm::setAllWishesChecked(bool i_checked) {
    Type* wishes = d.hasType("wish_list_item");
    Type* nodes = d.hasType("wish_list_node");
    if (!wishes || !nodes)
        return;
    // One pass with the boxes quiet, doing per term what the check-state handler would: the
    // handler's lookups for every box cost more than the boxes themselves.
    Item flag = d["wish_list_item_enabled"]->globalItem();
    const QString mark = i_checked ? tr("Y") : QString();
    const ItemSet all = wishes->items();
    // Column 0 starts no edit; the list's only listener of its changes would return at once.
    const QSignalBlocker quietList(mp_ui->wishList);
    for (Item wish : all) {
        // A term without a live row or box is left alone.
        QTreeWidgetItem* row = wishRowOf(wish.body()->hasItem(nodes));
        QCheckBox* box = row ? m_wishRows.value(row) : nullptr;
        // Boxes already in the wanted state cost nothing more: with ten terms, seven of them
        // enabled, enabling all changes three.
        if (!box || box->isChecked() == i_checked)
            continue;
        {
            const QSignalBlocker quiet(box);
            box->setChecked(i_checked);
        }
        if (i_checked)
            wish += flag;
        else
            wish.disconnect(flag);
        // The join's handlers may have taken the row.
        if (m_wishRows.contains(row))
            row->setText(0, mark);
    }
}

// The signal does not tell the old text, so the whole list is compared with the stored terms. Say
// "jazz" is edited to " blues ": step 1 finds no row showing "jazz" and removes that term, step 2
// trims the row and makes the term "blues" on the row's node, and step 3 finds nothing to clear.
void SearchForm::onWishListItemChanged(QTreeWidgetItem*, int i_column) {
    if (i_column != 1 || m_wishListFlag)
        return;
    QTreeWidget* list = mp_ui->wishList;
    // The rows are collected beforehand because the list is sorted by column 1: rewriting a text
    // in step 2 can move its row, and walking by index could then skip one or meet it twice.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(list->topLevelItemCount());
    QSet<QString> texts;
    for (int n = 0; n < list->topLevelItemCount(); ++n) {
        rows << list->topLevelItem(n);
        texts.insert(rows.last()->text(1));
    }

    // 1. Terms no row names any more.
    const ItemSet wishes = d["wish_list_item"]->items();
    for (Item wish : wishes) {
        if (texts.contains(wish.asString()))
            continue;
        // Must come before remove(), or onWishListItemRemoved would find the node and delete the
        // row being edited.
        wish.disconnect("wish_list_node");
        wish.remove();
    }

    // 2. Each row's trimmed text as a term.
    for (QTreeWidgetItem* row : rows) {
        const QString term = row->text(1).trimmed();
        if (term.isEmpty()) {
            // Queued, because this runs inside the row's own itemChanged signal and the tree may
            // still use the row when the slot returns.
            QMetaObject::invokeMethod(this, "deleteNode", Qt::QueuedConnection, Q_ARG(QTreeWidgetItem*, row));
            return;
        }
        if (term != row->text(1)) {
            // The row shows the term it stands for, so later edits find it.
            m_wishListFlag = true;
            row->setText(1, term);
            m_wishListFlag = false;
        }
        // Rows that were not edited leave here. So does a row edited to a term that another row
        // already has: its node stays without a term, and step 3 takes the row away.
        if (LookUp("wish_list_item", term).isNotNull())
            continue;
        Item wish = d["wish_list_item"]->item(Value(term));
        Item node = wishNodeOfRow(row);
        if (node.isNotNull())
            wish += node;
        // The old term went in step 1 together with its enabled join, so the state is read from
        // the box, which still shows it.
        QCheckBox* box = wishBoxOf(node);
        if (box && box->isChecked())
            wish += d["wish_list_item_enabled"]->globalItem();
    }

    // 3. Rows left without a term.
    const ItemSet nodes = d["wish_list_node"]->items();
    for (Item node : nodes) {
        if (node.isConnected("wish_list_item"))
            continue;
        if (QTreeWidgetItem* row = wishRowOf(node)) {
            QMetaObject::invokeMethod(this, "deleteNode", Qt::QueuedConnection, Q_ARG(QTreeWidgetItem*, row));
        } else {
            // With no live row there is nothing the tree could still be using, so these items can
            // go at once.
            node.hasItem("wish_list_node_checkbox").remove();
            node.remove();
        }
    }
}

void SearchForm::onWishListContextMenuRequested(QPoint i_point) {
    QTreeWidget* list = mp_ui->wishList;
    QTreeWidgetItem* row = list->itemAt(i_point);
    if (!row)
        return;
    const Item wish = wishOfRow(row);
    if (wish.isNull())
        return;
    // exec() returns only when the menu closes, so the menu can live on the stack. The slots get
    // no row passed; they read the list's selection when they run.
    QMenu menu(this);
    QAction* manual = menu.addAction(QIcon(":/icons/search_icon"), tr("Manual Search"));
    QAction* discard =
        menu.addAction(QIcon(":/icons/duplicate_icon"), wish.isConnected("discard_repeated_results")
                                                            ? tr("Show Repeated Results")
                                                            : tr("Discard Repeated Results"));
    QAction* remove = menu.addAction(QIcon(":/icons/wishlist_icon"), tr("Remove Wish List Search"));
    connect(manual, &QAction::triggered, this, &SearchForm::onManualSearch);
    connect(discard, &QAction::triggered, this, &SearchForm::onDiscardRepeatedResultsClicked);
    connect(remove, &QAction::triggered, this, &SearchForm::onRemoveWishListItemRequested);
    menu.exec(list->viewport()->mapToGlobal(i_point));
}

void SearchForm::onManualSearch() {
    const QList<QTreeWidgetItem*> selected = mp_ui->wishList->selectedItems();
    const Item wish = selected.isEmpty() ? Item() : wishOfRow(selected.first());
    if (wish.isNull() || !m_services.server)
        return;
    const QString term = wish.asString();
    // The search is sent first because its ticket is what the results tab is opened with.
    const unsigned int ticket = m_services.server->FileSearch(term, QString());
    createSearchForm(ticket, term, SearchType::All);
}

void SearchForm::onDiscardRepeatedResultsClicked() {
    const QList<QTreeWidgetItem*> selected = mp_ui->wishList->selectedItems();
    Item wish = selected.isEmpty() ? Item() : wishOfRow(selected.first());
    if (wish.isNull())
        return;
    Item flag = d["discard_repeated_results"]->globalItem();
    // A toggle. The received_results_from_users item is dropped both ways, and switching on joins
    // a new one, so an item from an earlier period is not taken up again.
    if (wish.isConnected(flag)) {
        wish.disconnect(flag);
        wish.hasItem("received_results_from_users").remove();
    } else {
        wish += flag;
        wish.hasItem("received_results_from_users").remove();
        wish += d["received_results_from_users"]->newItem();
    }
}

void SearchForm::onRemoveWishListItemRequested() {
    // Only the terms are removed here; onWishListItemRemoved deletes the rows. Each removal takes
    // just its own row, so the remaining pointers of the selection stay valid.
    for (QTreeWidgetItem* row : mp_ui->wishList->selectedItems())
        wishNodeOfRow(row).hasItem("wish_list_item").remove();
}

void SearchForm::onWishTabCloseRequested(int i_tabIndex) {
    // A wish tab's close ends with the sweep; its term stays.
    if (closeResultsTab(mp_ui->wishListTabControl, i_tabIndex))
        d.removeDisconnectedItems();
}

void SearchForm::onAddToWishListClicked() {
    const QString text = mp_ui->searchEdit->lineEdit()->text();
    if (text.isEmpty() || LookUp("wish_list_item", text).isNotNull())
        return;
    Item wish = d["wish_list_item"]->item(Value(text));
    // Joined before the row is built, since onWishListItemAdded reads this join to set the box: a
    // new term starts enabled and checked.
    wish += d["wish_list_item_enabled"]->globalItem();
    onWishListItemAdded(wish);
}

void SearchForm::addRemoveWishList(const Item& i_request) {
    // The request's own join names the term, whatever its text became when sent.
    Item wish = i_request.hasItem("wish_list_item");
    if (wish.isNotNull()) {
        wish.remove();
        return;
    }
    // Without a joined term the request's text becomes one. If a term with that text already
    // exists, nothing changes.
    const QString term = i_request.hasItem("search_request_text").asString();
    if (term.isEmpty() || LookUp("wish_list_item", term).isNotNull())
        return;
    wish = d["wish_list_item"]->item(Value(term));
    wish += d["wish_list_item_enabled"]->globalItem();
    onWishListItemAdded(wish);
}
