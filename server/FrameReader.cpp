/*
 * Works through the bytes the device held when read() began: take a header, check its length,
 * collect the body, unmask it, hand it on and empty the buffer. A frame cut short stays in
 * m_haveLength, m_length, m_key and the write index of m_buffer, and the next read() goes on from
 * there. In the InDevice mode the wait happens earlier, with the header still unread in the
 * device, so these members hold nothing between calls.
 */
#include "server/FrameReader.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <algorithm>

namespace {

// What an unbounded body may have us hold per read before the rest of it arrives.
constexpr qint64 kArrivalChunk = 65536;

} // namespace

FrameReader::FrameReader(quint32 i_minLength, quint32 i_maxLength, Collect i_collect)
    : m_minLength(i_minLength), m_maxLength(i_maxLength), m_collect(i_collect), m_frameCollect(i_collect) {}

void FrameReader::reset() {
    m_haveLength = false;
    m_length = 0;
    m_key = 0;
    releaseBuffer();
}

void FrameReader::releaseBuffer() {
    if (m_buffer.GetBufferSize() > kKeptCapacity)
        m_buffer = MemStream();
    else
        m_buffer.Reset();
}

bool FrameReader::read(QIODevice& io_device, const Handlers& i_handlers) {
    m_sliceEnded = false;
    qint64 avail = io_device.bytesAvailable();
    QElapsedTimer sliceTime;
    if (m_sliceMs > 0)
        sliceTime.start();
    int frames = 0;
    while (avail > 0) {
        if (!m_haveLength) {
            // A keyed header is 4 bytes of key and 4 of masked length; a plain one is the length
            // alone.
            const qint64 header = mp_unmask ? 8 : 4;
            if (avail < header)
                return true;
            char bytes[8];
            const bool peekOnly = m_collect == Collect::InDevice;
            // Peeking leaves the header in place, so a frame not yet complete is examined afresh
            // at the next call.
            const qint64 got = peekOnly ? io_device.peek(bytes, header) : io_device.read(bytes, header);
            if (got != header)
                return true;
            quint32 key = 0;
            if (mp_unmask) {
                // Unmasks the length in place and returns the key from which the body goes on.
                key = mp_unmask(bytes + 4, 4, qFromLittleEndian<quint32>(bytes));
            }
            const quint32 length = qFromLittleEndian<quint32>(bytes + header - 4);
            if (length < m_minLength || length > m_maxLength) {
                // Comes before the handler, which may then start a new connection on a clean
                // reader.
                reset();
                if (i_handlers.badLength)
                    i_handlers.badLength(length);
                return false;
            }
            if (peekOnly) {
                // The device collects the body; the frame is taken once it is all there.
                if (avail - header < static_cast<qint64>(length))
                    return true;
                io_device.skip(header);
            }
            avail -= header;
            m_length = length;
            m_key = key;
            m_haveLength = true;
            // Fixed for the whole frame, so a setCollect() during a partial body cannot change how
            // the rest is stored.
            m_frameCollect = m_collect;
            m_buffer.Reset();
            if (m_frameCollect != Collect::AsArrives)
                m_buffer.EnsureBufferCapacity(static_cast<int>(length));
        }

        const quint32 before = static_cast<quint32>(m_buffer.GetWriteIndex());
        // A frame of length 0 skips the collecting and goes straight to the handler with an empty
        // body.
        if (before < m_length) {
            if (avail <= 0)
                return true;
            // Stops at the frame's end: with 10 bytes missing and 25 available it asks for 10,
            // leaving 15 for the next frame.
            const qint64 missing = std::min<qint64>(m_length - before, avail);
            qint64 got = 0;
            if (m_frameCollect == Collect::AsArrives) {
                char chunk[kArrivalChunk];
                got = io_device.read(chunk, std::min(missing, kArrivalChunk));
                if (got > 0)
                    m_buffer.WriteBuffer(chunk, static_cast<unsigned long>(got));
            } else {
                got = io_device.read(m_buffer.GetWriteBuffer(), missing);
                if (got > 0)
                    m_buffer.AdvanceWriteIndex(static_cast<int>(got));
            }
            const quint32 after = static_cast<quint32>(m_buffer.GetWriteIndex());
            if (got > 0 && i_handlers.progress)
                i_handlers.progress(before, after);
            if (after < m_length) {
                if (m_frameCollect == Collect::InDevice) {
                    // The device said the frame was there and then failed to give it: drop it
                    // rather than leave a partial frame in a reader that keeps none.
                    reset();
                    return true;
                }
                // The device gave nothing; the partial body is kept for the next call.
                if (got <= 0)
                    return true;
                avail -= got;
                continue;
            }
            avail -= got;
        }

        // Done once over the complete body, because m_key is the key for its first byte.
        if (mp_unmask && m_length > 0)
            mp_unmask(m_buffer.GetBuffer(), m_length, m_key);
        m_haveLength = false;
        // Shares the storage and the indices: what the handler leaves unread goes with the reset.
        MemStream body = m_buffer;
        const bool goOn = i_handlers.body(body);
        releaseBuffer();
        if (!goOn)
            return false;
        ++frames;
        // Checked only after a handled frame, so a slice that ends has delivered at least one.
        // With m_sliceFrames at 2 and five whole frames waiting, the call returns after the
        // second.
        if (avail > 0 && ((m_sliceFrames > 0 && frames >= m_sliceFrames) ||
                          (m_sliceMs > 0 && sliceTime.elapsed() >= m_sliceMs))) {
            m_sliceEnded = true;
            return true;
        }
    }
    return true;
}
