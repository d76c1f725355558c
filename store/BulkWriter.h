#pragma once

#include "store/Data.h"
#include "store/RelationInfo.h"

#include <QtGlobal>

#include <cstddef>

class ItemBody;
class Type;

// Makes and joins many items in a row, as a loader does, with the outcome of Type::newItem and
// ItemBody::connect one call after the other. A join whose events have no handler and whose types
// no path subscription names is made without the work of raising them; every other join takes the
// ordinary way with all its events. Handlers that subscribe meanwhile are heard from the next join on.
class BulkWriter {
public:
    explicit BulkWriter(Data& io_data);
    BulkWriter(const BulkWriter&) = delete;
    BulkWriter& operator=(const BulkWriter&) = delete;

    // Room for i_count more items of the type, so that its index grows once.
    void reserve(Type* ip_type, std::size_t i_count);
    // Joins a to b as a->connect(b) would; false, with nothing done, when their types are not related.
    bool connect(ItemBody* a, ItemBody* b);

private:
    void learnPair(Type* ip_a, Type* ip_b);
    bool heard(ItemBody* a, ItemBody* b) const;

    Data& m_data;
    Data::Busy m_busy;
    // What is known of the last pair of types, valid while the store's schema version is unchanged.
    Type* mp_lastA = nullptr;
    Type* mp_lastB = nullptr;
    quint64 m_lastSchema = 0;
    bool m_related = false;
    RelationInfo m_relation;
    bool m_pathJoin = false;
    bool m_pathParting = false;
};
