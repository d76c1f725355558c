#pragma once

#include "store/Item.h"

#include <QtGlobal>

#include <map>
#include <set>
#include <utility>

// The queued upload entries in serving order, small files apart, so that a start pass reads them
// in order without walking and sorting the whole queue. The manager keeps it in step with each
// entry's status, order number and immediate flag.
class QueuedUploadIndex {
public:
    using Key = std::pair<qint64, Item>;
    using Line = std::set<Key>;

    // Places the entry at that order number in its line, or moves it there.
    void place(const Item& i_entry, qint64 i_order, bool i_immediate);
    void remove(const Item& i_entry);
    void clear();

    const Line& immediates() const { return m_immediate; }
    const Line& regulars() const { return m_regular; }
    std::size_t size() const { return m_where.size(); }

private:
    Line m_immediate;
    Line m_regular;
    // Where each entry stands: its order number and whether it is in the immediate line.
    std::map<Item, std::pair<qint64, bool>> m_where;
};
