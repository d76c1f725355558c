#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <unordered_map>

// The heap values that pointer items name by address. Only what this registry handed out is ever
// deleted: an item value that is not one of its addresses is never taken as a pointer.
template <class T> class PointerRegistry {
public:
    // A new value and the text to store as the item's value.
    T* allocate(QString& o_address) {
        auto object = std::make_unique<T>();
        T* p_object = object.get();
        const quintptr key = reinterpret_cast<quintptr>(p_object);
        m_objects.emplace(key, std::move(object));
        o_address = QString::number(static_cast<qulonglong>(key));
        return p_object;
    }

    // The value behind an item's text, or null when the text names nothing handed out here.
    T* find(const QString& i_address) const {
        const auto it = m_objects.find(parse(i_address));
        return it == m_objects.end() ? nullptr : it->second.get();
    }

    // Frees the value behind the text; a text naming nothing handed out here changes nothing.
    bool release(const QString& i_address) { return m_objects.erase(parse(i_address)) > 0; }

    std::size_t size() const { return m_objects.size(); }

private:
    static quintptr parse(const QString& i_address) {
        bool ok = false;
        const qulonglong value = i_address.toULongLong(&ok);
        return ok ? static_cast<quintptr>(value) : 0;
    }

    std::unordered_map<quintptr, std::unique_ptr<T>> m_objects;
};
