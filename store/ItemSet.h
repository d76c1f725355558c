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

// An ordered set of items, ordered by item identity (which carries no meaning). Most sets hold one
// or two members (an item's partners of one type): those are kept in place, with no allocation.
// From a third member on, all of them live in a B-tree, whose interface the set keeps. The set is
// two words, so that an item's partner map, which holds a set per partner type, keeps ten types
// in one node.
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

        reference operator*() const { return mp_inPlace ? mp_inPlace[m_at] : *m_it; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (mp_inPlace)
                ++m_at;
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
            if (mp_inPlace)
                --m_at;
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
            return mp_inPlace == i_other.mp_inPlace && m_at == i_other.m_at && m_it == i_other.m_it;
        }
        bool operator!=(const const_iterator& i_other) const { return !(*this == i_other); }

    private:
        friend class ItemSet;
        const_iterator(const Item* ip_inPlace, int i_at) : mp_inPlace(ip_inPlace), m_at(i_at) {}
        explicit const_iterator(Tree::const_iterator i_it) : m_it(i_it) {}

        // The members in place, or null for a position in the tree.
        const Item* mp_inPlace = nullptr;
        int m_at = 0;
        Tree::const_iterator m_it;
    };
    using iterator = const_iterator;
    using reverse_iterator = std::reverse_iterator<const_iterator>;
    using const_reverse_iterator = reverse_iterator;

    ItemSet() = default;
    ItemSet(std::initializer_list<Item> i_items) { insert(i_items); }
    template <class InputIt> ItemSet(InputIt i_first, InputIt i_last) { insert(i_first, i_last); }
    ItemSet(const ItemSet& i_other) {
        if (!i_other.inTree()) {
            m_in[0] = i_other.m_in[0];
            m_in[1] = i_other.m_in[1];
        } else if (!i_other.tree()->empty()) {
            setTree(new Tree(*i_other.tree()));
        }
    }
    ItemSet& operator=(const ItemSet& i_other) {
        if (this != &i_other) {
            ItemSet copy(i_other);
            swap(copy);
        }
        return *this;
    }
    ItemSet(ItemSet&& io_other) noexcept : m_in{io_other.m_in[0], io_other.m_in[1]} {
        io_other.m_in[0] = io_other.m_in[1] = Item();
    }
    ItemSet& operator=(ItemSet&& io_other) noexcept {
        if (this != &io_other) {
            clear();
            swap(io_other);
        }
        return *this;
    }
    ~ItemSet() {
        if (inTree())
            delete tree();
    }

    const_iterator begin() const {
        return inTree() ? const_iterator(tree()->begin()) : const_iterator(m_in, 0);
    }
    const_iterator end() const {
        return inTree() ? const_iterator(tree()->end()) : const_iterator(m_in, inPlaceCount());
    }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }

    bool empty() const { return inTree() ? tree()->empty() : m_in[0].isNull(); }
    size_type size() const { return inTree() ? tree()->size() : static_cast<size_type>(inPlaceCount()); }

    bool contains(const Item& i_item) const {
        if (inTree())
            return tree()->contains(i_item);
        return i_item.isNotNull() && (m_in[0] == i_item || m_in[1] == i_item);
    }
    size_type count(const Item& i_item) const { return contains(i_item) ? 1 : 0; }
    const_iterator find(const Item& i_item) const {
        if (inTree())
            return const_iterator(tree()->find(i_item));
        if (i_item.isNotNull())
            for (int n = 0; n < 2; ++n)
                if (m_in[n] == i_item)
                    return const_iterator(m_in, n);
        return end();
    }
    const_iterator lower_bound(const Item& i_item) const {
        if (inTree())
            return const_iterator(tree()->lower_bound(i_item));
        int at = 0;
        while (at < inPlaceCount() && m_in[at] < i_item)
            ++at;
        return const_iterator(m_in, at);
    }
    const_iterator upper_bound(const Item& i_item) const {
        if (inTree())
            return const_iterator(tree()->upper_bound(i_item));
        int at = 0;
        while (at < inPlaceCount() && !(i_item < m_in[at]))
            ++at;
        return const_iterator(m_in, at);
    }

    std::pair<const_iterator, bool> insert(const Item& i_member) {
        const Item item = i_member; // may be one of the members, which move below
        if (!inTree()) {
            if (item.isNotNull()) {
                if (const_iterator found = find(item); found != end())
                    return {found, false};
                // Only real items are kept in place: a null one marks a place empty.
                if (m_in[0].isNull()) {
                    m_in[0] = item;
                    return {const_iterator(m_in, 0), true};
                }
                if (m_in[1].isNull()) {
                    if (item < m_in[0]) {
                        m_in[1] = m_in[0];
                        m_in[0] = item;
                        return {const_iterator(m_in, 0), true};
                    }
                    m_in[1] = item;
                    return {const_iterator(m_in, 1), true};
                }
            }
            spill();
        }
        const auto inserted = tree()->insert(item);
        return {const_iterator(inserted.first), inserted.second};
    }
    const_iterator insert(const_iterator i_hint, const Item& i_member) {
        if (!inTree() || i_hint.mp_inPlace)
            return insert(i_member).first;
        return const_iterator(tree()->insert(i_hint.m_it, i_member));
    }
    template <class InputIt> void insert(InputIt i_first, InputIt i_last) {
        for (; i_first != i_last; ++i_first)
            insert(end(), *i_first);
    }
    void insert(std::initializer_list<Item> i_items) { insert(i_items.begin(), i_items.end()); }

    size_type erase(const Item& i_member) {
        if (inTree())
            return tree()->erase(i_member);
        const const_iterator found = find(i_member);
        if (found == end())
            return 0;
        erase(found);
        return 1;
    }
    const_iterator erase(const_iterator i_position) {
        if (!i_position.mp_inPlace)
            return const_iterator(tree()->erase(i_position.m_it));
        // The member after it takes its place.
        if (i_position.m_at == 0)
            m_in[0] = m_in[1];
        m_in[1] = Item();
        return const_iterator(m_in, i_position.m_at);
    }
    const_iterator erase(const_iterator i_first, const_iterator i_last) {
        if (i_first == i_last)
            return i_last;
        if (!i_first.mp_inPlace)
            return const_iterator(tree()->erase(i_first.m_it, i_last.m_it));
        for (int n = i_first.m_at; n < i_last.m_at; ++n)
            erase(const_iterator(m_in, i_first.m_at));
        return const_iterator(m_in, i_first.m_at);
    }
    void clear() {
        if (inTree())
            delete tree();
        m_in[0] = m_in[1] = Item();
    }
    void swap(ItemSet& io_other) noexcept {
        std::swap(m_in[0], io_other.m_in[0]);
        std::swap(m_in[1], io_other.m_in[1]);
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
    // In place, the members fill the places in order; in the tree, the first place is null and
    // the second holds the tree, a state no set in place has.
    bool inTree() const { return m_in[0].isNull() && m_in[1].isNotNull(); }
    Tree* tree() const { return reinterpret_cast<Tree*>(m_in[1].body()); }
    void setTree(Tree* ip_tree) {
        m_in[0] = Item();
        m_in[1] = Item(reinterpret_cast<ItemBody*>(ip_tree));
    }
    int inPlaceCount() const { return m_in[0].isNull() ? 0 : m_in[1].isNull() ? 1 : 2; }
    // The members in place move into a tree, which then holds every member.
    void spill() {
        auto* tree = new Tree;
        for (int n = 0; n < inPlaceCount(); ++n)
            tree->insert(tree->end(), m_in[n]);
        setTree(tree);
    }

    Item m_in[2];
};
static_assert(sizeof(ItemSet) == 2 * sizeof(void*), "a partner map keeps ten sets in a node");

// All items of the named type.
ItemSet g(const char* i_typeName);
// The item of that type and value as a set, or the empty set; never creates.
ItemSet i(const char* i_typeName, Value i_value);
