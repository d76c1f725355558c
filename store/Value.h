#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// The text key of an item: one byte string. Numbers and object addresses are kept in decimal,
// QString as UTF-8 cut at the first NUL.
class Value {
public:
    Value() = default;
    Value(const char* i_text);
    Value(char* i_text) : Value(static_cast<const char*>(i_text)) {}
    Value(const std::string& i_bytes) : m_bytes(i_bytes) {}
    Value(std::string&& i_bytes) : m_bytes(std::move(i_bytes)) {}
    Value(const QString& i_text);
    Value(int i_number);
    Value(unsigned int i_number);
    Value(long long i_number);
    // long and the unsigned 64-bit forms would otherwise be ambiguous between the ones above.
    Value(long i_number) : Value(static_cast<long long>(i_number)) {}
    Value(unsigned long i_number);
    Value(unsigned long long i_number);
    // An object's address, as an unsigned decimal number of pointer width.
    template <class T>
    Value(T* ip_object)
        : Value(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(ip_object))) {}

    const std::string& bytes() const { return m_bytes; }
    std::string_view view() const { return m_bytes; }
    bool operator==(const Value& i_other) const { return m_bytes == i_other.m_bytes; }
    bool operator!=(const Value& i_other) const { return m_bytes != i_other.m_bytes; }
    bool operator<(const Value& i_other) const { return m_bytes < i_other.m_bytes; }

private:
    std::string m_bytes;
};

// The standard hash of the value's bytes.
struct ValueHash {
    std::size_t operator()(const Value& i_value) const {
        return std::hash<std::string_view>()(i_value.view());
    }
};
