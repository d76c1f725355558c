/*
 * Lists the chains of relations that lead from one type of the store's schema to another. Choosing
 * a from-type fills the to-list with the types GetRelatedTypes reaches, and a change of either box
 * ends in onToTypeSelectionChanged, which searches again and writes one line per path. FindPath
 * first measures distances back from the target, then search walks forward and uses them to skip
 * hopeless branches. The results pass through m_byLength into m_paths, which the caller of
 * FindPath has to empty beforehand.
 */
#include "views/diagnostics/TypeNavigatorDialog.h"

#include "store/Data.h"
#include "ui_TypeNavigatorDialog.h"

#include <QComboBox>
#include <QTextBrowser>
#include <QTextCursor>

#include <algorithm>
#include <map>
#include <vector>

TypeNavigatorDialog* typeNavigatorDialog = nullptr;

TypeNavigatorDialog::TypeNavigatorDialog(QWidget* parent)
    : QDialog(parent), mp_ui(new Ui_TypeNavigatorDialog) {
    mp_ui->setupUi(this);
    typeNavigatorDialog = this;
    // Connected before init fills the box: the first entry added becomes current, so it already
    // sets off the to-list and the first search.
    connect(mp_ui->fromTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { onFromTypeSelectionChanged(mp_ui->fromTypeBox->currentText()); });
    connect(mp_ui->toTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { onToTypeSelectionChanged(mp_ui->toTypeBox->currentText()); });
    setAttribute(Qt::WA_DeleteOnClose);
}

TypeNavigatorDialog::~TypeNavigatorDialog() {
    // A later dialog may have taken the pointer over; only the one it names clears it.
    if (typeNavigatorDialog == this)
        typeNavigatorDialog = nullptr;
    m_paths.clear();
}

void TypeNavigatorDialog::init() {
    std::map<std::string, Type*> types;
    d.types(types);
    for (const auto& type : types)
        mp_ui->fromTypeBox->addItem(QString::fromStdString(type.first));
}

void TypeNavigatorDialog::GetRelatedTypes(std::string i_name, std::set<std::string>& o_set, int i_depth) {
    Type* start = d.hasType(i_name);
    if (!start)
        return;
    std::set<Type*> seen{start};
    std::vector<Type*> level{start};
    // With i_depth 1 the rounds run from 1 to 6, one per relation; starting at 6 would give the
    // direct neighbours only.
    for (int depth = i_depth; depth <= kMaxPathTypes - 1 && !level.empty(); ++depth) {
        std::vector<Type*> next;
        for (Type* type : level) {
            std::map<Type*, RelationInfo> related;
            type->relatedTypes(related);
            for (const auto& relation : related) {
                // Named even when seen before, so a relation leading back puts the start itself in
                // the set; onFromTypeSelectionChanged takes it out again.
                o_set.insert(relation.first->name());
                if (seen.insert(relation.first).second)
                    next.push_back(relation.first);
            }
        }
        level.swap(next);
    }
}

void TypeNavigatorDialog::onFromTypeSelectionChanged(QString i_type) {
    // Clearing a filled box signals index -1, so the to-slot runs with an empty name and wipes the
    // old paths; the first name added below starts the new search.
    mp_ui->toTypeBox->clear();
    const std::string chosen = i_type.toStdString();
    std::set<std::string> related{chosen};
    GetRelatedTypes(chosen, related, 1);
    related.erase(chosen);
    for (const std::string& name : related)
        mp_ui->toTypeBox->addItem(QString::fromStdString(name));
}

void TypeNavigatorDialog::onToTypeSelectionChanged(QString) {
    const std::string from = mp_ui->fromTypeBox->currentText().toStdString();
    const std::string to = mp_ui->toTypeBox->currentText().toStdString();
    m_paths.clear();
    mp_ui->chartEdit->clear();
    if (to.empty())
        return;
    std::list<std::string> path;
    FindPath(from, to, path);
    // One paragraph per path, laid out once for the whole list.
    QTextCursor cursor(mp_ui->chartEdit->document());
    cursor.beginEditBlock();
    bool first = true;
    for (const std::list<std::string>& found : m_paths) {
        if (!first)
            cursor.insertBlock();
        // An emptied document still has one block, which the first path uses.
        first = false;
        cursor.insertHtml(PathLine(found));
    }
    cursor.endEditBlock();
}

void TypeNavigatorDialog::FindPath(std::string i_current, std::string i_target,
                                   std::list<std::string>& io_path) {
    // Relations from every type to the target, breadth first over the schema.
    m_distance.clear();
    // An unknown target leaves the map empty, and search then passes over every neighbour. The
    // distances run outwards from the target, so they serve as distances to it only while
    // relatedTypes lists a relation at both of its ends.
    if (Type* target = d.hasType(i_target)) {
        m_distance[i_target] = 0;
        std::vector<Type*> level{target};
        for (int distance = 1; distance < kMaxPathTypes && !level.empty(); ++distance) {
            std::vector<Type*> next;
            for (Type* type : level) {
                std::map<Type*, RelationInfo> related;
                type->relatedTypes(related);
                for (const auto& relation : related)
                    if (m_distance.emplace(relation.first->name(), distance).second)
                        next.push_back(relation.first);
            }
            level.swap(next);
        }
    }
    for (auto& paths : m_byLength)
        paths.clear();
    search(i_current, i_target, io_path);
    // The index is the path length, so splicing in index order sorts by length without copying a
    // path.
    for (auto& paths : m_byLength)
        m_paths.splice(m_paths.end(), paths);
}

// io_path is the one stack shared by the whole recursion: a call that pushes its type pops it
// before returning, so the caller finds its path unchanged.
void TypeNavigatorDialog::search(const std::string& i_current, const std::string& i_target,
                                 std::list<std::string>& io_path) {
    if (io_path.size() >= static_cast<std::size_t>(kMaxPathTypes))
        return;
    io_path.push_back(i_current);
    if (i_current == i_target) {
        m_byLength[io_path.size()].push_back(io_path);
        io_path.pop_back();
        return;
    }
    Type* current = d.hasType(i_current);
    if (current) {
        std::map<Type*, RelationInfo> related;
        current->relatedTypes(related);
        for (const auto& relation : related) {
            const std::string& name = relation.first->name();
            // With three types on the path, a neighbour three relations from the target gives 3 +
            // 1 + 3 = 7 and is followed; at four relations it gives 8 and is skipped.
            const auto distance = m_distance.find(name);
            // The path would hold more than seven types before it reached the target.
            if (distance == m_distance.end() || io_path.size() + 1 + distance->second > kMaxPathTypes)
                continue;
            if (std::find(io_path.begin(), io_path.end(), name) == io_path.end())
                search(name, i_target, io_path);
        }
    }
    io_path.pop_back();
}

QString TypeNavigatorDialog::PathLine(const std::list<std::string>& i_path) {
    QString text;
    bool single = true;
    Type* previous = nullptr;
    for (const std::string& name : i_path) {
        Type* type = d.hasType(name);
        if (previous && type) {
            // Read from the previous type's side, so the same chain walked backwards can show
            // other arrows. One step to many is enough to lose the green count: "[3] A -> B => C".
            if (previous->relation(type).otherEnd == Many) {
                text += " => ";
                single = false;
            } else {
                text += " -> ";
            }
        }
        text += "<b>" + QString::fromStdString(name).toHtmlEscaped() + "</b>";
        previous = type;
    }
    const QString count = QString::number(i_path.size());
    return (single ? "<font color=green><b>[" + count + "]</b></font> " : "[" + count + "] ") + text;
}
