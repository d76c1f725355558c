/*
 * Decides which folder rows stay visible under a filter. The walk goes depth first over its own
 * stack: a row's name is matched on the way down, what the name leaves unmet is passed on to its
 * files and subfolders, and visibility travels back up as rows are finished. The file list uses
 * the same matching for a single folder by climbing from its row to the top.
 */
#include "views/shares/ShareTreeFilter.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Type.h"
#include "views/search/FilterParser.h"
#include "views/shares/ShareRowRegistry.h"

#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

ShareTreeFilter::ShareTreeFilter(const FilterParser& i_filter, const ShareRowRegistry& i_rows)
    : m_filter(i_filter), m_rows(i_rows) {}

QString ShareTreeFilter::fileName(const Item& i_file) {
    Type* names = d.hasType("user_share_file_name");
    return names && i_file.isNotNull() ? i_file.body()->hasItem(names).asString() : QString();
}

bool ShareTreeFilter::remainingAt(const QTreeWidgetItem* ip_row, FilterParser& io_filter) {
    // Climbs from the row to its top-level ancestor. io_filter is both the filter matched and the
    // place for the remainder, so each name on the path is tested against what the names below it
    // left over. After a false return it may already be reduced.
    for (const QTreeWidgetItem* row = ip_row; row; row = row->parent()) {
        if (io_filter.IsMatching(row->text(0), &io_filter, Item()) == FilterParser::Rejected)
            return false;
    }
    return true;
}

int ShareTreeFilter::passingFiles(const Item& i_folder, const FilterParser& i_filter, int i_enough) {
    Type* files = d.hasType("user_share_file");
    if (i_folder.isNull() || !files)
        return 0;
    // The folder's own set, read in place.
    const auto joined = i_folder.body()->connections.find(files);
    if (joined == i_folder.body()->connections.end())
        return 0;
    // Looked up once: a folder may hold many thousand files.
    Type* names = d.hasType("user_share_file_name");
    if (!names)
        return 0;
    int count = 0;
    for (const Item& file : joined->second) {
        const QString name = file.body()->hasItem(names).asString();
        // Counting ends as soon as the answer is known: with i_enough at 1, the first passing file
        // ends the loop, however large the folder is.
        if (i_filter.IsMatching(name, nullptr, file) == FilterParser::Passes && ++count >= i_enough)
            break;
    }
    return count;
}

bool ShareTreeFilter::apply(QTreeWidgetItem* ip_row) const {
    const int minimum = m_filter.MinFilesInFolder();
    // At least one, so a minimum of 0 still asks for a passing file whenever files are consulted.
    // With a minimum of 5, a folder with 4 passing files stays only through a subfolder.
    const int enough = std::max(1, minimum);
    struct Frame {
        QTreeWidgetItem* row;
        // What the row's files and subfolders must still meet.
        FilterParser remaining;
        // Starts as the row's own result and turns true once a child is finished as visible.
        bool visible;
        int next;
    };
    std::vector<Frame> stack;
    const auto show = [](QTreeWidgetItem* ip_shown, bool i_visible) {
        if (ip_shown->isHidden() == i_visible)
            ip_shown->setHidden(!i_visible);
    };
    // False when the row's own name rejects it: its subtree is skipped.
    const auto enter = [&](QTreeWidgetItem* ip_entered, const FilterParser& i_filter) {
        FilterParser remaining;
        const int result = i_filter.IsMatching(ip_entered->text(0), &remaining, Item());
        if (result == FilterParser::Rejected) {
            show(ip_entered, false);
            return false;
        }
        bool visible = true;
        // Files are counted only when they can change the result. If the name met the whole filter
        // and no minimum is set, the row stays even when its folder is empty.
        if (remaining.HasAttributes() || result == FilterParser::MissingWord || minimum != 0)
            visible = passingFiles(m_rows.folderOfRow(ip_entered), remaining, enough) >= enough;
        stack.push_back(Frame{ip_entered, std::move(remaining), visible, 0});
        return true;
    };
    if (!ip_row || !enter(ip_row, m_filter))
        return false;
    bool visible = false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.row->childCount()) {
            // The index moves on before the child is entered, while top still refers to a live
            // frame.
            QTreeWidgetItem* child = top.row->child(top.next++);
            // Copied: entering may grow the stack and move the frame.
            const FilterParser remaining = top.remaining;
            enter(child, remaining);
            continue;
        }
        // Both values are taken out before the pop ends the frame. The frame below, if there is
        // one, belongs to the parent row.
        QTreeWidgetItem* row = top.row;
        const bool rowVisible = top.visible;
        stack.pop_back();
        show(row, rowVisible);
        if (!stack.empty())
            stack.back().visible = stack.back().visible || rowVisible;
        else
            visible = rowVisible;
    }
    return visible;
}
