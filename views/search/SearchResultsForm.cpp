/*
 * Sets up a results tab for one search ticket, takes in batches of results and keeps the rows in
 * order. The constructor reads the search from the store and fixes the view style, which later
 * decides whether a batch becomes flat or grouped rows. A batch asks for a delayed Sort, while a
 * click on a flat list's header sorts at once. The tab's address names it in the store, and
 * LiveObjects leads from that name back to the tab while it lives.
 */
#include "views/search/SearchResultsForm.h"

#include "server/Server.h"
#include "store/AddressText.h"
#include "store/Data.h"
#include "store/DelayedInvoker.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/LiveObjects.h"
#include "store/Type.h"
#include "ui_SearchResultsForm.h"
#include "views/search/SearchFilterBar.h"
#include "views/search/SearchResultsTree.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/SizeManager.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QShowEvent>

SearchResultsForm::SearchResultsForm(unsigned int i_ticket, const SearchServices& i_services, QWidget* parent)
    : QWidget(parent), ui(new Ui_SearchResultsForm), m_services(i_services), m_ticket(i_ticket) {
    // Registered first here and removed first in the destructor, so tabOfWidgetItem can find the
    // tab for the whole time in between.
    LiveObjects<SearchResultsForm>::Add(this);
    // 1. Rows are ordered only when Sort runs.
    ui->setupUi(this);
    QTreeWidget* tree = ui->searchResultsTreeWidget;
    tree->setSortingEnabled(false);

    // 2. The search this tab shows.
    const Item request = d["search_request"]->hasItem(Value(i_ticket));
    // Related searches are matched and looked up by this text, not by the ticket.
    m_searchText = request.hasItem("search_request_text").asString();
    m_isWishListSearch = request.isConnected("wish_list_item");

    // 3. The related-searches panel.
    ui->correlationsWidget->hide();
    ui->correlationsWidget->setHeaderLabels({tr("related searches")});

    // 4. A wish tab's switch follows its term's flag; other tabs show related searches.
    if (m_isWishListSearch) {
        followWish(request);
    } else {
        // Correlations already in the store are shown now, and the signal covers those that arrive
        // later. Without a server the first step still runs.
        PopulateCorrelations();
        if (m_services.server)
            connect(m_services.server, &Server::SearchCorrelations, this,
                    &SearchResultsForm::OnSearchCorrelations);
        ui->discardRepeatedResultsBox->hide();
    }

    // 5. The view, fixed for the tab's life.
    m_useOldStyle = IsGlobal("use_old_style_search_results", Value("yes"));
    QHeaderView* header = tree->header();
    if (m_useOldStyle) {
        tree->setRootIsDecorated(false);
        header->setSectionsMovable(false);
        if (m_services.actionBar)
            m_services.actionBar->registerWidget(this, "search_results_old");
        header->setSectionsClickable(true);
        // The tree's own sorting stays off, which would also keep the arrow of the order hidden.
        header->setSortIndicatorShown(true);
        connect(header, &QHeaderView::sectionClicked, this, &SearchResultsForm::OnSectionClicked);
    } else {
        if (m_services.actionBar)
            m_services.actionBar->registerWidget(this, "search_results");
        // The grouped view takes its column and order from the member defaults or
        // SetSortingParamters, not from header clicks.
        header->setSectionsClickable(false);
    }

    // 6. Menu and double-click.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, &SearchResultsForm::OnContextMenuRequested);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &SearchResultsForm::OnResultDoubleClicked);

    // 7. Whether a double-click opens a row or downloads it.
    d.addPathEventHandler(FollowGlobal("download_folders_on_double_click"),
                          new EventHandler<SearchResultsForm, Item>(
                              this, &SearchResultsForm::OnDownloadFoldersOnDoubleClickToggled));
    // Applies the setting's present value at once, without waiting for an event. The handler reads
    // the setting itself and ignores the item passed.
    OnDownloadFoldersOnDoubleClickToggled(GlobalSettingItem("download_folders_on_double_click"));

    // The filter bar.
    connect(ui->filterBar, &SearchFilterBar::helpRequested, this, &SearchResultsForm::OnFilterHelpClicked);
    connect(ui->filterBar, &SearchFilterBar::filterChanged, this, &SearchResultsForm::OnFilterTextChanged);
}

SearchResultsForm::~SearchResultsForm() {
    LiveObjects<SearchResultsForm>::Remove(this);
    // The double-click handler reaches into ui, so the handlers come off before the tree is
    // cleared and ui deleted.
    removeDataHandlers();
    // The rows go first, while their node items can still be found.
    ui->searchResultsTreeWidget->clear();
    delete ui;
}

void SearchResultsForm::init() {
    RegisterWidgetForTabFocus(ui->searchResultsTreeWidget, 2);
    ui->filterBar->init();
}

QTreeWidget* SearchResultsForm::searchResults() const {
    return ui->searchResultsTreeWidget;
}

QLineEdit* SearchResultsForm::filterEdit() const {
    return ui->filterBar->filterEdit();
}

QTreeWidget* SearchResultsForm::CorrelationsWidget() const {
    return ui->correlationsWidget;
}

// Stores the choice without touching the view; the rows and the arrow follow at the next Sort.
void SearchResultsForm::SetSortingParamters(int i_column, Qt::SortOrder i_order) {
    m_sortColumn = i_column;
    m_sortOrder = i_order;
}

QString SearchResultsForm::widgetKey(const QWidget* ip_tab) {
    return AddressText(ip_tab);
}

SearchResultsForm* SearchResultsForm::tabOfWidgetItem(const Item& i_widget) {
    return LiveObjects<SearchResultsForm>::Find(i_widget);
}

// Null when the store holds no widget item for this tab, and AddUserSearchResults then adds no
// grouped rows.
Item SearchResultsForm::widgetItem() const {
    Type* type = d.hasType("search_results_widget");
    return type ? type->hasItem(Value(widgetKey(this))) : Item();
}

// Expanding and downloading exclude each other: with the setting on, a double-click on a user or
// folder row downloads its files, so the tree must not expand the row as well.
void SearchResultsForm::OnDownloadFoldersOnDoubleClickToggled(Item i_setting) {
    Q_UNUSED(i_setting)
    ui->searchResultsTreeWidget->setExpandsOnDoubleClick(
        !IsGlobal("download_folders_on_double_click", Value("yes")));
}

// Adds the rows at once and leaves their ordering to the delayed call. "1Sort()" is the form Qt's
// SLOT macro gives a slot name, so Sort must remain a slot without parameters; renaming it means
// changing this text too, which the compiler does not check.
void SearchResultsForm::AddUserSearchResults(Item i_batch) {
    if (i_batch.isNull())
        return;
    const ItemSet stored = i_batch.items("search_result");
    const QList<Item> results(stored.begin(), stored.end());
    if (m_useOldStyle) {
        addFlat(i_batch, results);
    } else {
        const Item widget = widgetItem();
        if (widget.isNotNull())
            addGrouped(i_batch, widget, results);
    }
    raiseWishAlert();
    // One sort for every batch of the next second.
    if (m_services.invoker)
        m_services.invoker->Invoke(this, "1Sort()", 1000);
}

void SearchResultsForm::Sort() {
    SearchResultsTree* tree = ui->searchResultsTreeWidget;
    // The arrow is set even if the column is out of range. With column -1 the test below fails and
    // the rows keep their present order.
    tree->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    // Flat rows have no children, yet a sort of every level would visit each of them for theirs.
    if (m_sortColumn >= 0 && m_sortColumn < tree->columnCount())
        tree->sortRows(m_sortColumn, m_sortOrder, !m_useOldStyle);
}

// The header has already flipped its indicator when it reports the click, so the order is read
// from it, not toggled here. A second click on the same column therefore reverses the rows, and
// Sort sets the same arrow again without changing it.
void SearchResultsForm::OnSectionClicked(int i_column) {
    m_sortColumn = i_column;
    m_sortOrder = ui->searchResultsTreeWidget->header()->sortIndicatorOrder();
    Sort();
}

void SearchResultsForm::OnSearchCorrelations(QString i_searchText) {
    if (i_searchText == m_searchText)
        PopulateCorrelations();
}

// Starts from an empty, hidden panel, so a repeated call replaces the rows instead of adding to
// them, and each early return leaves the panel hidden.
void SearchResultsForm::PopulateCorrelations() {
    QTreeWidget* panel = ui->correlationsWidget;
    panel->clear();
    panel->hide();
    Type* texts = d.hasType("search_request_text");
    const Item text = texts ? texts->hasItem(Value(m_searchText)) : Item();
    if (text.isNull() || !d.hasType("search_correlation"))
        return;
    const QList<Item> correlations =
        text.items("search_correlation").sortNumericBy("correlation_rank", false);
    for (const Item& correlation : correlations) {
        // The panel owns the row through the parent argument, and the clear() at the start of the
        // next call deletes it.
        auto* row = new QTreeWidgetItem(panel);
        row->setText(0, correlation.hasItem("correlation_text").asString());
    }
    if (panel->topLevelItemCount() == 0)
        return;
    panel->show();
    // A tab 900 wide asks for 750 and 150. The splitter fits the sizes to the room it has, so
    // their proportion is what counts.
    const QList<int> sizes{width() - 150, 150};
    ui->splitter->setSizes(sizes);
    if (m_services.sizeManager)
        m_services.sizeManager->RegisterSplitter("correlations_splitter", ui->splitter, sizes);
}

// Bringing the tab into view takes its events off the toolbar. The bar may be handed over after
// construction through setEventToolBar, hence the test.
void SearchResultsForm::showEvent(QShowEvent* ip_event) {
    QWidget::showEvent(ip_event);
    if (m_services.eventBar)
        m_services.eventBar->RemoveEvents(this);
}
