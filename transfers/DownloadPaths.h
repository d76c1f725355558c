#pragma once

#include <QString>

#include <string>

// Where a download lands on the local disk. Every name that comes from a peer (each kept part of a
// remote folder and the file name) becomes exactly one plain name inside the download folder,
// the same each time, so the partial file is found again on every new connection. The results
// are local paths, ready for the file system as they are: no separator is converted afterwards.

// Longest name of one folder entry, in bytes of UTF-8.
constexpr int kMaxLocalNameBytes = 255;

// One remote name as one local name: the text ends at a first NUL; "/" and "\" inside become "_";
// ".", ".." and the empty name get fixed plain names; a longer name is cut to kMaxLocalNameBytes on
// a character boundary, keeping its extension. A name that had to be changed in any of these ways
// (or whose bytes are not UTF-8) carries "~" and a short hash of the remote bytes before its
// extension, so two different remote names never share a local one.
QString SafeLocalName(const std::string& i_remoteName);

// i_name with " (i_number)" before its extension, still within kMaxLocalNameBytes; i_name itself
// for 0. How a download whose name is taken in its folder gets a name of its own.
QString NumberedLocalName(const QString& i_name, int i_number);

// The part of the download folder that holds finished (i_complete) or growing files: the folder
// itself when the downloads are not split. Trailing "/" of the folder are dropped (not from "/").
QString DownloadBaseFolder(const QString& i_downloadFolder, bool i_split, bool i_complete);

// The local subfolders for a remote folder ("\" or "/" between its parts): its last i_level + 1
// parts, the first part repeated for levels beyond its depth, the topmost kept part replaced by
// i_localSubfolder when that is not empty. Each part begins with "/"; empty for an empty folder.
// A level is never taken beyond the folder's number of parts: a stored level is not trusted.
QString DownloadSubfolders(const std::string& i_remoteFolder, int i_level,
                           const std::string& i_localSubfolder);
// The level DownloadSubfolders uses: 0 to the number of parts of the remote folder.
int BoundedSubfolderLevel(const std::string& i_remoteFolder, int i_level);
