/*
 * Fills and drives the two panes of a share tab: a tree of folders and a list of the current
 * folder's files. setUpCommon has to come first, since it stores the widgets the other methods
 * use. Folder rows are built in one go or in timer slices; both ways sort the folders, make the
 * rows outside the tree and attach them together at the end. Selecting a folder or editing the
 * filter refills the file list. m_build exists only while a build is under way, and m_rows links
 * rows to store items, so it lets go of rows before they are deleted.
 */
#include "views/shares/ShareTreeForm.h"

#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "views/search/FilterHelpDialog.h"
#include "views/search/FilterParser.h"
#include "views/shares/ShareTreeFilter.h"
#include "views/shares/TreeRowDeletion.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/SizeManager.h"
#include "widgets/TreeWidgetItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTreeWidget>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

ShareTreeForm::ShareTreeForm(const QString& i_user, const SharesServices& i_services, QWidget* parent)
    : QWidget(parent), m_user(i_user), m_services(i_services) {
    // With no interval and a single shot, a timeout runs one slice and returns to the event loop.
    // OnBuildSlice starts the timer again while work is left, which lets input and painting in
    // between slices.
    m_buildTimer.setInterval(0);
    m_buildTimer.setSingleShot(true);
    connect(&m_buildTimer, &QTimer::timeout, this, &ShareTreeForm::OnBuildSlice);
}

ShareTreeForm::~ShareTreeForm() {
    // Node items and the tab item are valued with the addresses of the rows and of this tab, so
    // they leave the store before those addresses become invalid. Clearing the folder rows also
    // ends a build under way.
    clearFileList();
    clearFolderRows();
    removeTabItem();
}

void ShareTreeForm::setUpCommon(const Widgets& i_widgets, const char* i_tabType, const QString& i_set,
                                const QString& i_splitterName, const QString& i_fileListName) {
    m_widgets = i_widgets;
    m_tabType = i_tabType;
    m_actionSet = i_set;
    QTreeWidget* folders = m_widgets.folderTree;
    QTreeWidget* files = m_widgets.fileList;
    folders->hide();
    files->hide();
    m_widgets.filterEdit->hide();
    m_widgets.filterHelpButton->hide();

    files->setSortingEnabled(true);
    files->sortByColumn(0, Qt::AscendingOrder);

    folders->setHeaderLabel(tr("Folder"));
    if (m_services.actionBar) {
        m_services.actionBar->registerWidget(this, i_set);
        // From the start: Re-Browse and the export answer before any share has come.
        m_toolbarConnected = true;
        connect(m_services.actionBar, &ActionSetToolBar::actionTriggered, this,
                &ShareTreeForm::OnActionBarTriggered);
    }

    files->setColumnCount(3);
    files->setHeaderLabels({tr("File"), tr("Size"), tr("Attributes")});
    files->header()->resizeSection(0, 200);
    files->header()->resizeSection(1, 70);
    files->header()->setStretchLastSection(true);

    // The tab is recorded in the store under its own address and joined to its user. tabItem()
    // finds it again by the same address.
    Item tab = d[i_tabType]->newItem(Value(this));
    tab += d["user"]->item(Value(m_user));

    folders->setContextMenuPolicy(Qt::CustomContextMenu);
    files->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(folders, &QWidget::customContextMenuRequested, this,
            &ShareTreeForm::OnFolderContextMenuRequested);
    connect(files, &QWidget::customContextMenuRequested, this, &ShareTreeForm::OnFileContextMenuRequested);
    connect(folders, &QTreeWidget::currentItemChanged, this, &ShareTreeForm::OnCurrentItemChanged);
    connect(m_widgets.filterEdit, &QLineEdit::textChanged, this, &ShareTreeForm::OnFilterTextChanged);
    connect(m_widgets.filterHelpButton, &QPushButton::clicked, this, &ShareTreeForm::OnFilterHelpClicked);

    // The cells hold text, and compared as text a size of 1000 would come before 200.
    m_sortingModel.SetColumnSortingNumeric(1);
    m_sortingModel.SetColumnSortingNumeric(2);

    const QList<int> sizes{400, width() - 400};
    m_widgets.splitter->setSizes(sizes);
    // The tab gets its real width only once shown: what it gains goes to the file list, so the
    // folder tree keeps its 400 pixels.
    m_widgets.splitter->setStretchFactor(0, 0);
    m_widgets.splitter->setStretchFactor(1, 1);
    if (m_services.sizeManager) {
        m_services.sizeManager->RegisterSplitter(i_splitterName, m_widgets.splitter, sizes);
        m_services.sizeManager->RegisterTreeWidget(i_fileListName, files);
    }
}

Item ShareTreeForm::tabItem() const {
    Type* tabs = d.hasType(m_tabType);
    return tabs ? tabs->hasItem(Value(this)) : Item();
}

void ShareTreeForm::removeTabItem() {
    tabItem().remove();
}

// The path is handled as bytes, because a name in a share need not be UTF-8 and a trip through
// QString could change it.
std::string ShareTreeForm::folderPath(const Item& i_folder) {
    return i_folder.hasItem("user_share_folder_name").asStdString();
}

ItemSet ShareTreeForm::subfoldersOf(const Item& i_folder) {
    ItemSet subfolders;
    // Folders are not joined to each other directly but through linking items. A link that leads
    // to no folder is skipped.
    for (const Item& child : i_folder.items("user_share_folder_child")) {
        const Item folder = child.hasItem("user_share_folder_parent").hasItem("user_share_folder");
        if (folder.isNotNull())
            subfolders.insert(folder);
    }
    return subfolders;
}

void ShareTreeForm::visitFolderTree(const Item& i_folder,
                                    const std::function<void(const Item& i_visited, bool i_below)>& i_visit) {
    // Visits a folder before its subfolders, with i_below false just for the starting folder. The
    // pair is copied out before the pop, which destroys the entry.
    std::vector<std::pair<Item, bool>> pending{{i_folder, false}};
    while (!pending.empty()) {
        const Item folder = pending.back().first;
        const bool below = pending.back().second;
        pending.pop_back();
        i_visit(folder, below);
        const ItemSet subfolders = subfoldersOf(folder);
        // Pushed in reverse so that they are popped in set order: for subfolders A and B, B goes
        // in first, and A with everything below it is visited before B.
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            pending.emplace_back(*it, true);
    }
}

// A build under way: the folders in building order, the rows made so far (not yet in the tree)
// and where the next slice starts.
struct ShareTreeForm::FolderRowBuild {
    Item share;
    // Emptied once its folders have been copied to unsorted or to folders.
    ItemSet folderSet;
    // Name order: each folder's name in lower case beside its place in the set, read a slice at
    // a time; folders without a name are left out.
    std::vector<Item> unsorted;
    std::vector<std::pair<QString, int>> keys;
    // The place in unsorted where the next slice goes on reading names.
    std::size_t nextKey = 0;
    QList<Item> folders;
    bool sorted = false;
    // Siblings are placed as the rows sort: public before private, then by name.
    bool placeSiblings = false;
    // The place in folders of the next row to make.
    int next = 0;
    int maxDepth = 0;
    // Holds rows that have a parent; a top-level row is absent and reads as depth 0.
    QHash<const QTreeWidgetItem*, int> depthOf;
    // Filled only when siblings are placed or locks are shown, the two uses of privacy here.
    QSet<const QTreeWidgetItem*> privateRows;
    // Until finishFolderRows hands them to the tree, these rows and their descendants belong to
    // the build, and cancelFolderRows has to delete them.
    QList<QTreeWidgetItem*> topLevel;
    QIcon lock;
};

namespace {

// Serves both as the largest share built without the timer and as the most rows handled in one
// slice.
int g_buildSliceRows = 2000;

} // namespace

void ShareTreeForm::setBuildSliceRows(int i_rows) {
    // A slice of zero rows would make no progress and the timer would restart forever, hence the
    // lower bound of 1.
    g_buildSliceRows = std::max(1, i_rows);
}

// Builds everything before returning, with no time limit. Siblings are not placed afterwards, so
// they keep the building order: by path bytes or by lower-case name.
void ShareTreeForm::buildFolderRows(const Item& i_share, bool i_byteOrder) {
    // Drops a half-made build with its rows. Rows already handed to the tree are not taken out by
    // this; clearFolderRows does that.
    cancelFolderRows();
    m_share = i_share;
    m_maxDepth = 0;
    m_build.reset(new FolderRowBuild);
    m_build->share = i_share;
    m_build->folderSet = i_share.items("user_share_folder");
    sortBuildFolders(i_byteOrder);
    makeFolderRows(m_build->folders.size(), false);
    finishFolderRows();
}

void ShareTreeForm::startFolderRows(const Item& i_share) {
    cancelFolderRows();
    m_share = i_share;
    m_maxDepth = 0;
    m_build.reset(new FolderRowBuild);
    m_build->share = i_share;
    m_build->placeSiblings = true;
    m_build->folderSet = i_share.items("user_share_folder");
    // At the default of 2000, a share of 2000 folders is complete, folderRowsBuilt() included,
    // when this returns, while one of 2001 is left to the timer and is still empty then.
    if (m_build->folderSet.size() <= static_cast<std::size_t>(g_buildSliceRows)) {
        sortBuildFolders(false);
        makeFolderRows(m_build->folders.size(), false);
        finishFolderRows();
        return;
    }
    m_buildTimer.start();
}

void ShareTreeForm::OnBuildSlice() {
    if (!m_build)
        return;
    // The first slices read names and the last of them also sorts. Row making begins with the
    // following timeout, so a long sort does not share its turn with it.
    if (!m_build->sorted) {
        if (makeSortKeys(g_buildSliceRows, true))
            sortBuildFolders(false);
        m_buildTimer.start();
        return;
    }
    if (!makeFolderRows(g_buildSliceRows, true)) {
        m_buildTimer.start();
        return;
    }
    finishFolderRows();
}

// Returns true once all names are read and false when the row or time limit stops it; the next
// call goes on from nextKey.
bool ShareTreeForm::makeSortKeys(int i_rows, bool i_timed) {
    FolderRowBuild& build = *m_build;
    // The first call moves the folders into a vector, which can be resumed by index in a later
    // slice, and releases the set.
    if (build.unsorted.empty() && build.nextKey == 0) {
        build.unsorted.assign(build.folderSet.begin(), build.folderSet.end());
        build.folderSet = ItemSet();
        build.keys.reserve(build.unsorted.size());
    }
    QElapsedTimer clock;
    clock.start();
    Type* names = d["user_share_folder_name"];
    for (int made = 0; build.nextKey < build.unsorted.size(); ++made) {
        if (made >= i_rows || (i_timed && clock.elapsed() >= kBuildSliceMs))
            return false;
        // Advanced before the name is looked up, so a folder without a name is passed over once
        // and not met again.
        const int index = static_cast<int>(build.nextKey++);
        const auto joined = build.unsorted[index].body()->connections.find(names);
        if (joined == build.unsorted[index].body()->connections.end() || joined->second.empty())
            continue;
        build.keys.emplace_back(joined->second.item().asString().toLower(), index);
    }
    return true;
}

void ShareTreeForm::sortBuildFolders(bool i_byteOrder) {
    FolderRowBuild& build = *m_build;
    build.sorted = true;
    if (i_byteOrder) {
        std::vector<std::pair<std::string, Item>> byPath;
        byPath.reserve(build.folderSet.size());
        for (const Item& folder : build.folderSet)
            byPath.emplace_back(folderPath(folder), folder);
        // A path sorts after any shorter path it begins with. A parent therefore comes before its
        // subfolders, and its row exists when theirs are made. The lower-case order below relies
        // on the same property.
        std::stable_sort(byPath.begin(), byPath.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : byPath)
            build.folders.append(entry.second);
    } else {
        // Reads the names the slices have not reached: all of them in a build done in one go, none
        // after a sliced one.
        makeSortKeys(std::numeric_limits<int>::max(), false);
        // Stable, so folders of one name keep the set's order.
        std::stable_sort(build.keys.begin(), build.keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        build.folders.reserve(static_cast<int>(build.keys.size()));
        for (const auto& key : build.keys)
            build.folders.append(build.unsorted[key.second]);
        build.keys.clear();
        build.keys.shrink_to_fit();
        build.unsorted.clear();
        build.unsorted.shrink_to_fit();
    }
    build.folderSet = ItemSet();
    if (m_lockPrivateFolders)
        build.lock = QIcon(":/icons/lock_icon");
}

// Returns true once every folder has its row. A false return leaves build.next at the first folder
// still to do, and the rows made so far stay valid for the next call.
bool ShareTreeForm::makeFolderRows(int i_rows, bool i_timed) {
    FolderRowBuild& build = *m_build;
    QElapsedTimer clock;
    clock.start();
    Type* names = d["user_share_folder_name"];
    for (int made = 0; build.next < build.folders.size(); ++made) {
        if (made >= i_rows || (i_timed && clock.elapsed() >= kBuildSliceMs))
            return false;
        const Item folder = build.folders.at(build.next++);
        const std::string path = folderPath(folder);
        const std::string parentPath = GetParentFolder(path);
        QTreeWidgetItem* parentRow = nullptr;
        // A path that is its own parent has nothing above it, so its row goes to the top level.
        if (parentPath != path) {
            const Item parentName = names->hasItem(Value(parentPath));
            // A name item can be joined to folders of several shares, so a folder counts as the
            // parent only if it is connected to the share being built.
            for (const Item& candidate : parentName.items("user_share_folder")) {
                if (candidate.isConnected(build.share)) {
                    parentRow = rowOfFolder(candidate);
                    break;
                }
            }
        }
        // Made outside the tree: joining a detached parent costs the view nothing.
        QTreeWidgetItem* row = newFolderRow();
        // A parent that is missing from the share, or has no row, also leads to the top level, so
        // the folder still shows.
        if (parentRow) {
            parentRow->addChild(row);
            // A row below a top-level one gets depth 1 and its child depth 2; three levels of
            // folders thus give a maxDepth of 2, which is what ExpandLevel counts against.
            const int depth = build.depthOf.value(parentRow) + 1;
            build.depthOf.insert(row, depth);
            build.maxDepth = std::max(build.maxDepth, depth);
        } else {
            build.topLevel.append(row);
        }
        row->setText(0, QString::fromStdString(GetFileName(path)));
        // Registered right away, because folders later in the order find their parent's row
        // through rowOfFolder.
        m_rows.addFolderRow(row, folder);
        if ((build.placeSiblings || m_lockPrivateFolders) && folder.isConnected("is_private")) {
            build.privateRows.insert(row);
            if (m_lockPrivateFolders)
                row->setIcon(0, build.lock);
        }
    }
    return true;
}

void ShareTreeForm::finishFolderRows() {
    // Moved out first, so m_build is already null when folderRowsBuilt() runs. A cancel from there
    // finds no build and leaves the rows, which now belong to the tree.
    std::unique_ptr<FolderRowBuild> build = std::move(m_build);
    m_buildTimer.stop();
    m_maxDepth = build->maxDepth;
    if (build->placeSiblings) {
        // The order a sort of the tree would give (a stable one), with the keys read once.
        const QSet<const QTreeWidgetItem*>& privateRows = build->privateRows;
        auto place = [&privateRows](QList<QTreeWidgetItem*>& io_rows) {
            std::stable_sort(io_rows.begin(), io_rows.end(),
                             [&privateRows](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                                 const bool aPrivate = privateRows.contains(a);
                                 const bool bPrivate = privateRows.contains(b);
                                 if (aPrivate != bPrivate)
                                     return !aPrivate;
                                 // Case counts here, unlike in the building order: "Zoo" comes
                                 // before "apple". Rows with equal text keep the order they were
                                 // built in.
                                 return a->text(0) < b->text(0);
                             });
        };
        place(build->topLevel);
        std::vector<QTreeWidgetItem*> pending(build->topLevel.begin(), build->topLevel.end());
        // The order of this walk does not matter, as each step rearranges one row's own children.
        // It runs before the rows join the tree, so moving them costs the view nothing.
        while (!pending.empty()) {
            QTreeWidgetItem* row = pending.back();
            pending.pop_back();
            if (row->childCount() > 1) {
                QList<QTreeWidgetItem*> children = row->takeChildren();
                place(children);
                row->addChildren(children);
            }
            for (int i = 0; i < row->childCount(); ++i)
                pending.push_back(row->child(i));
        }
    }
    QTreeWidget* tree = m_widgets.folderTree;
    // Painting is held back while the rows are added and perhaps expanded, so the view repaints
    // once for the whole share.
    tree->setUpdatesEnabled(false);
    tree->addTopLevelItems(build->topLevel);
    if (IsGlobal("expand_new_shares", Value("yes")))
        tree->expandAll();
    tree->setUpdatesEnabled(true);
    folderRowsBuilt();
}

void ShareTreeForm::cancelFolderRows() {
    if (!m_build)
        return;
    m_buildTimer.stop();
    const std::unique_ptr<FolderRowBuild> build = std::move(m_build);
    // The registry forgets the rows while their addresses are still theirs; a row allocated later
    // could get the same address and be taken for an old one.
    m_rows.forgetFolderRows();
    // Every row made so far is a top-level row or hangs below one, so this list reaches them all.
    DeleteRowsFlat(build->topLevel);
}

void ShareTreeForm::showTreeView() {
    m_expandLevel = 0;
    m_widgets.folderTree->show();
    m_widgets.fileList->show();
    m_widgets.filterEdit->show();
    m_widgets.filterHelpButton->show();
}

void ShareTreeForm::clearFileList() {
    // Comes before clear(), which deletes the rows whose addresses the node items hold.
    m_rows.forgetFileRows();
    if (m_widgets.fileList)
        m_widgets.fileList->clear();
}

void ShareTreeForm::clearFolderRows() {
    cancelFolderRows();
    m_rows.forgetFolderRows();
    // The rows are taken out of the tree in one step and deleted when the view no longer shows
    // them.
    if (m_widgets.folderTree)
        DeleteRowsFlat(m_widgets.folderTree->invisibleRootItem()->takeChildren());
}

bool ShareTreeForm::isHiddenOnPath(const QTreeWidgetItem* ip_row) {
    // Hiding a parent does not set the flag of the rows below it, so a row out of sight can still
    // report itself as not hidden. The whole path has to be asked.
    for (const QTreeWidgetItem* row = ip_row; row; row = row->parent()) {
        if (row->isHidden())
            return true;
    }
    return false;
}

void ShareTreeForm::OnCurrentItemChanged(QTreeWidgetItem* ip_current, QTreeWidgetItem*) {
    fillFileList(ip_current);
}

void ShareTreeForm::fillFileList(QTreeWidgetItem* ip_current) {
    clearFileList();
    // Null for no current row and for a row the registry does not know; the list then stays empty.
    const Item folder = folderOfRow(ip_current);
    if (folder.isNull())
        return;
    FilterParser filter;
    // Parsed afresh on each call because remainingAt reduces it. If the filter has two words and a
    // folder name on the path supplies one, the files need to match just the other.
    filter.Parse(m_widgets.filterEdit->text());
    if (!ShareTreeFilter::remainingAt(ip_current, filter))
        return;
    QTreeWidget* list = m_widgets.fileList;
    Type* files = d["user_share_file"];
    Type* sizes = d["file_size"];
    // The folder's own set, read in place: the rows join node items to the files, not to it.
    const auto joined = folder.body()->connections.find(files);
    if (joined == folder.body()->connections.end())
        return;
    // Updates stay on: turning them back on would repaint the whole page on every click.
    list->setSortingEnabled(false);
    for (const Item& file : joined->second) {
        const QString name = ShareTreeFilter::fileName(file);
        if (filter.IsMatching(name, nullptr, file) != FilterParser::Passes)
            continue;
        auto* row = new TreeWidgetItem(list);
        row->setText(0, name);
        row->setText(1, CommafyNumber(file.body()->hasItem(sizes).asInt64()));
        row->setText(2, SharedFoldersManager::getFileItemDisplayString(file));
        row->SetSortingModel(&m_sortingModel);
        m_rows.addFileRow(row, file);
    }
    // Sorts the finished list once. With sorting on during the loop, setting a cell could move the
    // row each time.
    list->setSortingEnabled(true);
}

void ShareTreeForm::OnFilterTextChanged(QString i_text) {
    FilterParser filter;
    filter.Parse(i_text);
    QTreeWidget* tree = m_widgets.folderTree;
    // Each top-level row starts from the full filter, since what a name uses up is kept in the
    // walk's own frames.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        FilterFolderNode(tree->topLevelItem(i), filter);
    QTreeWidgetItem* current = tree->currentItem();
    // Refilling would not be enough for a hidden row: its path may still match while the folder is
    // hidden for having too few passing files. Without a current row the refill just empties the
    // list.
    if (current && isHiddenOnPath(current))
        clearFileList();
    else
        fillFileList(current);
}

bool ShareTreeForm::FilterFolderNode(QTreeWidgetItem* ip_row, FilterParser& io_filter) {
    return ShareTreeFilter(io_filter, m_rows).apply(ip_row);
}

void ShareTreeForm::ExpandLevel() {
    // m_expandLevel is the depth opened next. With m_maxDepth at 2, the first call opens depth 0
    // and the second depth 1, labelled 1 and 2; a third does nothing, as rows at depth 2 have no
    // children.
    if (m_expandLevel == m_maxDepth)
        return;
    m_widgets.folderTree->expandToDepth(m_expandLevel);
    ++m_expandLevel;
    if (m_services.actionBar)
        m_services.actionBar->setWidgetActionText(
            this, "expand_level",
            QCoreApplication::translate("SharesForm", "Expand Level [%1]").arg(m_expandLevel));
}

void ShareTreeForm::CollapseAll() {
    m_widgets.folderTree->collapseAll();
    // Counting starts over, so the next ExpandLevel opens the top level, and the label loses its
    // number to match.
    m_expandLevel = 0;
    if (m_services.actionBar)
        m_services.actionBar->setWidgetActionText(this, "expand_level",
                                                  QCoreApplication::translate("SharesForm", "Expand Level"));
}

void ShareTreeForm::ExpandAll() {
    m_widgets.folderTree->expandAll();
    m_expandLevel = 0;
    if (m_services.actionBar)
        m_services.actionBar->setWidgetActionText(this, "expand_level",
                                                  QCoreApplication::translate("SharesForm", "Expand Level"));
}

void ShareTreeForm::OnFilterHelpClicked() {
    ShowFilterHelpDialog(this);
}

void ShareTreeForm::OnFolderContextMenuRequested(QPoint i_point) {
    QTreeWidget* tree = m_widgets.folderTree;
    // Empty space below the folders opens no menu, whereas the file list opens its menu wherever
    // it is clicked.
    if (!tree->itemAt(i_point))
        return;
    QMenu menu;
    addFolderEntries(&menu);
    menu.exec(tree->viewport()->mapToGlobal(i_point));
}

void ShareTreeForm::OnFileContextMenuRequested(QPoint i_point) {
    QMenu menu;
    addFileEntries(&menu);
    menu.exec(m_widgets.fileList->viewport()->mapToGlobal(i_point));
}

void ShareTreeForm::OnActionBarTriggered(QWidget* ip_widget, QString i_action) {
    // The signal names the widget it is meant for, and actions for another one are ignored here.
    // An action not listed below has no effect in this class; a subclass can handle it in its
    // override.
    if (ip_widget != this)
        return;
    if (i_action == "expand_level")
        ExpandLevel();
    else if (i_action == "collapse_all")
        CollapseAll();
    else if (i_action == "expand_all")
        ExpandAll();
}
