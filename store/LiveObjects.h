#pragma once

#include "store/Item.h"

#include <unordered_set>

// The objects of one class alive now. An item whose value is an object's address is taken as that
// object only while it lives, so a stale or forged value is never followed.
template <class T> class LiveObjects {
public:
    static void Add(const T* ip_object) { Objects().insert(ip_object); }
    static void Remove(const T* ip_object) { Objects().erase(ip_object); }

    // The live object the item names, or null (also for a null item).
    static T* Find(const Item& i_item) {
        if (i_item.isNull())
            return nullptr;
        const T* p_object = i_item.asPtr<T>();
        return Objects().count(p_object) ? const_cast<T*>(p_object) : nullptr;
    }

    // Every live object, in no order.
    static const std::unordered_set<const T*>& All() { return Objects(); }

private:
    static std::unordered_set<const T*>& Objects() {
        static std::unordered_set<const T*> s_objects;
        return s_objects;
    }
};
