#pragma once

#include "store/DataSaver.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

// Reads through a buffer of its own. It knows how much of the file is left, so no count or
// length can make it allocate more than the file holds; every short read throws.
class DataFileReader {
public:
    explicit DataFileReader(QFile& i_file)
        : m_file(i_file), m_left(std::max<qint64>(0, i_file.size() - i_file.pos())) {}

    qint32 readInt() {
        char bytes[4];
        readBytes(bytes, 4);
        return qFromLittleEndian<qint32>(bytes);
    }
    unsigned char readByte() {
        char byte = 0;
        readBytes(&byte, 1);
        return static_cast<unsigned char>(byte);
    }
    void readString(std::string& o_bytes) {
        const std::size_t length = static_cast<std::size_t>(readLength());
        if (m_chunk.size() - m_pos >= length) {
            // Mostly the whole string is in the buffer: taken from there, up to its first NUL.
            const char* bytes = m_chunk.data() + m_pos;
            o_bytes.assign(bytes, strnlen(bytes, length));
            m_pos += length;
            m_left -= static_cast<qint64>(length);
            return;
        }
        o_bytes.resize(length);
        if (length > 0)
            readBytes(&o_bytes[0], length);
        o_bytes.resize(strnlen(o_bytes.data(), o_bytes.size()));
    }
    void skipString() { skip(readLength()); }
    // A count of records of at least i_recordSize bytes each must fit in what is left.
    qint32 readCount(qint64 i_recordSize) {
        const qint32 count = readInt();
        if (count < 0 || count > m_left / i_recordSize)
            throw DataLoadFailure();
        return count;
    }

private:
    qint32 readLength() {
        const qint32 length = readInt();
        if (length < 0 || length > kMaxDataFileString || length > m_left)
            throw DataLoadFailure();
        return length;
    }
    void readBytes(char* op_bytes, std::size_t i_length) {
        if (static_cast<qint64>(i_length) > m_left)
            throw DataLoadFailure();
        while (i_length > 0) {
            if (m_pos == m_chunk.size())
                fill();
            const std::size_t step = std::min(i_length, m_chunk.size() - m_pos);
            std::memcpy(op_bytes, m_chunk.data() + m_pos, step);
            m_pos += step;
            op_bytes += step;
            i_length -= step;
            m_left -= static_cast<qint64>(step);
        }
    }
    void skip(qint64 i_length) {
        if (i_length > m_left)
            throw DataLoadFailure();
        while (i_length > 0) {
            if (m_pos == m_chunk.size())
                fill();
            const std::size_t step = std::min(static_cast<std::size_t>(i_length), m_chunk.size() - m_pos);
            m_pos += step;
            i_length -= static_cast<qint64>(step);
            m_left -= static_cast<qint64>(step);
        }
    }
    void fill() {
        m_chunk.resize(static_cast<std::size_t>(std::min<qint64>(kChunk, m_left)));
        m_pos = 0;
        const qint64 got = m_file.read(&m_chunk[0], static_cast<qint64>(m_chunk.size()));
        if (got <= 0) {
            m_chunk.clear();
            throw DataLoadFailure(); // the file shrank while being read
        }
        m_chunk.resize(static_cast<std::size_t>(got));
    }

    static constexpr qsizetype kChunk = 1 << 20;

    QFile& m_file;
    qint64 m_left;
    std::string m_chunk;
    std::size_t m_pos = 0;
};
