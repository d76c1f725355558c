#pragma once

#include "store/DataSaver.h"

#include <QFile>
#include <QtGlobal>

#include <cstddef>
#include <map>
#include <set>
#include <vector>

class Type;

// What a data saver registered: the types saved whole and those saved by connection.
struct SavedTypeRules {
    const std::set<Type*>& saved;
    const std::map<Type*, std::set<Type*>>& byConnection;

    bool isRegistered(Type* ip_type) const {
        return saved.count(ip_type) > 0 || byConnection.count(ip_type) > 0;
    }
};

// One id of the file being read.
struct LoadedRecord {
    qint32 id;
    DataSaver::ItemInfo info;
};

// What a load takes from a file: the records of the saved types, and the connections, as read a
// pair of ids each, and once de-duplicated a pair of indices into the records each.
struct LoadedDataFile {
    std::vector<LoadedRecord> records;
    std::vector<quint64> pairs; // first then second
    std::size_t dropped = 0;    // connections to ids that have no record
};

// Reads the whole file; a short read or a count out of range throws DataLoadFailure.
LoadedDataFile ReadDataFile(QFile& io_file, const SavedTypeRules& i_rules, bool i_oldLayout);
// A later record of the same id replaces an earlier one. The connections become pairs of record
// indices, each once and in ascending order; those to ids without a record are dropped.
void RemoveDuplicates(LoadedDataFile& io_file);
// Makes the records' items in ascending id order, then joins the pairs in ascending order, each
// with the events that have handlers. Returns the number of connections skipped because their
// types are not related.
std::size_t ApplyDataFile(LoadedDataFile& io_file);
