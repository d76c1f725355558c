#pragma once

#include <string>

// Whether a name that came from a peer (or was typed for a local subfolder) is exactly one plain
// folder entry: not empty, not "." or "..", and without "/", "\" or NUL, so it can neither climb
// out of a folder nor name an absolute path.
bool IsPlainFolderEntryName(const std::string& i_name);
