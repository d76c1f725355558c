#pragma once

#include "store/Item.h"

#include <QString>

class FilterParser;
class QTreeWidgetItem;
class ShareRowRegistry;

// The filter box of a share tab applied to its folder tree: a folder row stays when its name path
// and enough of its files meet the filter, or when one of its subfolders stays. Every text is
// matched by FilterParser, so the tree follows the filter language wherever it is used.
class ShareTreeFilter {
public:
    ShareTreeFilter(const FilterParser& i_filter, const ShareRowRegistry& i_rows);

    // Hides or shows the row and its subtree, walking without recursion; true when the row stays.
    // Only real changes reach the view.
    bool apply(QTreeWidgetItem* ip_row) const;

    // What the files of the row's folder must still meet once the names on its path are matched;
    // false when a name on the path rejects the folder.
    static bool remainingAt(const QTreeWidgetItem* ip_row, FilterParser& io_filter);
    // The text a file's name is shown and matched as.
    static QString fileName(const Item& i_file);

private:
    // The files of the folder that the filter lets through, counted up to i_enough.
    static int passingFiles(const Item& i_folder, const FilterParser& i_filter, int i_enough);

    const FilterParser& m_filter;
    const ShareRowRegistry& m_rows;
};
