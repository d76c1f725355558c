#include "views/shares/ShareTreeForm.h"

#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "views/search/FilterHelpDialog.h"
#include "views/search/FilterParser.h"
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
#include <vector>

namespace {

const char kFolderNode[] = "user_share_folder_node";
const char kFileNode[] = "user_share_file_node";

Item NodeItem(const char* i_type, const QTreeWidgetItem* ip_row) {
    Type* nodes = d.hasType(i_type);
    return nodes ? nodes->hasItem(Value(ip_row)) : Item();
}

// Deletes detached rows without recursion: children before their parents, each the first child
// left, so no destructor walks a subtree and no sibling list is searched.
void DeleteRowsFlat(const QList<QTreeWidgetItem*>& i_rows) {
    for (QTreeWidgetItem* top : i_rows) {
        std::vector<QTreeWidgetItem*> stack{top};
        while (!stack.empty()) {
            QTreeWidgetItem* row = stack.back();
            if (row->childCount() > 0) {
                stack.push_back(row->child(0));
                continue;
            }
            stack.pop_back();
            delete row;
        }
    }
}

// Files of a folder that the filter lets through, up to i_enough.
int CountMatchingFiles(const Item& i_folder, const FilterParser& i_filter, int i_enough) {
    int count = 0;
    for (const Item& file : i_folder.items("user_share_file")) {
        if (i_filter.IsMatching(file.hasItem("user_share_file_name").asString(), nullptr, file) == 0 &&
            ++count >= i_enough)
            break;
    }
    return count;
}

} // namespace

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
    if (m_services.actionBar)
        m_services.actionBar->registerWidget(this, i_set);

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

QTreeWidgetItem* ShareTreeForm::registeredFolderRow(const Item& i_node) const {
    if (i_node.isNull())
        return nullptr;
    const auto* row = i_node.asPtr<const QTreeWidgetItem>();
    return m_folderRows.contains(row) ? const_cast<QTreeWidgetItem*>(row) : nullptr;
}

QTreeWidgetItem* ShareTreeForm::rowOfFolder(const Item& i_folder) const {
    return registeredFolderRow(i_folder.hasItem(kFolderNode));
}

QTreeWidgetItem* ShareTreeForm::rowOfFile(const Item& i_file) const {
    const Item node = i_file.hasItem(kFileNode);
    if (node.isNull())
        return nullptr;
    const auto* row = node.asPtr<const QTreeWidgetItem>();
    return m_fileRows.contains(row) ? const_cast<QTreeWidgetItem*>(row) : nullptr;
}

Item ShareTreeForm::folderOfRow(const QTreeWidgetItem* ip_row) const {
    if (!ip_row || !m_folderRows.contains(ip_row))
        return Item();
    return NodeItem(kFolderNode, ip_row).hasItem("user_share_folder");
}

Item ShareTreeForm::fileOfRow(const QTreeWidgetItem* ip_row) const {
    if (!ip_row || !m_fileRows.contains(ip_row))
        return Item();
    return NodeItem(kFileNode, ip_row).hasItem("user_share_file");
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
    Type* nodes = d[kFolderNode];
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
        m_folderRows.insert(row);
        Item node = nodes->newItem(Value(row));
        node += folder;
        if (m_lockPrivateFolders && folder.isConnected("is_private"))
            row->setIcon(0, QIcon(":/icons/lock_icon"));
    }
    tree->addTopLevelItems(topLevel);
    if (IsGlobal("expand_new_shares", Value("yes")))
        tree->expandAll();
    tree->setUpdatesEnabled(true);
}

void ShareTreeForm::showTreeView() {
    if (m_services.actionBar && !m_toolbarConnected) {
        m_toolbarConnected = true;
        connect(m_services.actionBar, &ActionSetToolBar::actionTriggered, this,
                &ShareTreeForm::OnActionBarTriggered);
    }
    m_expandLevel = 0;
    m_widgets.folderTree->show();
    m_widgets.fileList->show();
    m_widgets.filterEdit->show();
    m_widgets.filterHelpButton->show();
}

void ShareTreeForm::clearFileList() {
    Type* nodes = d.hasType(kFileNode);
    if (nodes) {
        for (const QTreeWidgetItem* row : qAsConst(m_fileRows))
            nodes->hasItem(Value(row)).remove();
    }
    m_fileRows.clear();
    if (m_widgets.fileList)
        m_widgets.fileList->clear();
}

void ShareTreeForm::clearFolderRows() {
    Type* nodes = d.hasType(kFolderNode);
    if (nodes) {
        for (const QTreeWidgetItem* row : qAsConst(m_folderRows))
            nodes->hasItem(Value(row)).remove();
    }
    m_folderRows.clear();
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
    for (const QTreeWidgetItem* row = ip_current; row; row = row->parent()) {
        FilterParser remaining;
        if (filter.IsMatching(row->text(0), &remaining, Item()) == FilterParser::Rejected)
            return;
        filter = remaining;
    }
    QTreeWidget* list = m_widgets.fileList;
    Type* nodes = d[kFileNode];
    list->setSortingEnabled(false);
    list->setUpdatesEnabled(false);
    for (const Item& file : folder.items("user_share_file")) {
        const QString name = file.hasItem("user_share_file_name").asString();
        if (filter.IsMatching(name, nullptr, file) != 0)
            continue;
        auto* row = new TreeWidgetItem(list);
        row->setText(0, name);
        row->setText(1, CommafyNumber(file.hasItem("file_size").asInt64()));
        row->setText(2, SharedFoldersManager::getFileItemDisplayString(file));
        row->SetSortingModel(&m_sortingModel);
        m_fileRows.insert(row);
        Item node = nodes->newItem(Value(static_cast<const QTreeWidgetItem*>(row)));
        node += file;
    }
    list->setSortingEnabled(true);
    list->setUpdatesEnabled(true);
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
    struct Frame {
        QTreeWidgetItem* row;
        FilterParser remaining;
        bool visible;
        int next;
    };
    std::vector<Frame> stack;
    // Steps 1 to 4 for one row; false when the row's own name rejects it (its subtree is skipped).
    auto enter = [this, &stack](QTreeWidgetItem* ip_entered, FilterParser i_filter) {
        FilterParser remaining;
        const int result = i_filter.IsMatching(ip_entered->text(0), &remaining, Item());
        if (result == FilterParser::Rejected) {
            if (!ip_entered->isHidden())
                ip_entered->setHidden(true);
            return false;
        }
        const int minimum = remaining.MinFilesInFolder();
        bool visible = true;
        if (remaining.HasAttributes() || result != 0 || minimum != 0) {
            const int enough = std::max(1, minimum);
            visible = CountMatchingFiles(folderOfRow(ip_entered), remaining, enough) >= enough;
        }
        stack.push_back(Frame{ip_entered, remaining, visible, 0});
        return true;
    };
    if (!ip_row || !enter(ip_row, io_filter))
        return false;
    bool visible = false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.row->childCount()) {
            QTreeWidgetItem* child = top.row->child(top.next++);
            const FilterParser remaining = top.remaining;
            enter(child, remaining);
            continue;
        }
        QTreeWidgetItem* row = top.row;
        const bool rowVisible = top.visible;
        stack.pop_back();
        // Only real changes reach the view.
        if (row->isHidden() == rowVisible)
            row->setHidden(!rowVisible);
        if (!stack.empty())
            stack.back().visible = stack.back().visible || rowVisible;
        else
            visible = rowVisible;
    }
    return visible;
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
