/*
 * Judges a name by its characters alone, without touching the disk.
 */
#include "views/transfers/PlainFolderEntryName.h"

bool IsPlainFolderEntryName(const std::string& i_name) {
    if (i_name.empty() || i_name == "." || i_name == "..")
        return false;
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    return i_name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
