#pragma once

#include <QtGlobal>

#include <string>

// What one row of the folder download dialog stands for.
struct ListedFileInfo {
    // The name within the remote folder, as the peer sent it.
    std::string name;
    qint64 size = 0;
    // The search had already found it (the rows made before the peer's answer).
    bool inSearchResults = false;
};
