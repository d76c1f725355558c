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
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include <algorithm>
#include <utility>
#include <vector>

ShareTreeForm::ShareTreeForm(const QString& i_user, const SharesServices& i_services, QWidget* parent)
    : QWidget(parent), m_user(i_user), m_services(i_services) {}

ShareTreeForm::~ShareTreeForm() {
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

std::string ShareTreeForm::folderPath(const Item& i_folder) {
    return i_folder.hasItem("user_share_folder_name").asStdString();
}

ItemSet ShareTreeForm::subfoldersOf(const Item& i_folder) {
    ItemSet subfolders;
    for (const Item& child : i_folder.items("user_share_folder_child")) {
        const Item folder = child.hasItem("user_share_folder_parent").hasItem("user_share_folder");
        if (folder.isNotNull())
            subfolders.insert(folder);
    }
    return subfolders;
}

void ShareTreeForm::visitFolderTree(const Item& i_folder,
                                    const std::function<void(const Item& i_visited, bool i_below)>& i_visit) {
    std::vector<std::pair<Item, bool>> pending{{i_folder, false}};
    while (!pending.empty()) {
        const Item folder = pending.back().first;
        const bool below = pending.back().second;
        pending.pop_back();
        i_visit(folder, below);
        const ItemSet subfolders = subfoldersOf(folder);
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            pending.emplace_back(*it, true);
    }
}

void ShareTreeForm::buildFolderRows(const Item& i_share, bool i_byteOrder) {
    m_share = i_share;
    m_maxDepth = 0;
    QTreeWidget* tree = m_widgets.folderTree;
    tree->setUpdatesEnabled(false);

    const ItemSet folderSet = i_share.items("user_share_folder");
    QList<Item> folders;
    if (i_byteOrder) {
        std::vector<std::pair<std::string, Item>> byPath;
        byPath.reserve(folderSet.size());
        for (const Item& folder : folderSet)
            byPath.emplace_back(folderPath(folder), folder);
        std::stable_sort(byPath.begin(), byPath.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : byPath)
            folders.append(entry.second);
    } else {
        folders = folderSet.sortAlphabeticBy("user_share_folder_name", true, false);
    }

    Type* names = d["user_share_folder_name"];
    QHash<const QTreeWidgetItem*, int> depthOf;
    QList<QTreeWidgetItem*> topLevel;
    for (const Item& folder : folders) {
        const std::string path = folderPath(folder);
        const std::string parentPath = GetParentFolder(path);
        QTreeWidgetItem* parentRow = nullptr;
        if (parentPath != path) {
            const Item parentName = names->hasItem(Value(parentPath));
            for (const Item& candidate : parentName.items("user_share_folder")) {
                if (candidate.isConnected(i_share)) {
                    parentRow = rowOfFolder(candidate);
                    break;
                }
            }
        }
        QTreeWidgetItem* row = newFolderRow();
        if (parentRow) {
            parentRow->addChild(row);
            const int depth = depthOf.value(parentRow) + 1;
            depthOf.insert(row, depth);
            m_maxDepth = std::max(m_maxDepth, depth);
        } else {
            topLevel.append(row);
        }
        row->setText(0, QString::fromStdString(GetFileName(path)));
        m_rows.addFolderRow(row, folder);
        if (m_lockPrivateFolders && folder.isConnected("is_private"))
            row->setIcon(0, QIcon(":/icons/lock_icon"));
    }
    tree->addTopLevelItems(topLevel);
    if (IsGlobal("expand_new_shares", Value("yes")))
        tree->expandAll();
    tree->setUpdatesEnabled(true);
}

void ShareTreeForm::showTreeView() {
    m_expandLevel = 0;
    m_widgets.folderTree->show();
    m_widgets.fileList->show();
    m_widgets.filterEdit->show();
    m_widgets.filterHelpButton->show();
}

void ShareTreeForm::clearFileList() {
    m_rows.forgetFileRows();
    if (m_widgets.fileList)
        m_widgets.fileList->clear();
}

void ShareTreeForm::clearFolderRows() {
    m_rows.forgetFolderRows();
    if (m_widgets.folderTree)
        DeleteRowsFlat(m_widgets.folderTree->invisibleRootItem()->takeChildren());
}

bool ShareTreeForm::isHiddenOnPath(const QTreeWidgetItem* ip_row) {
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
    const Item folder = folderOfRow(ip_current);
    if (folder.isNull())
        return;
    FilterParser filter;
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
    list->setSortingEnabled(true);
}

void ShareTreeForm::OnFilterTextChanged(QString i_text) {
    FilterParser filter;
    filter.Parse(i_text);
    QTreeWidget* tree = m_widgets.folderTree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        FilterFolderNode(tree->topLevelItem(i), filter);
    QTreeWidgetItem* current = tree->currentItem();
    if (current && isHiddenOnPath(current))
        clearFileList();
    else
        fillFileList(current);
}

bool ShareTreeForm::FilterFolderNode(QTreeWidgetItem* ip_row, FilterParser& io_filter) {
    return ShareTreeFilter(io_filter, m_rows).apply(ip_row);
}

void ShareTreeForm::ExpandLevel() {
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
    if (ip_widget != this)
        return;
    if (i_action == "expand_level")
        ExpandLevel();
    else if (i_action == "collapse_all")
        CollapseAll();
    else if (i_action == "expand_all")
        ExpandAll();
}
