/*
 * Runs the search page: it sends searches, opens results tabs, routes incoming results to them and
 * keeps the search history. The store ties this together: a tab has a search_results_widget item,
 * keyed by the tab and joined to the requests it shows, and a request is found by its ticket.
 * Results lead to their request, from there to the widget item and on to the tab, which takes them
 * in. init() has to run before a search is made, since it declares the types and relations that
 * the rest looks up.
 */
#include "views/search/SearchForm.h"

#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "transfers/TransferQueueManager.h"
#include "ui_SearchForm.h"
#include "views/search/ReceivedSearchesForm.h"
#include "views/search/SearchResultColumns.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultsForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/FocusWidget.h"
#include "widgets/PlainText.h"
#include "widgets/SizeManager.h"

#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <vector>

SearchForm* searchForm = nullptr;

namespace {

constexpr int kMaxHistory = 20;

// Relations as "one first has this many second, one second has this many first".
void Relate(const char* i_first, const char* i_second, OneOrMany i_secondPerFirst,
            OneOrMany i_firstPerSecond) {
    // DeclareRelation takes the two counts the other way round, so they are swapped here.
    // Relate("search_results_widget", "search_request", Many, One) reads: a widget has many
    // requests, a request has one widget.
    DeclareRelation(i_first, i_second, i_firstPerSecond, i_secondPerFirst);
}

QString RoomLabel() {
    return SearchForm::tr("Room: ");
}

const char* IconOf(SearchType i_type) {
    switch (i_type) {
    case SearchType::WishList:
        return ":/icons/wishlist_icon";
    case SearchType::UserList:
        return ":/icons/users_icon";
    case SearchType::Room:
        return ":/icons/room_icon";
    case SearchType::All:
        break;
    }
    return ":/icons/search_icon";
}

void JoinValue(Item i_widget, const char* i_type, const char* i_value) {
    // The old value is let go first, so that the widget holds one value of the type; the toggle in
    // onActionBarTriggered reads just one.
    i_widget.disconnect(i_type);
    i_widget += d[i_type]->item(Value(i_value));
}

// An item's partners of one type, or null when it has none.
// Read once, when the page is set up: reading the resource costs more than many marks.
const QIcon& DownloadIcon() {
    static const QIcon icon(":/icons/download_icon");
    return icon;
}

} // namespace

SearchForm::SearchForm(QWidget* parent) : QWidget(parent), mp_ui(new Ui_SearchForm) {
    mp_ui->setupUi(this);
    mp_ui->wishList->setHeaderLabels({tr("Wish List Item")});
    // A zero interval fires once the pending events are handled, so a burst of downloads marked in
    // one go ends in one repaint per view. The views are held by QPointer because one may be
    // deleted before the timer fires.
    m_markRepaint.setSingleShot(true);
    m_markRepaint.setInterval(0);
    connect(&m_markRepaint, &QTimer::timeout, this, [this] {
        for (const QPointer<QWidget>& view : qAsConst(m_markedViews))
            if (view)
                view->update();
        m_markedViews.clear();
    });
    layout()->setContentsMargins(0, 0, 0, 0);
    searchForm = this;
    connect(mp_ui->searchEdit->lineEdit(), &QLineEdit::returnPressed, this, &SearchForm::onSearchEntered);
    connect(mp_ui->searchButton, &QPushButton::clicked, this, &SearchForm::onSearchEntered);
    connect(mp_ui->wishList, &QWidget::customContextMenuRequested, this,
            &SearchForm::onWishListContextMenuRequested);
}

SearchForm::~SearchForm() {
    // The handlers go before the ui they write to. The global is cleared only while it still
    // points here, as a page built later will have taken it over.
    removeDataHandlers();
    delete mp_ui;
    if (searchForm == this)
        searchForm = nullptr;
}

ReceivedSearchesForm* SearchForm::receivedSearchesForm() const {
    return mp_ui->tab;
}

void SearchForm::init(const SearchServices& i_services) {
    // Shares, action bar and transfers may each be null; the page then goes without their signals.
    m_services = i_services;

    if (m_services.shares)
        connect(m_services.shares, &SharedFoldersManager::searchResults, this,
                &SearchForm::onUserSearchResults);
    DownloadIcon();
    declareTypes();
    connect(mp_ui->searchTabControl, &QTabWidget::tabCloseRequested, this, &SearchForm::onTabCloseRequested);
    if (m_services.actionBar)
        connect(m_services.actionBar, &ActionSetToolBar::actionTriggered, this,
                &SearchForm::onActionBarTriggered);
    addActions();
    initWishList();

    // Saved with a download, so that the download can re-run its search.
    Relate("search_request_text", "download_entry", Many, One);
    dataSaver->addSavedByConnectionType("search_request_text", "download_entry");
    connect(dataSaver, &DataSaver::dataLoaded, this, &SearchForm::onDataLoaded);
    RegisterWidgetForTabFocus(mp_ui->searchEdit, 1);
    RegisterWidgetForTabFocus(mp_ui->wishList, 1);
    DeclareType("saved_filter", 0, true);
    dataSaver->addSavedType("saved_filter");

    mp_ui->searchTargetBox->addItem(tr("All"));
    mp_ui->searchTargetBox->addItem(tr("User List"));
    // The path with ConnectEvent reports a room when it is joined to in_room, the one with
    // DisconnectEvent when that join ends. This is how the target box follows the rooms the user
    // is in.
    PathNode* entered = new PathNode(&d, "room");
    new PathNode(entered, "in_room", ConnectEvent);
    d.addPathEventHandler(entered, new EventHandler<SearchForm, Item>(this, &SearchForm::onEnteredRoom));
    PathNode* left = new PathNode(&d, "room");
    new PathNode(left, "in_room", DisconnectEvent);
    d.addPathEventHandler(left, new EventHandler<SearchForm, Item>(this, &SearchForm::onLeftRoom));

    mp_ui->tab->init(m_services.shares, m_services.actionBar);

    DeclareType("search_record", 0, true);
    DeclareType("search_time", 2, true);
    Relate("search_record", "search_time", One, Many);
    dataSaver->addSavedType("search_record");
    dataSaver->addSavedType("search_time");
    d["search_record"]->itemRemoved.addHandler(
        new EventHandler<SearchForm, Item>(this, &SearchForm::onSearchRecordItemRemoved));

    if (m_services.transfers)
        connect(m_services.transfers, &TransferQueueManager::DownloadAdded, this,
                &SearchForm::onDownloadAdded);
}

void SearchForm::setEventToolBar(EventToolBar* ip_eventBar) {
    // Kept for tabs opened later, which are given m_services when built; the open ones are told
    // here. Pages that aren't results tabs are passed over by the cast.
    m_services.eventBar = ip_eventBar;
    for (QTabWidget* control : {static_cast<QTabWidget*>(mp_ui->searchTabControl),
                                static_cast<QTabWidget*>(mp_ui->wishListTabControl)})
        for (int n = 0; n < control->count(); ++n)
            if (auto* tab = qobject_cast<SearchResultsForm*>(control->widget(n)))
                tab->setEventToolBar(ip_eventBar);
}

// The node relations mirror the rows of a tab: widget, user nodes, folder nodes, file nodes, each
// level with one parent. A node belongs to one tab, so a user or file folder found by several
// searches can have a node in each of their tabs. closeResultsTab relies on these joins to find
// what to remove.
void SearchForm::declareTypes() {
    DeclareType("search_results_widget", 0, true);
    DeclareType("search_results_widget_alerted", 2, true);
    DeclareType("expand_folders", 2, true);
    DeclareType("expand_users", 2, true);
    DeclareType("search_results_user_node", 1, false);
    DeclareType("search_results_folder_node", 1, false);
    DeclareType("search_result_node", 1, false);
    Relate("search_results_widget", "search_request", Many, One);
    // One to one: a wish has at most one open tab. Later requests for the wish are joined to that
    // same tab, which is why a widget may have many requests.
    Relate("search_results_widget", "wish_list_item", One, One);
    Relate("search_results_widget", "search_results_widget_alerted", One, Many);
    Relate("search_results_widget", "expand_folders", One, Many);
    Relate("search_results_widget", "expand_users", One, Many);
    Relate("search_results_widget", "search_results_user_node", Many, One);
    Relate("search_results_user_node", "user", One, Many);
    Relate("search_results_user_node", "search_results_folder_node", Many, One);
    Relate("search_results_folder_node", "search_result_file_folder", One, Many);
    Relate("search_result_node", "search_result", One, One);
    Relate("search_result_node", "search_results_folder_node", One, Many);
}

void SearchForm::addActions() {
    ActionSetToolBar* bar = m_services.actionBar;
    if (!bar)
        return;
    const QString search = ":/icons/search_icon";
    bar->addSetAction("search_results", "order_by_available", tr("Order by Available"), search, false);
    bar->addSetAction("search_results", "order_by_fastest", tr("Order by Fastest"), search, false);
    bar->addSetAction("search_results", "expand_folders", tr("Expand Folders"), search, false);
    bar->addSetAction("search_results", "expand_users", tr("Expand Users"), search, false);
    for (const char* set : {"search_results", "search_results_old"}) {
        bar->addSetAction(set, "add_remove_wishlist", tr("Add to Wishlist"), ":/icons/wishlist_icon", false);
        bar->addSetAction(set, "reenter_search", tr("Re-enter Search"), ":/icons/circular_arrow_icon", false);
        bar->addSetAction(set, "stop_search", tr("Stop Search"), ":/icons/stop_icon", false);
    }
}

void SearchForm::onSearchEntered() {
    const QString text = mp_ui->searchEdit->lineEdit()->text().trimmed();
    if (text.isEmpty() || !m_services.server)
        return;
    const QString target = mp_ui->searchTargetBox->currentText();
    if (target == tr("All")) {
        // The search goes out first, because its ticket is what createSearchForm finds the request
        // by.
        const unsigned int ticket = m_services.server->FileSearch(text, QString());
        m_services.server->GetSearchCorrelations(text);
        createSearchForm(ticket, text, SearchType::All);
    } else if (target == tr("User List")) {
        createSearchForm(m_services.server->SearchUserList(text), text, SearchType::UserList);
    } else if (target.startsWith(RoomLabel())) {
        // Takes off the label that onEnteredRoom put on: "Room: jazz" without its first 6
        // characters gives "jazz". The prefix also keeps a room named "All" apart from the target
        // of that name.
        const QString room = target.mid(RoomLabel().size());
        createSearchForm(m_services.server->SearchRoom(room, text), text, SearchType::Room);
    }
    recordSearch(text);
    mp_ui->searchEdit->lineEdit()->clear();
}

void SearchForm::createSearchForm(unsigned int i_ticket, QString i_text, SearchType i_type) {
    const Item request = d["search_request"]->hasItem(Value(i_ticket));
    Item wish;
    if (i_type == SearchType::WishList) {
        wish = d["wish_list_item"]->hasItem(Value(i_text));
        if (wish.isNull())
            return;
        // A wish that already has a tab gets no second one: the new request is joined to the open
        // tab, so that its results arrive there too.
        Item open = wish.hasItem("search_results_widget");
        if (open.isNotNull()) {
            if (request.isNotNull())
                open.connect(request);
            return;
        }
    }

    auto* tab = new SearchResultsForm(i_ticket, m_services, this);
    QTreeWidget* tree = tab->searchResults();
    tree->setColumnCount(7);
    // The last column takes the width the others leave, so that none stays empty beside cut texts.
    tree->header()->setStretchLastSection(true);
    const int widths[] = {100, 40, 40, 150, 170, 70};
    for (int column = 0; column < 6; ++column)
        tree->setColumnWidth(column, widths[column]);
    tree->setHeaderLabels(
        {tr("User"), tr("Free"), tr("K/s"), tr("Folder"), tr("File"), tr("Size"), tr("Attributes")});

    // Stands for the tab in the store; closing and the action bar find it again by the same key.
    Item widget = d["search_results_widget"]->item(Value(SearchResultsForm::widgetKey(tab)));
    if (request.isNotNull())
        widget += request;
    if (wish.isNotNull()) {
        widget += wish;
        // The wish's own filter goes in first, and the default filter below fills in only if the
        // text is still empty.
        const Item filter = wish.hasItem("wish_list_item_filter_text");
        if (filter.isNotNull())
            tab->filterEdit()->setText(filter.asString());
    }
    const QString defaultFilter = GetGlobal("default_search_filter").asString();
    if (!defaultFilter.isEmpty() && tab->filterEdit()->text().isEmpty())
        tab->filterEdit()->setText(defaultFilter);

    if (ActionSetToolBar* bar = m_services.actionBar) {
        if (i_type == SearchType::WishList) {
            bar->setWidgetActionText(tab, "add_remove_wishlist", tr("Remove from Wish List"));
            bar->setWidgetActionHidden(tab, "stop_search", true);
        }
        bar->setWidgetActionText(tab, "order_by_available", tr("Order by Available [on]"));
        bar->setWidgetActionText(tab, "order_by_fastest", tr("Order by Fastest"));
        bar->setWidgetActionText(tab, "expand_folders", tr("Expand Folders [on]"));
        bar->setWidgetActionText(tab, "expand_users", tr("Expand Users [on]"));
    }
    // These values must agree with the "[on]" labels above, since the toggle reads the values and
    // not the labels. In the same way the sorting below starts on column 1, Free, the order
    // labelled as on.
    JoinValue(widget, "expand_folders", "yes");
    JoinValue(widget, "expand_users", "yes");
    tab->SetSortingParamters(1, Qt::DescendingOrder);
    if (m_services.sizeManager)
        m_services.sizeManager->RegisterTreeWidget("search_results", tree);
    tab->init();
    connect(tab->CorrelationsWidget(), &QTreeWidget::itemClicked, this, &SearchForm::onCorrelationClicked);
    connect(tab->CorrelationsWidget(), &QTreeWidget::itemDoubleClicked, this,
            &SearchForm::onCorrelationDoubleClicked);

    QTabWidget* control = i_type == SearchType::WishList ? static_cast<QTabWidget*>(mp_ui->wishListTabControl)
                                                         : static_cast<QTabWidget*>(mp_ui->searchTabControl);
    // A title's "&" would make the next letter a shortcut and vanish itself.
    control->addTab(tab, QIcon(IconOf(i_type)), PlainLabel(i_text));
    // A wish's tab can open just because results came in, so it leaves the focus where the user
    // has it.
    if (i_type != SearchType::WishList)
        FocusWidget(tree);
}

// Gives the current tab of the control that is on show, or null when neither control is visible or
// the current page isn't a results tab.
SearchResultsForm* SearchForm::getCurrentSearchResultsForm() const {
    QTabWidget* control = nullptr;
    if (mp_ui->searchTabControl->isVisible())
        control = mp_ui->searchTabControl;
    else if (mp_ui->wishListTabControl->isVisible())
        control = mp_ui->wishListTabControl;
    return control ? qobject_cast<SearchResultsForm*>(control->currentWidget()) : nullptr;
}

void SearchForm::onUserSearchResults(Item i_searchResults) {
    const Item request = i_searchResults.hasItem("search_request");
    if (request.isNull())
        return;
    // A request without a tab gets one here only through an enabled wish: its first results open
    // the tab, later ones find it already joined. Results of a request with neither tab nor wish
    // are dropped.
    if (!request.isConnected("search_results_widget")) {
        // Followed through the request's own join, so that every term finds its tab.
        const Item wish = request.hasItem("wish_list_item");
        if (wish.isNull())
            return;
        if (wish.isConnected("wish_list_item_enabled"))
            createSearchForm(request.asUInt(), wish.asString(), SearchType::WishList);
    }
    if (SearchResultsForm* tab = SearchResultsForm::tabOfWidgetItem(request.hasItem("search_results_widget")))
        tab->AddUserSearchResults(i_searchResults);
}

Item SearchForm::requestOf(const Item& i_widget) {
    // A wish's widget can have several requests, as each new search for the wish adds one; callers
    // get a single one and must check it for null.
    return i_widget.items("search_request").item();
}

void SearchForm::onTabCloseRequested(int i_tabIndex) {
    closeResultsTab(mp_ui->searchTabControl, i_tabIndex);
}

// Gives false and changes nothing when the page isn't a results tab or has no widget item.
bool SearchForm::closeResultsTab(QTabWidget* ip_control, int i_tabIndex) {
    auto* tab = qobject_cast<SearchResultsForm*>(ip_control->widget(i_tabIndex));
    if (!tab)
        return false;
    Item widget = d["search_results_widget"]->hasItem(Value(SearchResultsForm::widgetKey(tab)));
    if (widget.isNull())
        return false;
    // Handles stay readable while handlers of the removals below run.
    Data::Busy busy(d);
    // Both sets are read before the widget is removed, since they are reached through its joins.
    const ItemSet requests = widget.items("search_request");
    const ItemSet users = widget.items("search_results_user_node");
    widget.remove();
    // removeTab takes the page out of the control without deleting it. The tab lives on until
    // deleteLater is carried out, so its tree can still be cleared below.
    ip_control->removeTab(i_tabIndex);
    tab->deleteLater();
    // The user and folder node items first, then for each request its results, each right after
    // its node item, its batches and itself: all in one removal, so that a tab of many rows goes
    // in one pass and each result is read while its node is still at hand.
    // The store's own sets are read: nothing changes until the removal.
    Type* folderNodes = d["search_results_folder_node"];
    Type* batches = d["search_results"];
    Type* results = d["search_result"];
    Type* fileNodes = d["search_result_node"];
    // For a user U with folder F, and a request R whose batch B holds results r1 and r2 with nodes
    // n1 and n2, the order is U, F, n1, r1, n2, r2, B, R. A request without answers adds just
    // itself.
    std::vector<Item> doomed;
    for (const Item& user : users) {
        doomed.push_back(user);
        if (const ItemSet* folders = user.body()->partners(folderNodes))
            doomed.insert(doomed.end(), folders->begin(), folders->end());
    }
    for (const Item& request : requests) {
        const ItemSet* answers = request.body()->partners(batches);
        if (answers)
            for (const Item& batch : *answers)
                if (const ItemSet* files = batch.body()->partners(results))
                    for (const Item& result : *files) {
                        const Item node = result.body()->hasItem(fileNodes);
                        if (node.isNotNull())
                            doomed.push_back(node);
                        doomed.push_back(result);
                    }
        if (answers)
            doomed.insert(doomed.end(), answers->begin(), answers->end());
        doomed.push_back(request);
    }
    d.removeItems(doomed);
    // The rows go now, their node items gone already; the tab itself once control is back.
    tab->searchResults()->clear();
    return true;
}

void SearchForm::onActionBarTriggered(QWidget* ip_widget, QString i_action) {
    ActionSetToolBar* bar = m_services.actionBar;
    // These four act on the tab the signal names; the search actions further down act on the tab
    // on show.
    const bool perTab = i_action == "expand_folders" || i_action == "expand_users" ||
                        i_action == "order_by_available" || i_action == "order_by_fastest";
    if (perTab) {
        // Only a live tab of this page is acted on.
        Type* widgets = d.hasType("search_results_widget");
        const Item widget =
            widgets && ip_widget ? widgets->hasItem(Value(SearchResultsForm::widgetKey(ip_widget))) : Item();
        SearchResultsForm* tab = SearchResultsForm::tabOfWidgetItem(widget);
        if (!tab)
            return;
        QTreeWidget* tree = tab->searchResults();
        if (i_action == "expand_folders" || i_action == "expand_users") {
            const bool folders = i_action == "expand_folders";
            const char* type = folders ? "expand_folders" : "expand_users";
            // Anything but "no" turns to "no", so the "yes" a tab starts with becomes "no" on the
            // first click.
            const bool expand = widget.hasItem(type).asString() == "no";
            JoinValue(widget, type, expand ? "yes" : "no");
            if (bar)
                bar->setWidgetActionText(
                    tab, i_action,
                    folders ? (expand ? tr("Expand Folders [on]") : tr("Expand Folders [off]"))
                            : (expand ? tr("Expand Users [on]") : tr("Expand Users [off]")));
            // Painting is held so that the rows cause one repaint at the end and not one each.
            tree->setUpdatesEnabled(false);
            for (int n = 0; n < tree->topLevelItemCount(); ++n) {
                QTreeWidgetItem* user = tree->topLevelItem(n);
                // Users are the top rows and folders their children, so just the level in question
                // is opened or closed.
                if (!folders) {
                    user->setExpanded(expand);
                    continue;
                }
                for (int m = 0; m < user->childCount(); ++m)
                    user->child(m)->setExpanded(expand);
            }
            tree->setUpdatesEnabled(true);
        } else {
            const bool available = i_action == "order_by_available";
            if (bar) {
                bar->setWidgetActionText(tab, "order_by_available",
                                         available ? tr("Order by Available [on]")
                                                   : tr("Order by Available"));
                bar->setWidgetActionText(tab, "order_by_fastest",
                                         available ? tr("Order by Fastest") : tr("Order by Fastest [on]"));
            }
            // The numbers are columns as createSearchForm labels them: 1 is Free, 2 is K/s.
            // Descending puts the largest values on top.
            tab->SetSortingParamters(available ? 1 : 2, Qt::DescendingOrder);
            tab->Sort();
        }
        return;
    }
    if (i_action == "enable_all_wish_list_items" || i_action == "disable_all_wish_list_items") {
        setAllWishesChecked(i_action == "enable_all_wish_list_items");
        return;
    }
    if (i_action != "stop_search" && i_action != "reenter_search" && i_action != "add_remove_wishlist")
        return;
    SearchResultsForm* tab = getCurrentSearchResultsForm();
    if (!tab)
        return;
    Type* widgets = d.hasType("search_results_widget");
    const Item widget = widgets ? widgets->hasItem(Value(SearchResultsForm::widgetKey(tab))) : Item();
    Item request = requestOf(widget);
    if (request.isNull())
        return;
    if (i_action == "add_remove_wishlist") {
        addRemoveWishList(request);
        return;
    }
    if (i_action == "stop_search") {
        request += d["search_stopped"]->globalItem();
        if (bar)
            bar->setWidgetActionText(tab, "stop_search", tr("Search Stopped"));
    } else {
        // Nothing is sent yet: the text goes into the edit, where the user can change it before
        // pressing Enter.
        mp_ui->searchEdit->lineEdit()->setText(request.hasItem("search_request_text").asString());
        mp_ui->searchEdit->setFocus(Qt::OtherFocusReason);
    }
}

void SearchForm::onCorrelationClicked(QTreeWidgetItem* ip_item, int) {
    if (ip_item)
        mp_ui->searchEdit->lineEdit()->setText(ip_item->text(0));
}

void SearchForm::onCorrelationDoubleClicked(QTreeWidgetItem* ip_item, int) {
    if (!ip_item || !m_services.server)
        return;
    const QString term = ip_item->text(0);
    const unsigned int ticket = m_services.server->FileSearch(term, QString());
    m_services.server->GetSearchCorrelations(term);
    createSearchForm(ticket, term, SearchType::All);
    // The first click of the double click has put the term in the edit; it is taken out again, as
    // its search has been sent.
    mp_ui->searchEdit->lineEdit()->clear();
}

namespace {

// The mark is written with the model's signals held, so the view does not look the row up among
// all it shows; one line high, the row keeps its height. Gives the view to repaint, if any.
QWidget* MarkRow(SearchResultListItem* ip_row, const QIcon& i_icon) {
    QTreeWidget* tree = ip_row->treeWidget();
    if (!tree) {
        ip_row->setIcon(SearchResultColumn::kFile, i_icon);
        return nullptr;
    }
    // With the model's signals blocked the view doesn't learn of the new icon, so the caller has
    // to repaint the viewport it gets back. The block ends with the scope.
    const QSignalBlocker held(tree->model());
    ip_row->setIcon(SearchResultColumn::kFile, i_icon);
    return tree->viewport();
}

// The types a mark reads, looked up again only after the store's types or relations changed.
struct MarkTypes {
    Type* remoteFolder;
    Type* fileName;
    Type* users;
};

// Gives null until all three types exist, and until then looks for them on every call. Once they
// are known, only a changed schemaVersion() brings a new lookup: found at version 7, they are read
// again at 8.
const MarkTypes* MarkTypesNow() {
    static MarkTypes types{};
    static quint64 schema = 0;
    static bool known = false;
    if (!known || schema != d.schemaVersion()) {
        schema = d.schemaVersion();
        types = MarkTypes{d.hasType("remote_folder"), d.hasType("file_name"), d.hasType("user")};
        // A type declared later is looked for again.
        known = types.remoteFolder && types.fileName && types.users;
    }
    return known ? &types : nullptr;
}

} // namespace

void SearchForm::onDownloadAdded(Item i_download) {
    const MarkTypes* types = MarkTypesNow();
    const ItemBody* download = i_download.body();
    if (!types || !download)
        return;
    // The file is looked up by user, folder and name together, so a download lacking one of them
    // marks nothing.
    const Item folder = download->hasItem(types->remoteFolder);
    const Item name = download->hasItem(types->fileName);
    const Item user = download->hasItem(types->users);
    if (folder.isNull() || name.isNull() || user.isNull())
        return;
    // The tabs' own indexes of their file rows: one lookup each, however many rows are open.
    std::vector<SearchResultListItem*> rows;
    // Several searches may have found the same file of the same user, so there can be more than
    // one row.
    SearchResultsForm::rowsOfFile(user.body(), folder.body()->value.view(), name.body()->value.view(), rows);
    for (SearchResultListItem* row : rows) {
        QWidget* view = MarkRow(row, DownloadIcon());
        // Each view is listed once and the timer started once, so ten rows marked in one tab cause
        // one repaint. A row outside a tree gives no view to repaint but has its icon all the
        // same.
        if (view && !m_markedViews.contains(view))
            m_markedViews.append(view);
        if (view && !m_markRepaint.isActive())
            m_markRepaint.start();
    }
}

// Makes a repeated search the newest one. The old record is removed first, and
// onSearchRecordItemRemoved takes its entry out of the box; then the text goes in at the top.
// Without the removal the box would list the text twice.
void SearchForm::recordSearch(QString i_text) {
    const QString text = i_text.trimmed();
    if (text.isEmpty())
        return;
    Type* records = d["search_record"];
    // Its list entry goes with it.
    records->hasItem(Value(text)).remove();
    Item record = records->item(Value(text));
    mp_ui->searchEdit->insertItem(0, text);
    record += d["search_time"]->item(Value(QString::number(Clock::NowMs())));
    // The times are stored as text, so they have to be sorted as numbers.
    QList<Item> oldestFirst = records->items().sortNumericBy("search_time", true);
    // Records without a time sort first of all.
    for (const Item& untimed : records->items())
        if (!untimed.isConnected("search_time"))
            oldestFirst.prepend(untimed);
    // With 21 records the first in the list goes, one without a time before any that has one. The
    // removal also takes its entry out of the box through onSearchRecordItemRemoved.
    while (oldestFirst.size() > kMaxHistory)
        oldestFirst.takeFirst().remove();
}

void SearchForm::onSearchRecordItemRemoved(Item i_record) {
    // Just an entry spelled exactly like the record goes; findText gives -1 when there is none.
    const int index =
        mp_ui->searchEdit->findText(i_record.asString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        mp_ui->searchEdit->removeItem(index);
}

void SearchForm::onEnteredRoom(Item i_room) {
    // onSearchEntered takes this label apart and onLeftRoom searches for it, so all three must
    // build it with RoomLabel().
    mp_ui->searchTargetBox->addItem(RoomLabel() + i_room.asString());
}

void SearchForm::onLeftRoom(Item i_room) {
    const int index = mp_ui->searchTargetBox->findText(RoomLabel() + i_room.asString(),
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        mp_ui->searchTargetBox->removeItem(index);
}

void SearchForm::onDataLoaded() {
    loadWishList();
    Type* records = d.hasType("search_record");
    if (!records)
        return;
    // addItem appends, so newest first gives the same order as recordSearch, which inserts at the
    // top.
    const QList<Item> newestFirst = records->items().sortNumericBy("search_time", false);
    for (const Item& record : newestFirst)
        mp_ui->searchEdit->addItem(record.asString());
    // The first entry added to an empty combo box becomes the current one and shows in its edit,
    // so the edit is emptied again.
    mp_ui->searchEdit->lineEdit()->clear();
}
