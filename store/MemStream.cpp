/*
 * Appends bytes at a write index and hands them back from a read index, both kept with the storage
 * in one Buffer that copies of a stream share. Reading frees no room; Reset takes both indices
 * back to the start and keeps the storage. Growth replaces the storage, so pointers got earlier
 * from GetBuffer, GetReadBuffer or GetWriteBuffer are stale after it. To fill the storage
 * directly, make room with EnsureBufferCapacity, write at GetWriteBuffer, then report the bytes
 * with AdvanceWriteIndex.
 */
#include "store/MemStream.h"

#include <QtGlobal>

#include <cstring>
#include <limits>

namespace {

// Kept in release builds too: breaking either condition would write outside the storage.
void Check(bool i_condition, const char* i_text) {
    if (!i_condition)
        qFatal("ASSERT: \"%s\" in %s", i_text, __FILE__);
}

} // namespace

// The size must equal the initial m_bufferSize, which the capacity tests go by.
MemStream::Buffer::Buffer() : mp_data(new char[256]) {}

MemStream::Buffer::~Buffer() {
    delete[] mp_data;
}

MemStream::MemStream() : mp_buffer(new Buffer) {}

bool MemStream::ReadBuffer(void* ip_buffer, unsigned long i_length) {
    Buffer& buffer = *mp_buffer;
    // The read index never passes the write index, so the difference is not negative.
    const unsigned long pending = static_cast<unsigned long>(buffer.m_writeIndex - buffer.m_readIndex);
    if (i_length > pending)
        return false;
    if (i_length > 0)
        std::memcpy(ip_buffer, buffer.mp_data + buffer.m_readIndex, i_length);
    buffer.m_readIndex += static_cast<qint32>(i_length);
    return true;
}

bool MemStream::WriteBuffer(const void* ip_buffer, unsigned long i_length) {
    Buffer& buffer = *mp_buffer;
    const unsigned long long newWrite = static_cast<unsigned long long>(buffer.m_writeIndex) + i_length;
    // The indices are 32-bit; a stream cannot grow past them.
    if (newWrite >= static_cast<unsigned long long>(std::numeric_limits<qint32>::max()))
        return false;
    // Storage grows already when it would be exactly full: with 256 bytes, a write ending at 256
    // makes it 512.
    if (newWrite >= static_cast<unsigned long long>(buffer.m_bufferSize)) {
        unsigned long long capacity = static_cast<unsigned long long>(buffer.m_bufferSize);
        while (capacity <= newWrite)
            capacity *= 2;
        // Doubling can reach 2^31, which m_bufferSize cannot hold. The capped size still exceeds
        // newWrite, because of the limit tested above.
        if (capacity > static_cast<unsigned long long>(std::numeric_limits<qint32>::max()))
            capacity = static_cast<unsigned long long>(std::numeric_limits<qint32>::max());
        // Allocated before the old storage is freed, so a throwing new leaves the stream as it
        // was.
        char* storage = new char[capacity];
        if (buffer.m_writeIndex > 0)
            std::memcpy(storage, buffer.mp_data, static_cast<std::size_t>(buffer.m_writeIndex));
        delete[] buffer.mp_data;
        buffer.mp_data = storage;
        buffer.m_bufferSize = static_cast<qint32>(capacity);
    }
    if (i_length > 0)
        std::memcpy(buffer.mp_data + buffer.m_writeIndex, ip_buffer, i_length);
    buffer.m_writeIndex = static_cast<qint32>(newWrite);
    return true;
}

void MemStream::WriteBuf(const void* ip_buffer, long i_length) {
    if (i_length > 0)
        WriteBuffer(ip_buffer, static_cast<unsigned long>(i_length));
}

void MemStream::Reset() {
    mp_buffer->m_readIndex = 0;
    mp_buffer->m_writeIndex = 0;
}

void MemStream::EnsureBufferCapacity(int i_size) {
    // The old bytes are not carried over, so unread content would be lost; a failed check ends the
    // process.
    Check(mp_buffer->m_writeIndex == 0, "mp_buffer->m_writeIndex == 0");
    if (mp_buffer->m_bufferSize < i_size) {
        char* storage = new char[static_cast<std::size_t>(i_size)];
        delete[] mp_buffer->mp_data;
        mp_buffer->mp_data = storage;
        mp_buffer->m_bufferSize = i_size;
    }
}

char* MemStream::GetWriteBuffer() const {
    return mp_buffer->mp_data + mp_buffer->m_writeIndex;
}

void MemStream::AdvanceWriteIndex(int i_count) {
    const long long newWrite = static_cast<long long>(mp_buffer->m_writeIndex) + i_count;
    // Tested before the index is stored. Filling the storage to its last byte is allowed here, and
    // the next non-empty write grows it.
    Check(i_count >= 0 && newWrite <= mp_buffer->m_bufferSize,
          "mp_buffer->m_writeIndex <= mp_buffer->m_bufferSize");
    mp_buffer->m_writeIndex = static_cast<qint32>(newWrite);
}

char* MemStream::GetBuffer() const {
    return mp_buffer->mp_data;
}
char* MemStream::GetReadBuffer() const {
    return mp_buffer->mp_data + mp_buffer->m_readIndex;
}
int MemStream::GetReadIndex() const {
    return mp_buffer->m_readIndex;
}
int MemStream::GetWriteIndex() const {
    return mp_buffer->m_writeIndex;
}
int MemStream::GetPendingReadLength() const {
    return mp_buffer->m_writeIndex - mp_buffer->m_readIndex;
}
int MemStream::GetBufferSize() const {
    return mp_buffer->m_bufferSize;
}
