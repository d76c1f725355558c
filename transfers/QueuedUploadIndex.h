#pragma once

#include "store/Item.h"

#include <QtGlobal>

#include <map>
#include <set>
#include <utility>

// The queued upload entries in serving order, small files apart, so that a start pass reads them
// in order without walking and sorting the whole queue, and each user's queued count and bytes, so
// that admission does not walk the user's entries. The manager keeps it in step with each entry's
// status, order number and immediate flag.
class QueuedUploadIndex {
public:
    using Key = std::pair<qint64, Item>;
    using Line = std::set<Key>;
    struct Totals {
        qint64 count = 0;
        qint64 bytes = 0;
    };

    // Places the entry at that order number in its line, or moves it there. The user and size
    // count towards the user's totals from the first placing until the entry is removed.
    void place(const Item& i_entry, qint64 i_order, bool i_immediate, const Item& i_user, qint64 i_size);
    void remove(const Item& i_entry);
    // Gives an entry the line holds a new order number in the same line; false, and nothing
    // changes, when the line does not hold it.
    bool moveTo(const Item& i_entry, qint64 i_order);
    void clear();

    const Line& immediates() const { return m_immediate; }
    const Line& regulars() const { return m_regular; }
    // Each user's first entry of the line, as (order, user), in serving order: a start pass that
    // takes one entry per user walks users, not every entry of a user who cannot start.
    const std::set<std::pair<qint64, Item>>& heads(bool i_immediate) const {
        return i_immediate ? m_immediateHeads : m_regularHeads;
    }
    // The user's first entry of the line; null when there is none.
    Item headOf(const Item& i_user, bool i_immediate) const;
    std::size_t size() const { return m_where.size(); }
    // What the user has queued now.
    Totals queuedBy(const Item& i_user) const;

private:
    struct Place {
        qint64 order;
        bool immediate;
        Item user;
        qint64 size;
    };
    void insert(bool i_immediate, qint64 i_order, const Item& i_entry, const Item& i_user);
    void erase(bool i_immediate, qint64 i_order, const Item& i_entry, const Item& i_user);

    Line m_immediate;
    Line m_regular;
    std::map<Item, Line> m_immediateByUser;
    std::map<Item, Line> m_regularByUser;
    std::set<std::pair<qint64, Item>> m_immediateHeads;
    std::set<std::pair<qint64, Item>> m_regularHeads;
    std::map<Item, Place> m_where;
    std::map<Item, Totals> m_byUser;
};
