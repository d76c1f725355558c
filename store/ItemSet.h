#pragma once

#include "store/Item.h"
#include "store/Value.h"

#include <absl/container/btree_set.h>

#include <QList>
#include <QtGlobal>

// An ordered set of items, ordered by item identity (which carries no meaning). The B-tree's own
// insertion, erasure, lookup and iteration are used directly.
class ItemSet : public absl::btree_set<Item> {
public:
    using absl::btree_set<Item>::btree_set;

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
};

// All items of the named type.
ItemSet g(const char* i_typeName);
// The item of that type and value as a set, or the empty set; never creates.
ItemSet i(const char* i_typeName, Value i_value);
