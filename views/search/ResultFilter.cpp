/*
 * Applies a parsed filter to search results, either grouped by folder or as flat rows. For a
 * group, the folder's text is tested first and the remaining filter then decides each file, whose
 * count in turn decides whether the folder shows.
 */
#include "views/search/ResultFilter.h"

#include "views/search/FilterParser.h"

namespace ResultFilter {

QString CanonicalText(const QString& i_text) {
    return i_text.simplified().toLower();
}

bool ApplyToFolder(const FilterParser& i_filter, ResultFilterFolder& io_folder) {
    FilterParser rest;
    // Only words read the folder's text, which a very long folder makes only when asked.
    const bool words = !i_filter.includeWords.isEmpty() || !i_filter.excludeWords.isEmpty();
    // The null item postpones the attribute tests to the files. MissingWord is no failure here, as
    // file texts may hold the missing words.
    if (i_filter.IsMatching(words ? io_folder.folderText() : QString(), &rest, Item()) ==
        FilterParser::Rejected) {
        // Its files keep their state, out of sight under the folder.
        io_folder.setFolderShown(false);
        return false;
    }
    const bool lookUp = rest.HasAttributes();
    const int files = io_folder.fileCount();
    int shown = 0;
    for (int i = 0; i < files; ++i) {
        const bool passes = rest.IsMatching(io_folder.fileText(i), nullptr,
                                            lookUp ? io_folder.fileItem(i) : Item()) == FilterParser::Passes;
        io_folder.setFileShown(i, passes);
        shown += passes ? 1 : 0;
    }
    // The first test hides an empty folder even when the minimum is 0; with a minimum of 3, two
    // passing files are not enough.
    const bool folderShown = shown > 0 && shown >= rest.MinFilesInFolder();
    io_folder.setFolderShown(folderShown);
    return folderShown;
}

bool FlatRowPasses(const FilterParser& i_filter, const QString& i_folder, const QString& i_name,
                   const Item& i_result) {
    return i_filter.IsMatching(i_folder + QLatin1Char('\\') + i_name, nullptr, i_result) ==
           FilterParser::Passes;
}

} // namespace ResultFilter
