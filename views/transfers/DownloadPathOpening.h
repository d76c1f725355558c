#pragma once

#include <QString>

// True when the cleaned absolute form of i_path is i_folder itself or lies below it. Lexical only:
// nothing is looked up on disk, so a file that does not exist yet still counts.
bool IsInsideFolder(const QString& i_path, const QString& i_folder);

// Hands a local path to the desktop's opener when it lies inside the setting "download_folder";
// any other path (or an empty folder setting) is logged and not opened. True when handed over.
bool OpenDownloadPath(const QString& i_path);
