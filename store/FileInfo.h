#pragma once

#include "store/AttributeMap.h"
#include "store/Persistent.h"

#include <QtGlobal>

#include <map>
#include <set>
#include <string>

// One shared file as it travels between clients.
class FileInfo final : public Persistent {
public:
    FileInfo() = default;
    FileInfo(const FileInfo&) = default;
    FileInfo& operator=(const FileInfo&) = default;
    ~FileInfo() = default;

    // A leading byte 0 is an empty record: nothing follows and the record is left as it was.
    bool Read(InputStream& i_stream) override;
    bool Write(OutputStream& i_stream) const override;

    // By name bytes (unsigned, a prefix first), then size; attributes take no part.
    bool operator<(const FileInfo& i_other) const;

    std::string name; // never decoded here
    qint64 size = 0;
    AttributeMap attributes;
};

typedef std::set<FileInfo> FileInfoSet;
// Folder path bytes to the files in that folder.
typedef std::map<std::string, FileInfoSet> FileInfoMap;
