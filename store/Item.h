#pragma once

#include "store/Value.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>

class ItemBody;
class ItemSet;
class Type;

// A handle to one item of the store, or none. Copying copies the handle; the store owns the body.
// A handle to a removed item must not be used again.
class Item {
public:
    Item() = default;
    explicit Item(ItemBody* ip_body) : mp_body(ip_body) {}
    // The item of that value in the named type, found with the type's item(): created when the
    // type auto-creates, else null when missing.
    Item(const char* i_typeName, Value i_value);
    // The first partner of the type named last that is joined to the item (typeName, value), or null.
    Item(const char* i_typeName, Value i_value, const char* i_subTypeName);

    bool isNull() const { return mp_body == nullptr; }
    bool isNotNull() const { return mp_body != nullptr; }
    ItemBody* body() const { return mp_body; }

    // Identity: an arbitrary but stable order by the body's address.
    bool operator==(const Item& i_other) const { return mp_body == i_other.mp_body; }
    bool operator!=(const Item& i_other) const { return mp_body != i_other.mp_body; }
    bool operator<(const Item& i_other) const {
        return reinterpret_cast<std::uintptr_t>(mp_body) < reinterpret_cast<std::uintptr_t>(i_other.mp_body);
    }

    Type* type() const;
    Value value() const;

    int asInt() const;
    unsigned int asUInt() const;
    long long asInt64() const;
    unsigned long long asUInt64() const;
    QDateTime asDateTime() const;
    QString asString() const;
    std::string asStdString() const;
    // The object whose address the value holds, read at pointer width; null for a null item.
    template <class T> T* asPtr() const {
        return reinterpret_cast<T*>(static_cast<std::uintptr_t>(asUInt64()));
    }

    // Joining and parting.
    Item connect(Item i_other);
    Item operator+=(Item i_other) { return connect(i_other); }
    void connect(const ItemSet& i_set);
    void operator+=(const ItemSet& i_set) { connect(i_set); }
    void disconnect(Item i_other);
    Item operator-=(Item i_other) {
        disconnect(i_other);
        return i_other;
    }
    void disconnect(const char* i_typeName);
    // Gets or makes the partner of the named type, as the relation allows.
    Item newItem(const char* i_typeName);

    // Queries on this item's connections; a null item answers null, false, empty or 0.
    Item hasItem(const char* i_typeName) const;
    Item ensureItem(const char* i_typeName) const { return hasItem(i_typeName); }
    bool isConnected(const char* i_typeName) const;
    bool isConnected(Type* ip_type) const;
    bool isConnected(Item i_other) const;
    bool isDisconnectedFromAll() const;
    ItemSet items(const char* i_typeName) const;
    void items(const char* i_typeName, ItemSet& o_set) const;
    quint64 itemCount(const char* i_typeName) const;

    // Removes the item with its connections; does nothing for a null item.
    void remove();

private:
    ItemBody* mp_body = nullptr;
};
