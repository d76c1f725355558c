#pragma once

#include "store/Item.h"
#include "store/Value.h"

#include <absl/container/btree_set.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

#include <QList>
#include <QtGlobal>

// An ordered set of items, ordered by item identity (which carries no meaning). Most sets hold a
// single member (an item's one partner of a type): that one is kept in place, with no allocation.
// From a second member on, all of them live in a B-tree, whose interface the set keeps.
// An iterator also refers to the set itself: a change to the set, or moving it (as the partner map
// of an item does when its types change), ends it.
class ItemSet {
    using Tree = absl::btree_set<Item>;

public:
    using key_type = Item;
    using value_type = Item;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using key_compare = std::less<Item>;
    using value_compare = std::less<Item>;
    using reference = const Item&;
    using const_reference = const Item&;
    using pointer = const Item*;
    using const_pointer = const Item*;

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = const Item*;
        using reference = const Item&;

        const_iterator() = default;

        reference operator*() const { return m_atOne ? *mp_one : *m_it; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (m_atOne)
                m_atOne = false;
            else
                ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--() {
            // A member in place means the tree is empty: before the end is that member.
            if (!m_atOne && mp_one && mp_one->isNotNull())
                m_atOne = true;
            else
                --m_it;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const const_iterator& i_other) const {
            return m_atOne == i_other.m_atOne && m_it == i_other.m_it;
        }
        bool operator!=(const const_iterator& i_other) const { return !(*this == i_other); }

    private:
        friend class ItemSet;
        const_iterator(const Item* ip_one, Tree::const_iterator i_it, bool i_atOne)
            : mp_one(ip_one), m_it(i_it), m_atOne(i_atOne) {}

        const Item* mp_one = nullptr;
        Tree::const_iterator m_it;
        bool m_atOne = false;
    };
    using iterator = const_iterator;
    using reverse_iterator = std::reverse_iterator<const_iterator>;
    using const_reverse_iterator = reverse_iterator;

    ItemSet() = default;
    ItemSet(std::initializer_list<Item> i_items) { insert(i_items); }
    template <class InputIt> ItemSet(InputIt i_first, InputIt i_last) { insert(i_first, i_last); }
    ItemSet(const ItemSet&) = default;
    ItemSet& operator=(const ItemSet&) = default;
    ItemSet(ItemSet&& io_other) noexcept : m_one(io_other.m_one), m_many(std::move(io_other.m_many)) {
        io_other.m_one = Item();
    }
    ItemSet& operator=(ItemSet&& io_other) noexcept {
        m_one = io_other.m_one;
        io_other.m_one = Item();
        m_many = std::move(io_other.m_many);
        return *this;
    }

    const_iterator begin() const {
        return m_one.isNotNull() ? const_iterator(&m_one, m_many.end(), true)
                                 : const_iterator(&m_one, m_many.begin(), false);
    }
    const_iterator end() const { return const_iterator(&m_one, m_many.end(), false); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }

    bool empty() const { return m_one.isNull() && m_many.empty(); }
    size_type size() const { return m_many.size() + (m_one.isNotNull() ? 1 : 0); }

    bool contains(const Item& i_item) const {
        return m_one.isNotNull() ? m_one == i_item : m_many.contains(i_item);
    }
    size_type count(const Item& i_item) const { return contains(i_item) ? 1 : 0; }
    const_iterator find(const Item& i_item) const {
        if (m_one.isNotNull())
            return m_one == i_item ? begin() : end();
        return const_iterator(&m_one, m_many.find(i_item), false);
    }
    const_iterator lower_bound(const Item& i_item) const {
        if (m_one.isNotNull())
            return m_one < i_item ? end() : begin();
        return const_iterator(&m_one, m_many.lower_bound(i_item), false);
    }
    const_iterator upper_bound(const Item& i_item) const {
        if (m_one.isNotNull())
            return i_item < m_one ? begin() : end();
        return const_iterator(&m_one, m_many.upper_bound(i_item), false);
    }

    std::pair<const_iterator, bool> insert(const Item& i_item) {
        if (m_one.isNotNull()) {
            if (m_one == i_item)
                return {begin(), false};
            spill();
        } else if (m_many.empty() && i_item.isNotNull()) {
            // Only a real item is kept in place: a null one marks the place empty.
            m_one = i_item;
            return {begin(), true};
        }
        const auto inserted = m_many.insert(i_item);
        return {const_iterator(&m_one, inserted.first, false), inserted.second};
    }
    const_iterator insert(const_iterator i_hint, const Item& i_item) {
        if (m_many.empty())
            return insert(i_item).first;
        return const_iterator(&m_one, m_many.insert(i_hint.m_it, i_item), false);
    }
    template <class InputIt> void insert(InputIt i_first, InputIt i_last) {
        for (; i_first != i_last; ++i_first)
            insert(end(), *i_first);
    }
    void insert(std::initializer_list<Item> i_items) { insert(i_items.begin(), i_items.end()); }

    size_type erase(const Item& i_item) {
        if (m_one.isNull())
            return m_many.erase(i_item);
        if (m_one != i_item)
            return 0;
        m_one = Item();
        return 1;
    }
    const_iterator erase(const_iterator i_position) {
        if (i_position.m_atOne) {
            m_one = Item();
            return end();
        }
        return const_iterator(&m_one, m_many.erase(i_position.m_it), false);
    }
    const_iterator erase(const_iterator i_first, const_iterator i_last) {
        if (i_first == i_last)
            return i_last;
        if (i_first.m_atOne) {
            m_one = Item();
            return end();
        }
        return const_iterator(&m_one, m_many.erase(i_first.m_it, i_last.m_it), false);
    }
    void clear() {
        m_one = Item();
        m_many.clear();
    }
    void swap(ItemSet& io_other) noexcept {
        std::swap(m_one, io_other.m_one);
        m_many.swap(io_other.m_many);
    }

    bool operator==(const ItemSet& i_other) const {
        return size() == i_other.size() && std::equal(begin(), end(), i_other.begin());
    }
    bool operator!=(const ItemSet& i_other) const { return !(*this == i_other); }

    Item item() const { return empty() ? Item() : *begin(); }
    Item oneItem() const { return item(); }
    bool hasItem(Item i_item) const { return i_item.isNotNull() && contains(i_item); }

    void add(const ItemSet& i_other);
    void remove(const ItemSet& i_other);
    ItemSet operator+(ItemSet i_other) const;
    ItemSet operator-(ItemSet i_other) const;
    ItemSet common(const ItemSet& i_other) const;

    ItemSet connected(const ItemSet& i_other) const;
    ItemSet connected(const char* i_typeName) const;
    ItemSet connected(const char* i_typeName, Value i_value) const;
    ItemSet connected(Item i_item) const;
    ItemSet notConnected(const ItemSet& i_other) const;
    ItemSet notConnected(const char* i_typeName) const;
    ItemSet notConnected(const char* i_typeName, Value i_value) const;
    ItemSet notConnected(Item i_item) const;

    ItemSet items(const char* i_typeName) const;
    quint64 itemCount(const char* i_typeName) const;
    void disconnect(const char* i_typeName);
    // Removes every member from the store (members already removed meanwhile are skipped).
    void remove();

    QList<Item> sortNumeric(bool i_ascending) const;
    QList<Item> sortNumericBy(const char* i_typeName, bool i_ascending) const;
    QList<Item> sortAlphabetic(bool i_ascending, bool i_caseSensitive) const;
    QList<Item> sortAlphabeticBy(const char* i_typeName, bool i_ascending, bool i_caseSensitive) const;

private:
    // The member in place moves into the tree, which then holds every member.
    void spill() {
        m_many.insert(m_one);
        m_one = Item();
    }

    // The only member while the tree is empty; null otherwise.
    Item m_one;
    Tree m_many;
};

// All items of the named type.
ItemSet g(const char* i_typeName);
// The item of that type and value as a set, or the empty set; never creates.
ItemSet i(const char* i_typeName, Value i_value);
