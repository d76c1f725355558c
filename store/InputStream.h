#pragma once

#include <QString>
#include <QtGlobal>

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>

class StreamReadable;

// Counts and string lengths above this are refused on reading: what a peer announces never
// makes us allocate or loop without bound.
constexpr quint32 kMaxStreamCount = 0x20000;

// The reading side of the wire encoding. Reads report failure only through their result; what
// was consumed before a failure stays consumed, and a container keeps the elements read so far.
class InputStream {
public:
    virtual ~InputStream() = default;
    // Copies exactly i_length bytes, or fails.
    virtual bool ReadBuffer(void* ip_buffer, unsigned long i_length) = 0;

    bool Read(bool& o_value);
    bool Read(char& o_value);
    bool Read(signed char& o_value);
    bool Read(unsigned char& o_value);
    bool Read(int& o_value);
    bool Read(unsigned int& o_value);
    bool Read(long& o_value);
    bool Read(unsigned long& o_value);
    bool Read(long long& o_value);
    bool Read(unsigned long long& o_value);
    // A u32 byte count, then the bytes; kept up to the first NUL.
    bool Read(std::string& o_bytes);
    // As the byte string, then decoded: UTF-8 when exact, else through the code page.
    bool Read(QString& o_text);
    bool Read(StreamReadable& o_record);

    template <class A, class B> bool Read(std::pair<A, B>& o_pair) {
        return Read(o_pair.first) && Read(o_pair.second);
    }

    template <class T> bool Read(std::list<T>& o_list) {
        o_list.clear();
        quint32 count = 0;
        if (!ReadCount(count))
            return false;
        T element{};
        for (quint32 i = 0; i < count; ++i) {
            if (!Read(element))
                return false;
            o_list.push_back(element);
        }
        return true;
    }

    template <class T, class C> bool Read(std::set<T, C>& o_set) {
        o_set.clear();
        quint32 count = 0;
        if (!ReadCount(count))
            return false;
        T element{};
        for (quint32 i = 0; i < count; ++i) {
            if (!Read(element))
                return false;
            o_set.insert(element);
        }
        return true;
    }

    template <class K, class V, class C> bool Read(std::map<K, V, C>& o_map) {
        o_map.clear();
        quint32 count = 0;
        if (!ReadCount(count))
            return false;
        K key{};
        V value{};
        for (quint32 i = 0; i < count; ++i) {
            if (!Read(key) || !Read(value))
                return false;
            o_map[key] = value;
        }
        return true;
    }

private:
    // Whether at least i_length unread bytes may be there; only a memory stream can tell.
    bool MayHold(quint32 i_length);
    bool ReadCount(quint32& o_count);
};
