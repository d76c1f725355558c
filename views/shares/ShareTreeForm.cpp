#include "views/shares/ShareTreeForm.h"

#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/NodeItem.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "views/search/FilterHelpDialog.h"
#include "views/search/FilterParser.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/SizeManager.h"
#include "widgets/TreeWidgetItem.h"

#include <QBitArray>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

namespace {

const char kFolderNode[] = "user_share_folder_node";
const char kFileNode[] = "user_share_file_node";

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

// Lower case of an ASCII unit.
template <class Unit> char AsciiLower(Unit i_unit) {
    const auto c = static_cast<char>(i_unit);
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive search of a lower-cased ASCII word in ASCII text: for such texts the answer of
// QString's case-insensitive contains, found without folding every unit the long way.
template <class Unit> bool ContainsAscii(const Unit* ip_text, std::size_t i_size, const QByteArray& i_word) {
    const auto length = static_cast<std::size_t>(i_word.size());
    const char* word = i_word.constData();
    for (std::size_t at = 0; at + length <= i_size; ++at) {
        std::size_t k = 0;
        while (k < length && AsciiLower(ip_text[at + k]) == word[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

// No NUL and no byte above 127: the store's text of such a value is the bytes themselves.
bool IsPlainAscii(std::string_view i_bytes) {
    for (const char c : i_bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0 || byte > 0x7F)
            return false;
    }
    return true;
}

bool IsAscii(const QString& i_text) {
    for (const QChar c : i_text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// A bit for a lower-cased ASCII byte: letters and digits have their own, other bytes share.
std::uint64_t CharBit(char i_byte) {
    const auto byte = static_cast<unsigned char>(i_byte);
    if (byte >= 'a' && byte <= 'z')
        return std::uint64_t(1) << (byte - 'a');
    if (byte >= '0' && byte <= '9')
        return std::uint64_t(1) << (26 + byte - '0');
    return std::uint64_t(1) << (36 + byte % 28);
}

std::uint64_t CharBits(const char* ip_bytes, std::size_t i_size) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < i_size; ++i)
        bits |= CharBit(ip_bytes[i]);
    return bits;
}

// The words of one filter, folded once per keystroke, for a walk that tracks which include words
// are still missing as a bit per word. Folder names and file names (read in place from the store)
// are matched as the filter's own IsMatching matches them; a text or word outside ASCII takes
// QString's way.
class FilterWords {
public:
    explicit FilterWords(const FilterParser& i_filter)
        : m_include(i_filter.includeWords), m_exclude(i_filter.excludeWords) {
        m_ascii = fold(m_include, m_foldedInclude) && fold(m_exclude, m_foldedExclude);
        for (const QByteArray& word : m_foldedInclude)
            m_includeBits.push_back(CharBits(word.constData(), static_cast<std::size_t>(word.size())));
    }

    int includeCount() const { return m_include.size(); }

    bool holdsExcluded(const QString& i_text) const {
        const bool fast = m_ascii && IsAscii(i_text);
        for (int i = 0; i < m_exclude.size(); ++i) {
            if (fast ? ContainsAscii(i_text.utf16(), static_cast<std::size_t>(i_text.size()),
                                     m_foldedExclude[i])
                     : i_text.contains(m_exclude.at(i), Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    // Clears the bits of the missing include words that the text holds.
    void dropFound(const QString& i_text, QBitArray& io_missing, int& io_missingCount) const {
        const bool fast = m_ascii && IsAscii(i_text);
        for (int i = 0; i < m_include.size() && io_missingCount > 0; ++i) {
            if (!io_missing.testBit(i))
                continue;
            if (fast ? ContainsAscii(i_text.utf16(), static_cast<std::size_t>(i_text.size()),
                                     m_foldedInclude[i])
                     : i_text.contains(m_include.at(i), Qt::CaseInsensitive)) {
                io_missing.clearBit(i);
                --io_missingCount;
            }
        }
    }

    // A file name with no excluded word and every missing include word.
    bool namePasses(const Item& i_name, const QBitArray& i_missing, int i_missingCount) const {
        const std::string* bytes = i_name.isNull() ? nullptr : &i_name.body()->value.bytes();
        if (bytes && m_ascii && IsPlainAscii(*bytes))
            return plainNamePasses(*bytes, i_missing, i_missingCount);
        const QString text = i_name.asString();
        if (holdsExcluded(text))
            return false;
        for (int i = 0; i < m_include.size() && i_missingCount > 0; ++i) {
            if (i_missing.testBit(i) && !text.contains(m_include.at(i), Qt::CaseInsensitive))
                return false;
        }
        return true;
    }

    // Whether the words are all ASCII, so that plainNamePasses may be asked.
    bool isAscii() const { return m_ascii; }
    // namePasses for a name of plain ASCII bytes.
    bool plainNamePasses(std::string_view i_name, const QBitArray& i_missing, int i_missingCount) const {
        const auto* text = reinterpret_cast<const unsigned char*>(i_name.data());
        for (const QByteArray& word : m_foldedExclude) {
            if (ContainsAscii(text, i_name.size(), word))
                return false;
        }
        for (int i = 0; i < m_include.size() && i_missingCount > 0; ++i) {
            if (i_missing.testBit(i) && !ContainsAscii(text, i_name.size(), m_foldedInclude[i]))
                return false;
        }
        return true;
    }

    // namePasses for a name of plain ASCII bytes already lower-cased: plain substring searches.
    bool foldedNamePasses(std::string_view i_name, const QBitArray& i_missing, int i_missingCount) const {
        for (const QByteArray& word : m_foldedExclude) {
            if (i_name.find(std::string_view(word.constData(), static_cast<std::size_t>(word.size()))) !=
                std::string_view::npos)
                return false;
        }
        for (int i = 0; i < m_include.size() && i_missingCount > 0; ++i) {
            const QByteArray& word = m_foldedInclude[i];
            if (i_missing.testBit(i) &&
                i_name.find(std::string_view(word.constData(), static_cast<std::size_t>(word.size()))) ==
                    std::string_view::npos)
                return false;
        }
        return true;
    }

    // Whether names holding these bytes may hold every missing include word: false when one of
    // those words has a byte none of them has.
    bool mayHoldMissing(std::uint64_t i_chars, const QBitArray& i_missing, int i_missingCount) const {
        for (int i = 0; i < m_include.size() && i_missingCount > 0; ++i) {
            if (i_missing.testBit(i) && (i_chars & m_includeBits[i]) != m_includeBits[i])
                return false;
        }
        return true;
    }

    // With no excluded words and one include word missing, that word lower-cased; else null.
    const QByteArray* onlyMissingWord(const QBitArray& i_missing, int i_missingCount) const {
        if (i_missingCount != 1 || !m_foldedExclude.empty())
            return nullptr;
        for (int i = 0; i < m_include.size(); ++i) {
            if (i_missing.testBit(i))
                return &m_foldedInclude[i];
        }
        return nullptr;
    }

private:
    // Lower-cased words; false when one is not ASCII.
    static bool fold(const QStringList& i_words, std::vector<QByteArray>& o_words) {
        for (const QString& word : i_words) {
            if (!IsAscii(word))
                return false;
            o_words.push_back(word.toLatin1().toLower());
        }
        return true;
    }

    QStringList m_include;
    QStringList m_exclude;
    bool m_ascii = false;
    std::vector<QByteArray> m_foldedInclude;
    // The byte bits of each folded include word (CharBits).
    std::vector<std::uint64_t> m_includeBits;
    std::vector<QByteArray> m_foldedExclude;
};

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
    Type* files = d["user_share_file"];
    Type* fileNames = d["user_share_file_name"];
    forgetFileNames();
    m_rowStates.reserve(static_cast<std::size_t>(folders.size()));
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
        RowState state;
        state.namesKnown = gatherFileNames(folder, files, fileNames, state);
        m_rowStates.emplace(row, state);
        if (m_lockPrivateFolders && folder.isConnected("is_private"))
            row->setIcon(0, QIcon(":/icons/lock_icon"));
    }
    m_nameBytes.shrink_to_fit();
    m_nameEnds.shrink_to_fit();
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
    forgetFileNames();
    m_rowStates.clear();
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
    Type* files = d["user_share_file"];
    Type* names = d["user_share_file_name"];
    Type* sizes = d["file_size"];
    // The folder's own set, read in place: the rows join node items to the files, not to it.
    const auto joined = folder.body()->connections.find(files);
    if (joined == folder.body()->connections.end())
        return;
    // Updates stay on: turning them back on would repaint the whole page on every click.
    list->setSortingEnabled(false);
    for (const Item& file : joined->second) {
        const Item nameItem = file.body()->hasItem(names);
        // Plain ASCII reads as itself; anything else takes the store's own conversion.
        const std::string* bytes = nameItem.isNull() ? nullptr : &nameItem.body()->value.bytes();
        const QString name = bytes && IsPlainAscii(*bytes)
                                 ? QString::fromLatin1(bytes->data(), static_cast<int>(bytes->size()))
                                 : nameItem.asString();
        if (filter.IsMatching(name, nullptr, file) != 0)
            continue;
        auto* row = new TreeWidgetItem(list);
        row->setText(0, name);
        row->setText(1, CommafyNumber(file.body()->hasItem(sizes).asInt64()));
        row->setText(2, SharedFoldersManager::getFileItemDisplayString(file));
        row->SetSortingModel(&m_sortingModel);
        m_fileRows.insert(row);
        Item node = nodes->newItem(Value(static_cast<const QTreeWidgetItem*>(row)));
        node += file;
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
    // The remaining filter of a row is io_filter less the include words found along its path, so
    // a row carries only the bits of the words still missing. The limits never change on the way.
    const FilterWords words(io_filter);
    FilterParser limits = io_filter;
    limits.includeWords.clear();
    limits.excludeWords.clear();
    const bool hasAttributes = io_filter.HasAttributes();
    const int minimum = io_filter.MinFilesInFolder();
    const int enough = std::max(1, minimum);
    Type* nodes = d.hasType(kFolderNode);
    Type* folders = d.hasType("user_share_folder");
    Type* files = d.hasType("user_share_file");
    Type* names = d.hasType("user_share_file_name");

    // Files of the row's folder that what is left of the filter lets through, up to enough; the
    // folder's files and names are read in place.
    auto countFiles = [&](const QTreeWidgetItem* ip_folderRow, const RowState* ip_state,
                          const QBitArray& i_missing, int i_missingCount) {
        if (!hasAttributes && words.isAscii() && ip_state && ip_state->namesKnown) {
            int count = 0;
            const char* bytes = m_nameBytes.data();
            const std::uint32_t* end = m_nameEnds.data() + ip_state->first;
            std::uint32_t start = ip_state->first == 0 ? 0 : end[-1];
            // A word with a byte that none of the names has is in none of them.
            if (!words.mayHoldMissing(ip_state->chars, i_missing, i_missingCount))
                return 0;
            // One word and one file wanted: one search over the folder's names side by side, a
            // match counting when it lies within one name.
            const QByteArray* only = enough == 1 ? words.onlyMissingWord(i_missing, i_missingCount) : nullptr;
            if (only && !only->isEmpty() && ip_state->count > 0) {
                const std::string_view all(bytes + start, end[ip_state->count - 1] - start);
                const std::string_view word(only->constData(), static_cast<std::size_t>(only->size()));
                std::uint32_t name = 0;
                for (std::size_t at = all.find(word); at != std::string_view::npos; at = all.find(word, at)) {
                    const std::uint32_t from = start + static_cast<std::uint32_t>(at);
                    while (end[name] <= from)
                        ++name;
                    if (from + word.size() <= end[name])
                        return 1;
                    at = end[name] - start;
                }
                return 0;
            }
            for (std::uint32_t i = 0; i < ip_state->count; ++i) {
                const std::string_view name(bytes + start, end[i] - start);
                start = end[i];
                if (words.foldedNamePasses(name, i_missing, i_missingCount) && ++count >= enough)
                    break;
            }
            return count;
        }
        if (!nodes || !folders || !files || !names || !m_folderRows.contains(ip_folderRow))
            return 0;
        const Item node = nodes->hasItem(Value(ip_folderRow));
        const Item folder = node.isNull() ? Item() : node.body()->hasItem(folders);
        if (folder.isNull())
            return 0;
        const auto joined = folder.body()->connections.find(files);
        if (joined == folder.body()->connections.end())
            return 0;
        int count = 0;
        for (const Item& file : joined->second) {
            if (hasAttributes && limits.IsMatching(QString(), nullptr, file) != FilterParser::Passes)
                continue;
            if (words.namePasses(file.body()->hasItem(names), i_missing, i_missingCount) && ++count >= enough)
                break;
        }
        return count;
    };

    struct Frame {
        QTreeWidgetItem* row;
        RowState* state;
        QBitArray missing;
        int missingCount;
        bool visible;
        int next;
    };
    std::vector<Frame> stack;
    // Steps 1 to 4 for one row; false when the row's own name rejects it (its subtree is skipped).
    // Only real changes reach the view; a row's own state spares asking the view.
    auto show = [](QTreeWidgetItem* ip_shown, RowState* ip_state, bool i_visible) {
        const bool hidden = ip_state ? ip_state->hidden : ip_shown->isHidden();
        if (hidden == i_visible)
            ip_shown->setHidden(!i_visible);
        if (ip_state)
            ip_state->hidden = !i_visible;
    };
    auto enter = [&](QTreeWidgetItem* ip_entered, QBitArray i_missing, int i_missingCount) {
        const auto known = m_rowStates.find(ip_entered);
        RowState* state = known == m_rowStates.end() ? nullptr : &known->second;
        const QString name = ip_entered->text(0);
        if (words.holdsExcluded(name)) {
            show(ip_entered, state, false);
            return false;
        }
        words.dropFound(name, i_missing, i_missingCount);
        bool visible = true;
        if (hasAttributes || i_missingCount != 0 || minimum != 0)
            visible = countFiles(ip_entered, state, i_missing, i_missingCount) >= enough;
        stack.push_back(Frame{ip_entered, state, std::move(i_missing), i_missingCount, visible, 0});
        return true;
    };
    if (!ip_row || !enter(ip_row, QBitArray(words.includeCount(), true), words.includeCount()))
        return false;
    bool visible = false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.row->childCount()) {
            QTreeWidgetItem* child = top.row->child(top.next++);
            // Copies share the bits until a child finds a word.
            const QBitArray missing = top.missing;
            enter(child, missing, top.missingCount);
            continue;
        }
        QTreeWidgetItem* row = top.row;
        RowState* state = top.state;
        const bool rowVisible = top.visible;
        stack.pop_back();
        show(row, state, rowVisible);
        if (!stack.empty())
            stack.back().visible = stack.back().visible || rowVisible;
        else
            visible = rowVisible;
    }
    return visible;
}

bool ShareTreeForm::gatherFileNames(const Item& i_folder, Type* ip_files, Type* ip_names, RowState& o_state) {
    o_state.first = static_cast<std::uint32_t>(m_nameEnds.size());
    o_state.count = 0;
    const auto joined = i_folder.body()->connections.find(ip_files);
    if (joined == i_folder.body()->connections.end())
        return true;
    const std::size_t bytesBefore = m_nameBytes.size();
    for (const Item& file : joined->second) {
        const Item name = file.body()->hasItem(ip_names);
        const std::string* bytes = name.isNull() ? nullptr : &name.body()->value.bytes();
        const std::size_t at = m_nameBytes.size();
        bool plain = bytes && at + bytes->size() <= std::numeric_limits<std::uint32_t>::max();
        if (plain) {
            // Kept lower-cased, so a keystroke matches with plain substring searches.
            m_nameBytes.append(*bytes);
            for (auto it = m_nameBytes.begin() + static_cast<std::ptrdiff_t>(at); it != m_nameBytes.end();
                 ++it) {
                const auto byte = static_cast<unsigned char>(*it);
                plain = plain && byte != 0 && byte <= 0x7F;
                *it = AsciiLower(*it);
                o_state.chars |= CharBit(*it);
            }
        }
        if (!plain) {
            m_nameBytes.resize(bytesBefore);
            m_nameEnds.resize(o_state.first);
            o_state.chars = 0;
            return false;
        }
        m_nameEnds.push_back(static_cast<std::uint32_t>(m_nameBytes.size()));
    }
    o_state.count = static_cast<std::uint32_t>(m_nameEnds.size()) - o_state.first;
    return true;
}

void ShareTreeForm::forgetFileNames() {
    for (auto& entry : m_rowStates)
        entry.second.namesKnown = false;
    m_nameBytes = std::string();
    m_nameEnds = std::vector<std::uint32_t>();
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
