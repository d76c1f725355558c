#pragma once

// A received share list as the benches build it: the map of folders and files, and the body of the
// message a peer sends for it.

#include "store/FileInfo.h"
#include "store/MemStream.h"
#include "support/FakeSharedFiles.h"

#include <algorithm>
#include <string>

// i_folders folders of i_filesPerFolder files: a hundredth of them top-level, the rest one level
// below; plus "Big" with 1,000 files.
inline FileInfoMap MakeShare(int i_folders, int i_filesPerFolder) {
    FileInfoMap map;
    const int tops = std::max(1, i_folders / 100);
    int made = 0;
    for (int t = 0; t < tops && made < i_folders; ++t) {
        const std::string top = "Root" + std::to_string(t);
        for (int s = -1; s < i_folders / tops - 1 && made < i_folders; ++s, ++made) {
            const std::string path = s < 0 ? top : top + "\\Album" + std::to_string(s);
            FileInfoSet& files = map[path];
            for (int f = 0; f < i_filesPerFolder; ++f) {
                FileInfo file;
                file.name = "track " + std::to_string(f) + " song.mp3";
                file.size = 1000000 + f;
                file.attributes.attributes = {{0, 320}, {1, 200 + f}};
                files.insert(file);
            }
        }
    }
    FileInfoSet& big = map["Big"];
    for (int f = 0; f < 1000; ++f) {
        FileInfo file;
        file.name = "big " + std::to_string(f) + ".flac";
        file.size = 5000000 + f;
        big.insert(file);
    }
    return map;
}

// The shared-files message body for the map, past its code.
inline MemStream ShareBody(const FileInfoMap& i_map) {
    FakeSharedFiles fake;
    fake.publicShare = i_map;
    MemStream message = fake.getSharedFilesMessage("me");
    quint32 code = 0;
    message.Read(code);
    return message;
}
