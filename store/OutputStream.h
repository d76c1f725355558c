#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>

class StreamWritable;

// The writing side of the wire encoding: little-endian integers, one-byte booleans, strings as
// a u32 byte count and the bytes, containers as a u32 count and the elements. A write stops and
// fails at the first WriteBuffer that fails.
class OutputStream {
public:
    virtual ~OutputStream() = default;
    // Appends exactly i_length bytes, or fails.
    virtual bool WriteBuffer(const void* ip_buffer, unsigned long i_length) = 0;

    bool Write(bool i_value);
    bool Write(char i_value);
    bool Write(signed char i_value);
    bool Write(unsigned char i_value);
    bool Write(int i_value);
    bool Write(unsigned int i_value);
    bool Write(long i_value);
    bool Write(unsigned long i_value);
    bool Write(long long i_value);
    bool Write(unsigned long long i_value);
    // Every byte, NUL bytes included.
    bool Write(const std::string& i_bytes);
    // UTF-8, cut before the first NUL.
    bool Write(const QString& i_text);
    bool Write(const StreamWritable& i_record);
    // A pointer would otherwise silently become a bool.
    template <class T> bool Write(T*) = delete;

    template <class A, class B> bool Write(const std::pair<A, B>& i_pair) {
        return Write(i_pair.first) && Write(i_pair.second);
    }

    template <class T> bool Write(const std::list<T>& i_list) {
        if (!WriteCount(i_list.size()))
            return false;
        for (const T& element : i_list)
            if (!Write(element))
                return false;
        return true;
    }

    template <class T> bool Write(const QList<T>& i_list) {
        if (!WriteCount(static_cast<std::size_t>(i_list.size())))
            return false;
        for (const T& element : i_list)
            if (!Write(element))
                return false;
        return true;
    }

    template <class T, class C> bool Write(const std::set<T, C>& i_set) {
        if (!WriteCount(i_set.size()))
            return false;
        for (const T& element : i_set)
            if (!Write(element))
                return false;
        return true;
    }

    template <class K, class V, class C> bool Write(const std::map<K, V, C>& i_map) {
        if (!WriteCount(i_map.size()))
            return false;
        for (const auto& entry : i_map)
            if (!Write(entry.first) || !Write(entry.second))
                return false;
        return true;
    }

private:
    bool WriteCount(std::size_t i_count);
};
