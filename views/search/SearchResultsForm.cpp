#include "views/search/SearchResultsForm.h"

#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DelayedInvoker.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/NodeItem.h"
#include "store/PathNode.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "ui_SearchResultsForm.h"
#include "views/search/FilterHelpDialog.h"
#include "views/search/FilterParser.h"
#include "views/search/ResultFilter.h"
#include "views/search/SearchResultColumns.h"
#include "views/search/SearchResultDownload.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultMenuOptions.h"
#include "views/search/SearchResultTexts.h"
#include "views/search/SearchResultsTree.h"
#include "views/users/UserMenuOptions.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/SizeManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace SearchResultColumn;

QSet<const SearchResultsForm*>& LiveTabs() {
    static QSet<const SearchResultsForm*> tabs;
    return tabs;
}

const QIcon& LockIcon() {
    static const QIcon icon(":/icons/lock_icon");
    return icon;
}

Item NewNode(const char* i_type, const QTreeWidgetItem* ip_row) {
    return d[i_type]->newItem(Value(SearchResultListItem::nodeKey(ip_row)));
}

Item NodeOf(const char* i_type, const QTreeWidgetItem* ip_row) {
    return NodeItem(i_type, ip_row);
}

// The cells of a file row or flat-list row that come from the result itself.
void SetResultCells(SearchResultListItem* ip_row, const Item& i_result) {
    const Item size = i_result.hasItem("file_size");
    ip_row->setText(kFile, i_result.hasItem("search_result_file_name").asString());
    ip_row->setText(kSize, SearchResultTexts::sizeText(size.asString()));
    ip_row->setText(kAttributes, SharedFoldersManager::getFileItemDisplayString(i_result));
    ip_row->setResultKeys(size.asInt64(), i_result.hasItem("bitrate").asInt());
    if (i_result.isConnected("is_private"))
        ip_row->setIcon(kFile, LockIcon());
}

QString FreeText(const Item& i_batch) {
    return SearchResultTexts::freeSlotText(i_batch.hasItem("search_results_user_available").asString() ==
                                               "yes",
                                           i_batch.hasItem("search_results_uploads_in_queue").asString());
}

void SetShown(QTreeWidgetItem* ip_row, bool i_shown) {
    // Only real changes reach the view.
    if (ip_row->isHidden() == i_shown)
        ip_row->setHidden(!i_shown);
}

// A folder row read through its child rows, for a pass over the whole tab.
class TreeFolder : public ResultFilterFolder {
public:
    explicit TreeFolder(QTreeWidgetItem* ip_row) : mp_row(ip_row) {}
    QString folderText() const override { return mp_row->text(kFolder); }
    int fileCount() const override { return mp_row->childCount(); }
    QString fileText(int i_file) const override { return mp_row->child(i_file)->text(kFile); }
    Item fileItem(int i_file) const override {
        return NodeOf("search_result_node", mp_row->child(i_file)).hasItem("search_result");
    }
    void setFileShown(int i_file, bool i_shown) override { SetShown(mp_row->child(i_file), i_shown); }
    void setFolderShown(bool i_shown) override { SetShown(mp_row, i_shown); }

private:
    QTreeWidgetItem* mp_row;
};

// A folder row and its file rows found through their node items, for one user's batch.
class NodeFolder : public ResultFilterFolder {
public:
    NodeFolder(SearchResultListItem* ip_row, const Item& i_folderNode) : mp_row(ip_row) {
        for (const Item& node : i_folderNode.items("search_result_node"))
            if (SearchResultListItem* file = SearchResultListItem::rowOfNode(node))
                m_files.push_back({file, node});
    }
    QString folderText() const override { return mp_row->text(kFolder); }
    int fileCount() const override { return static_cast<int>(m_files.size()); }
    QString fileText(int i_file) const override { return m_files[i_file].first->text(kFile); }
    Item fileItem(int i_file) const override { return m_files[i_file].second.hasItem("search_result"); }
    void setFileShown(int i_file, bool i_shown) override { SetShown(m_files[i_file].first, i_shown); }
    void setFolderShown(bool i_shown) override { SetShown(mp_row, i_shown); }

private:
    SearchResultListItem* mp_row;
    std::vector<std::pair<SearchResultListItem*, Item>> m_files;
};

bool FlatRowShown(const FilterParser& i_filter, const Item& i_result) {
    return ResultFilter::FlatRowPasses(i_filter, i_result.hasItem("search_result_file_folder").asString(),
                                       i_result.hasItem("search_result_file_name").asString(), i_result);
}

QString SpeedText(const Item& i_batch) {
    return SearchResultTexts::speedText(i_batch.hasItem("search_results_user_speed").asString());
}

} // namespace

SearchResultsForm::SearchResultsForm(unsigned int i_ticket, const SearchServices& i_services, QWidget* parent)
    : QWidget(parent), ui(new Ui_SearchResultsForm), m_services(i_services), m_ticket(i_ticket) {
    LiveTabs().insert(this);
    // 1. Rows are ordered only when Sort runs.
    ui->setupUi(this);
    QTreeWidget* tree = ui->searchResultsTreeWidget;
    tree->setSortingEnabled(false);

    // 2. The search this tab shows.
    const Item request = d["search_request"]->hasItem(Value(i_ticket));
    m_searchText = request.hasItem("search_request_text").asString();
    m_isWishListSearch = request.isConnected("wish_list_item");

    // 3. The related-searches panel.
    ui->correlationsWidget->hide();
    ui->correlationsWidget->setHeaderLabels({tr("related searches")});

    // 4. A wish tab's switch follows its term's flag; other tabs show related searches.
    if (m_isWishListSearch) {
        m_wish = request.hasItem("wish_list_item");
        ui->discardRepeatedResultsBox->setChecked(m_wish.isConnected("discard_repeated_results"));
        connect(ui->discardRepeatedResultsBox, &QCheckBox::toggled, this,
                &SearchResultsForm::OnDiscardRepeatedResultsToggled);
        PathNode* on = new PathNode(m_wish);
        new PathNode(on, "discard_repeated_results", ConnectEvent);
        auto* onHandler = new EventHandler<SearchResultsForm, Item>(
            this, &SearchResultsForm::OnDiscardRepeatedResultsEnabled);
        d.addPathEventHandler(on, onHandler);
        mp_discardOn = onHandler;
        PathNode* off = new PathNode(m_wish);
        new PathNode(off, "discard_repeated_results", DisconnectEvent);
        auto* offHandler = new EventHandler<SearchResultsForm, Item>(
            this, &SearchResultsForm::OnDiscardRepeatedResultsDisabled);
        d.addPathEventHandler(off, offHandler);
        mp_discardOff = offHandler;
        d["wish_list_item"]->itemRemoved.addHandler(
            new EventHandler<SearchResultsForm, Item>(this, &SearchResultsForm::OnWishItemRemoved));
    } else {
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
    OnDownloadFoldersOnDoubleClickToggled(GlobalSettingItem("download_folders_on_double_click"));

    // The filter bar; the check box answers the user's clicks only.
    connect(ui->pushButton, &QPushButton::clicked, this, &SearchResultsForm::OnFilterHelpClicked);
    connect(ui->saveFilterButton, &QPushButton::clicked, this, &SearchResultsForm::OnSaveFilterClicked);
    connect(ui->filterEdit, &QLineEdit::textChanged, this, &SearchResultsForm::OnFilterTextChanged);
    connect(ui->savedFiltersBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SearchResultsForm::OnSavedFiltersBoxIndexChanged);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &SearchResultsForm::OnClearFilterClicked);
    connect(ui->defaultFilterBox, &QCheckBox::clicked, this, &SearchResultsForm::OnDefaultFilterBoxToggled);
}

SearchResultsForm::~SearchResultsForm() {
    LiveTabs().remove(this);
    removeDataHandlers();
    // The rows go first, while their node items can still be found.
    ui->searchResultsTreeWidget->clear();
    delete ui;
}

void SearchResultsForm::init() {
    RegisterWidgetForTabFocus(ui->searchResultsTreeWidget, 2);
    Type* saved = d.hasType("saved_filter");
    if (!saved)
        return;
    for (const Item& filter : saved->items())
        ui->savedFiltersBox->addItem(filter.asString());
    saved->itemAdded.addHandler(
        new EventHandler<SearchResultsForm, Item>(this, &SearchResultsForm::OnSavedFilterAdded));
    saved->itemRemoved.addHandler(
        new EventHandler<SearchResultsForm, Item>(this, &SearchResultsForm::OnSavedFilterRemoved));
}

QTreeWidget* SearchResultsForm::searchResults() const {
    return ui->searchResultsTreeWidget;
}

QLineEdit* SearchResultsForm::filterEdit() const {
    return ui->filterEdit;
}

QTreeWidget* SearchResultsForm::CorrelationsWidget() const {
    return ui->correlationsWidget;
}

void SearchResultsForm::SetSortingParamters(int i_column, Qt::SortOrder i_order) {
    m_sortColumn = i_column;
    m_sortOrder = i_order;
}

QString SearchResultsForm::widgetKey(const QWidget* ip_tab) {
    return QString::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(ip_tab)));
}

SearchResultsForm* SearchResultsForm::tabOfWidgetItem(const Item& i_widget) {
    if (i_widget.isNull())
        return nullptr;
    auto* tab = i_widget.asPtr<SearchResultsForm>();
    return LiveTabs().contains(tab) ? tab : nullptr;
}

Item SearchResultsForm::widgetItem() const {
    Type* type = d.hasType("search_results_widget");
    return type ? type->hasItem(Value(widgetKey(this))) : Item();
}

QTreeWidgetItem* SearchResultsForm::GetNodeUserNode(QTreeWidgetItem* ip_row) {
    QTreeWidgetItem* row = ip_row;
    while (row && row->parent())
        row = row->parent();
    return row;
}

bool SearchResultsForm::CompareSearchResults(Item a, Item b) {
    const QString folderA = a.hasItem("search_result_file_folder").asString();
    const QString folderB = b.hasItem("search_result_file_folder").asString();
    if (folderA != folderB)
        return folderA < folderB;
    return a.hasItem("search_result_file_name").asString() < b.hasItem("search_result_file_name").asString();
}

void SearchResultsForm::OnDownloadFoldersOnDoubleClickToggled(Item i_setting) {
    Q_UNUSED(i_setting)
    ui->searchResultsTreeWidget->setExpandsOnDoubleClick(
        !IsGlobal("download_folders_on_double_click", Value("yes")));
}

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

void SearchResultsForm::addGrouped(const Item& i_batch, const Item& i_widget, const QList<Item>& i_results) {
    const Item user = i_batch.hasItem("user");
    if (user.isNull() || i_results.isEmpty())
        return;
    const bool expandUsers = i_widget.hasItem("expand_users").asString() == "yes";
    const bool expandFolders = i_widget.hasItem("expand_folders").asString() == "yes";

    // The user row, made with the first batch; later batches keep its cells.
    Item userNode = d.item(i_widget, user, "search_results_user_node");
    SearchResultListItem* userRow = SearchResultListItem::rowOfNode(userNode);
    if (userRow) {
        // Only this user's rows change, so only they are laid out again.
        ui->searchResultsTreeWidget->changeBelow(
            userRow, expandUsers, [&] { return addRows(userRow, userNode, i_results, expandFolders, true); });
        return;
    }
    userRow = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
    userRow->setText(kUser, user.asString());
    userRow->setText(kFree, FreeText(i_batch));
    userRow->setTextAlignment(kFree, Qt::AlignHCenter);
    userRow->setText(kSpeed, SpeedText(i_batch));
    userNode = NewNode("search_results_user_node", userRow);
    userNode += i_widget;
    userNode += user;
    ui->searchResultsTreeWidget->addAtEnd(
        {userRow}, expandUsers, [&] { addRows(userRow, userNode, i_results, expandFolders, false); });
}

QList<QTreeWidgetItem*> SearchResultsForm::addRows(SearchResultListItem* ip_userRow, const Item& i_userNode,
                                                   const QList<Item>& i_results, bool i_expandFolders,
                                                   bool i_userKnown) {
    // Folder rows of this batch, each looked up once; new rows get their cells before they join
    // the tree, so that no cell write makes the view look for its row.
    struct Folder {
        SearchResultListItem* row;
        Item node;
        QList<QTreeWidgetItem*> files;
    };
    QHash<ItemBody*, Folder> folders;
    QList<QTreeWidgetItem*> newFolders;
    const ItemBody* user = i_userNode.hasItem("user").body();
    bool privateResult = false;
    for (const Item& result : i_results) {
        const Item folder = result.hasItem("search_result_file_folder");
        auto known = folders.find(folder.body());
        if (known == folders.end()) {
            Item folderNode =
                folder.isNotNull() ? d.item(i_userNode, folder, "search_results_folder_node") : Item();
            SearchResultListItem* folderRow = SearchResultListItem::rowOfNode(folderNode);
            if (!folderRow) {
                folderRow = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
                folderRow->setText(kFolder, SearchResultTexts::folderText(folder.asString()));
                folderNode = NewNode("search_results_folder_node", folderRow);
                folderNode += i_userNode;
                if (folder.isNotNull())
                    folderNode += folder;
                newFolders.append(folderRow);
            }
            known = folders.insert(folder.body(), {folderRow, folderNode, {}});
        }
        auto* fileRow = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
        SetResultCells(fileRow, result);
        indexForMarks(user, result, fileRow);
        Item fileNode = NewNode("search_result_node", fileRow);
        fileNode += result;
        fileNode += known->node;
        known->files.append(fileRow);
        privateResult = privateResult || result.isConnected("is_private");
    }
    for (Folder& folder : folders)
        folder.row->addChildren(folder.files);
    // One insertion for the new folders, each with its files.
    ip_userRow->addChildren(newFolders);
    if (i_expandFolders)
        for (const Folder& folder : folders)
            folder.row->setExpanded(true);
    if (privateResult)
        ip_userRow->setData(kFree, Qt::UserRole, true);

    // The filter over the folders of the batch: the user's other folders keep their state, and a
    // folder that gains files can only come into view, so the user row shows if it showed before.
    FilterParser filter;
    filter.Parse(ui->filterEdit->text());
    bool anyFolder = i_userKnown && !ip_userRow->isHidden();
    for (const Folder& touched : folders) {
        NodeFolder folder(touched.row, touched.node);
        anyFolder = ResultFilter::ApplyToFolder(filter, folder) || anyFolder;
    }
    SetShown(ip_userRow, anyFolder);
    QList<QTreeWidgetItem*> changed;
    changed.reserve(folders.size());
    for (const Folder& folder : folders)
        changed.append(folder.row);
    return changed;
}

void SearchResultsForm::addFlat(const Item& i_batch, const QList<Item>& i_results) {
    const Item userItem = i_batch.hasItem("user");
    const QString user = userItem.asString();
    const QString free = FreeText(i_batch);
    const QString speed = SpeedText(i_batch);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(i_results.size());
    for (const Item& result : i_results) {
        auto* row = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
        row->setText(kUser, user);
        row->setText(kFree, free);
        row->setText(kSpeed, speed);
        row->setText(kFolder,
                     SearchResultTexts::folderText(result.hasItem("search_result_file_folder").asString()));
        SetResultCells(row, result);
        indexForMarks(userItem.body(), result, row);
        if (result.isConnected("is_private"))
            row->setData(kFree, Qt::UserRole, true);
        Item node = NewNode("search_result_node", row);
        node += result;
        rows.append(row);
    }
    // One insertion for the whole batch, laid out alone at the end of the list.
    FilterParser filter;
    filter.Parse(ui->filterEdit->text());
    ui->searchResultsTreeWidget->addAtEnd(rows, false, [&] {
        for (int i = 0; i < rows.size(); ++i)
            if (!FlatRowShown(filter, i_results.at(i)))
                rows.at(i)->setHidden(true);
    });
}

void SearchResultsForm::indexForMarks(const ItemBody* ip_user, const Item& i_result,
                                      SearchResultListItem* ip_row) {
    const Item folder = i_result.hasItem("search_result_file_folder");
    const Item name = i_result.hasItem("search_result_file_name");
    if (!ip_user || folder.isNull() || name.isNull())
        return;
    m_marks.add(SearchMarkIndex::keyOf(ip_user, folder.body()->value.view(), name.body()->value.view()),
                ip_user, ip_row);
}

void SearchResultsForm::rowsOfFile(const ItemBody* ip_user, std::string_view i_folder,
                                   std::string_view i_name, std::vector<SearchResultListItem*>& o_rows) {
    const std::size_t key = SearchMarkIndex::keyOf(ip_user, i_folder, i_name);
    QString name;
    for (const SearchResultsForm* tab : LiveTabs()) {
        const QTreeWidget* tree = tab->ui->searchResultsTreeWidget;
        tab->m_marks.forEach(key, ip_user, [&](SearchResultListItem* ip_row) {
            // Rows go only with their tab's tree; a row of a tree cleared meanwhile is not followed.
            if (!SearchResultListItem::isLive(ip_row) || ip_row->treeWidget() != tree)
                return;
            if (name.isNull())
                name = QString::fromUtf8(i_name.data(), int(i_name.size()));
            if (ip_row->keys().fileName == name)
                o_rows.push_back(ip_row);
        });
    }
}

void SearchResultsForm::applyFilter(const QString& i_text) {
    FilterParser filter;
    filter.Parse(i_text);
    QTreeWidget* tree = ui->searchResultsTreeWidget;
    const int rows = tree->topLevelItemCount();
    if (m_useOldStyle) {
        for (int i = 0; i < rows; ++i) {
            QTreeWidgetItem* row = tree->topLevelItem(i);
            SetShown(row, FlatRowShown(filter, NodeOf("search_result_node", row).hasItem("search_result")));
        }
        return;
    }
    for (int i = 0; i < rows; ++i) {
        QTreeWidgetItem* userRow = tree->topLevelItem(i);
        bool anyFolder = false;
        for (int f = 0, folders = userRow->childCount(); f < folders; ++f) {
            TreeFolder folder(userRow->child(f));
            anyFolder = ResultFilter::ApplyToFolder(filter, folder) || anyFolder;
        }
        SetShown(userRow, anyFolder);
    }
}

void SearchResultsForm::OnFilterTextChanged(QString i_text) {
    applyFilter(i_text);
    m_filteredBy = i_text;
    showFilterState(i_text);
}

void SearchResultsForm::refilterAfterSavedFiltersChanged() {
    // Every row already answers the edit's text (each text change and each arrival applies it), so
    // the rows are filtered again only when they were filtered by another text.
    const QString text = ui->filterEdit->text();
    if (text != m_filteredBy)
        OnFilterTextChanged(text);
    else
        showFilterState(text);
}

void SearchResultsForm::showFilterState(const QString& i_text) {
    Item wish = widgetItem().hasItem("wish_list_item");
    if (wish.isNotNull()) {
        wish.disconnect("wish_list_item_filter_text");
        wish += d["wish_list_item_filter_text"]->item(Value(i_text));
    }
    Type* saved = d.hasType("saved_filter");
    const bool isSaved = saved && saved->hasItem(Value(ResultFilter::CanonicalText(i_text))).isNotNull();
    ui->saveFilterButton->setText(isSaved ? tr("Remove Filter") : tr("Save Filter"));
    ui->defaultFilterBox->setChecked(!i_text.isEmpty() &&
                                     i_text == GetGlobal("default_search_filter").asString());
}

void SearchResultsForm::OnFilterHelpClicked() {
    ShowFilterHelpDialog(this);
}

void SearchResultsForm::OnSaveFilterClicked() {
    Type* saved = d.hasType("saved_filter");
    if (!saved)
        return;
    const QString key = ResultFilter::CanonicalText(ui->filterEdit->text());
    Item existing = saved->hasItem(Value(key));
    if (existing.isNotNull())
        existing.remove();
    else if (!key.isEmpty())
        saved->newItem(Value(key));
}

void SearchResultsForm::OnSavedFilterAdded(Item i_filter) {
    ui->savedFiltersBox->addItem(i_filter.asString());
    refilterAfterSavedFiltersChanged();
}

void SearchResultsForm::OnSavedFilterRemoved(Item i_filter) {
    // Entry 0 is the heading, whatever a saved filter reads.
    QComboBox* box = ui->savedFiltersBox;
    const QString text = i_filter.asString();
    for (int i = 1; i < box->count(); ++i)
        if (box->itemText(i) == text) {
            box->removeItem(i);
            break;
        }
    refilterAfterSavedFiltersChanged();
}

void SearchResultsForm::OnSavedFiltersBoxIndexChanged(int i_index) {
    if (i_index <= 0)
        return;
    ui->filterEdit->setText(ui->savedFiltersBox->itemText(i_index));
    ui->savedFiltersBox->setCurrentIndex(0);
}

void SearchResultsForm::OnClearFilterClicked() {
    ui->filterEdit->clear();
}

void SearchResultsForm::OnDefaultFilterBoxToggled(bool i_checked) {
    if (!i_checked) {
        ClearGlobal("default_search_filter");
        return;
    }
    const QString text = ui->filterEdit->text();
    if (text.isEmpty())
        ui->defaultFilterBox->setChecked(false);
    else
        SetGlobal("default_search_filter", Value(text));
}

void SearchResultsForm::Sort() {
    SearchResultsTree* tree = ui->searchResultsTreeWidget;
    tree->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    // Flat rows have no children, yet a sort of every level would visit each of them for theirs.
    if (m_sortColumn >= 0 && m_sortColumn < tree->columnCount())
        tree->sortRows(m_sortColumn, m_sortOrder, !m_useOldStyle);
}

void SearchResultsForm::OnSectionClicked(int i_column) {
    m_sortColumn = i_column;
    m_sortOrder = ui->searchResultsTreeWidget->header()->sortIndicatorOrder();
    Sort();
}

QList<Item> SearchResultsForm::resultsToDownload(QTreeWidgetItem* ip_row, bool i_foldersToo,
                                                 bool& o_single) const {
    QList<Item> results;
    o_single = false;
    const Item userNode = NodeOf("search_results_user_node", ip_row);
    const Item folderNode = userNode.isNull() ? NodeOf("search_results_folder_node", ip_row) : Item();
    if (userNode.isNotNull() || folderNode.isNotNull()) {
        if (!i_foldersToo)
            return results;
        const ItemSet folders =
            userNode.isNotNull() ? userNode.items("search_results_folder_node") : ItemSet{folderNode};
        for (const Item& folder : folders)
            for (const Item& node : folder.items("search_result_node")) {
                const Item result = node.hasItem("search_result");
                if (result.isNotNull())
                    results.append(result);
            }
    } else {
        const Item result = NodeOf("search_result_node", ip_row).hasItem("search_result");
        if (result.isNotNull())
            results.append(result);
        o_single = true;
    }
    std::sort(results.begin(), results.end(), &SearchResultsForm::CompareSearchResults);
    return results;
}

void SearchResultsForm::OnResultDoubleClicked(QTreeWidgetItem* ip_result, int) {
    if (!ip_result || !SearchResultListItem::isLive(ip_result) || !m_services.transfers)
        return;
    const bool foldersToo = IsGlobal("download_folders_on_double_click", Value("yes"));
    bool single = false;
    const QList<Item> results = resultsToDownload(ip_result, foldersToo, single);
    if (results.isEmpty())
        return;
    for (const Item& result : results) {
        const QString name = result.hasItem("search_result_file_name").asString();
        if (!single && m_services.transfers->hasExcludedDownloadExtension(name))
            continue;
        QueueResultDownload(*m_services.transfers, result, single);
    }
}

void SearchResultsForm::OnContextMenuRequested(QPoint i_point) {
    auto* tree = qobject_cast<QTreeWidget*>(sender());
    if (!tree)
        return;
    QTreeWidgetItem* row = tree->itemAt(i_point);
    if (!row || !SearchResultListItem::isLive(row))
        return;
    QString user;
    const Item result = NodeOf("search_result_node", row).hasItem("search_result");
    if (result.isNotNull())
        user = result.hasItem("search_results").hasItem("user").asString();
    else if (QTreeWidgetItem* userRow = GetNodeUserNode(row))
        user = userRow->text(kUser);
    // The result entries come first; the per-user entries follow.
    QMenu menu;
    SearchResultMenuOptions resultOptions(&menu, row, nullptr);
    UserMenuOptions userOptions(&menu, user, nullptr);
    menu.exec(tree->viewport()->mapToGlobal(i_point));
}

void SearchResultsForm::OnSearchCorrelations(QString i_searchText) {
    if (i_searchText == m_searchText)
        PopulateCorrelations();
}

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
        auto* row = new QTreeWidgetItem(panel);
        row->setText(0, correlation.hasItem("correlation_text").asString());
    }
    if (panel->topLevelItemCount() == 0)
        return;
    panel->show();
    const QList<int> sizes{width() - 150, 150};
    ui->splitter->setSizes(sizes);
    if (m_services.sizeManager)
        m_services.sizeManager->RegisterSplitter("correlations_splitter", ui->splitter, sizes);
}

void SearchResultsForm::showEvent(QShowEvent* ip_event) {
    QWidget::showEvent(ip_event);
    if (m_services.eventBar)
        m_services.eventBar->RemoveEvents(this);
}

void SearchResultsForm::raiseWishAlert() {
    Item widget = widgetItem();
    const Item wish = widget.hasItem("wish_list_item");
    if (wish.isNull() || widget.isConnected("search_results_widget_alerted") || !m_services.eventBar)
        return;
    QTreeWidget* tree = ui->searchResultsTreeWidget;
    bool anyShown = false;
    for (int n = 0; n < tree->topLevelItemCount() && !anyShown; ++n)
        anyShown = !tree->topLevelItem(n)->isHidden();
    if (!anyShown)
        return;
    m_services.eventBar->AddEvent(wish.asString(), ":/icons/wishlist_icon", this, "", "wishlist", false);
    widget += d["search_results_widget_alerted"]->globalItem();
}

void SearchResultsForm::OnDiscardRepeatedResultsToggled(bool i_toggled) {
    const Item request = d["search_request"]->hasItem(Value(m_ticket));
    Item wish = request.hasItem("wish_list_item");
    if (wish.isNull())
        return;
    Item flag = d["discard_repeated_results"]->globalItem();
    if (!i_toggled) {
        wish.disconnect(flag);
        wish.hasItem("received_results_from_users").remove();
        return;
    }
    if (wish.isConnected(flag))
        return;
    wish += flag;
    wish.hasItem("received_results_from_users").remove();
    Item received = d["received_results_from_users"]->newItem();
    wish += received;
    // Everybody who answered one of the tab's searches: a wish tab gathers every repetition.
    ItemSet requests = widgetItem().items("search_request");
    requests.insert(request);
    for (const Item& asked : requests)
        for (const Item& batch : asked.items("search_results")) {
            const Item user = batch.hasItem("user");
            if (user.isNotNull())
                received += user;
        }
}

void SearchResultsForm::OnDiscardRepeatedResultsEnabled(Item) {
    ui->discardRepeatedResultsBox->setChecked(true);
}

void SearchResultsForm::OnDiscardRepeatedResultsDisabled(Item) {
    ui->discardRepeatedResultsBox->setChecked(false);
}

void SearchResultsForm::OnWishItemRemoved(Item i_wish) {
    if (m_wish.isNull() || i_wish != m_wish)
        return;
    // A later term of the same text is not this tab's.
    // The store deletes a released handler, so this tab forgets it first.
    for (EventHandlerRoot* handler : {mp_discardOn, mp_discardOff}) {
        if (!handler)
            continue;
        handlers.erase(handler);
        handler->removed = true;
    }
    mp_discardOn = mp_discardOff = nullptr;
    m_wish = Item();
}
