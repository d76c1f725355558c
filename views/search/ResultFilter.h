#pragma once

#include "store/Item.h"

#include <QString>

class FilterParser;

// One folder of the grouped results as the filter sees it: its text, its file rows' texts and,
// only when asked, their results.
class ResultFilterFolder {
public:
    virtual ~ResultFilterFolder() = default;
    virtual QString folderText() const = 0;
    virtual int fileCount() const = 0;
    virtual QString fileText(int i_file) const = 0;
    virtual Item fileItem(int i_file) const = 0;
    virtual void setFileShown(int i_file, bool i_shown) = 0;
    virtual void setFolderShown(bool i_shown) = 0;
};

namespace ResultFilter {

// A saved filter's key: blanks trimmed and squeezed, lower case.
QString CanonicalText(const QString& i_text);

// Tests the folder text, then each file on what the folder left, and shows or hides each row.
// Returns whether the folder shows: one file at least, and no fewer than the filter asks.
bool ApplyToFolder(const FilterParser& i_filter, ResultFilterFolder& io_folder);

// A flat-list row: the stored folder, a backslash and the name, tested as one text.
bool FlatRowPasses(const FilterParser& i_filter, const QString& i_folder, const QString& i_name,
                   const Item& i_result);

} // namespace ResultFilter
