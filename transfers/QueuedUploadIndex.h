#pragma once

#include "store/Item.h"

#include <QtGlobal>

#include <cstddef>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The queued upload entries in serving order, small files apart, so that a start pass reads them
// in order without walking and sorting the whole queue, and each user's queued count and bytes, so
// that admission does not walk the user's entries. The manager keeps it in step with each entry's
// status, place in the line and immediate flag.
//
// The lines are kept by a position key that follows the upload order (the order line's label), so
// that numbering the line again moves nothing here. Readers see each entry with its stored order
// number instead, through the views.
class QueuedUploadIndex {
public:
    using Key = std::pair<qint64, Item>;
    using Line = std::set<Key>;

    // A line or a set of heads read as (stored order number, entry or user) pairs, in serving order.
    class NumberedView {
    public:
        class const_iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = Key;
            using difference_type = std::ptrdiff_t;
            using pointer = const Key*;
            using reference = Key;
            const_iterator(const NumberedView* ip_view, Line::const_iterator i_at)
                : mp_view(ip_view), m_at(i_at) {}
            Key operator*() const { return mp_view->numbered(*m_at); }
            const_iterator& operator++() {
                ++m_at;
                return *this;
            }
            bool operator==(const const_iterator& i_other) const { return m_at == i_other.m_at; }
            bool operator!=(const const_iterator& i_other) const { return m_at != i_other.m_at; }

        private:
            const NumberedView* mp_view;
            Line::const_iterator m_at;
        };
        NumberedView(const QueuedUploadIndex* ip_index, const Line* ip_keys, bool i_heads, bool i_immediate)
            : mp_index(ip_index), mp_keys(ip_keys), m_heads(i_heads), m_immediate(i_immediate) {}
        const_iterator begin() const { return const_iterator(this, mp_keys->begin()); }
        const_iterator end() const { return const_iterator(this, mp_keys->end()); }
        std::size_t size() const { return mp_keys->size(); }
        bool empty() const { return mp_keys->empty(); }

    private:
        Key numbered(const Key& i_key) const;
        const QueuedUploadIndex* mp_index;
        const Line* mp_keys;
        bool m_heads;
        bool m_immediate;
    };

    QueuedUploadIndex() = default;
    QueuedUploadIndex(const QueuedUploadIndex&) = delete;
    QueuedUploadIndex& operator=(const QueuedUploadIndex&) = delete;
    struct Totals {
        qint64 count = 0;
        qint64 bytes = 0;
    };

    // Places the entry at that position key in its line, or moves it there. The user and size
    // count towards the user's totals from the first placing until the entry is removed.
    void place(const Item& i_entry, qint64 i_order, bool i_immediate, const Item& i_user, qint64 i_size);
    void remove(const Item& i_entry);
    // Gives an entry the line holds a new position key in the same line; false, and nothing
    // changes, when the line does not hold it.
    bool moveTo(const Item& i_entry, qint64 i_order);
    void clear();

    // The lines and heads as readers see them, with the stored numbers; those are current once the
    // manager has written the order out (its queuedUploads() does).
    const NumberedView& immediates() const { return m_immediateView; }
    const NumberedView& regulars() const { return m_regularView; }
    const NumberedView& heads(bool i_immediate) const {
        return i_immediate ? m_immediateHeadsView : m_regularHeadsView;
    }
    // Each user's first entry of the line, as (position key, user), in serving order: a start pass
    // that takes one entry per user walks users, not every entry of a user who cannot start.
    const Line& headKeys(bool i_immediate) const { return i_immediate ? m_immediateHeads : m_regularHeads; }
    // Every entry the index holds.
    std::vector<Item> entries() const;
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
    NumberedView m_immediateView{this, &m_immediate, false, true};
    NumberedView m_regularView{this, &m_regular, false, false};
    NumberedView m_immediateHeadsView{this, &m_immediateHeads, true, true};
    NumberedView m_regularHeadsView{this, &m_regularHeads, true, false};
};
