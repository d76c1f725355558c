#pragma once

#include "store/InputStream.h"
#include "store/OutputStream.h"

#include <QSharedPointer>
#include <QtGlobal>

// A growable memory buffer with a read index and a write index. Copies share the buffer and both
// indices: a stream passed on is the same stream.
class MemStream : public virtual InputStream, public virtual OutputStream {
public:
    struct Buffer {
        Buffer();
        ~Buffer();
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;

        qint32 m_readIndex = 0;
        qint32 m_writeIndex = 0;
        qint32 m_bufferSize = 256;
        char* mp_data = nullptr;
    };

    MemStream();
    ~MemStream() override = default;

    // Fails, consuming nothing, when fewer than i_length bytes are unread.
    bool ReadBuffer(void* ip_buffer, unsigned long i_length) override;
    bool WriteBuffer(const void* ip_buffer, unsigned long i_length) override;
    void WriteBuf(const void* ip_buffer, long i_length);

    void Reset();
    // Only on an empty stream: makes room for i_size bytes without copying.
    void EnsureBufferCapacity(int i_size);
    char* GetWriteBuffer() const;
    void AdvanceWriteIndex(int i_count);
    char* GetBuffer() const;
    char* GetReadBuffer() const;
    int GetReadIndex() const;
    int GetWriteIndex() const;
    int GetPendingReadLength() const;
    // The bytes the storage holds room for.
    int GetBufferSize() const;

private:
    QSharedPointer<Buffer> mp_buffer;
};
