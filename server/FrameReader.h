#pragma once

#include "store/MemStream.h"

#include <QIODevice>
#include <QtGlobal>

#include <functional>

// Cuts a device's byte stream into length-prefixed frames: a u32 little-endian length, then that
// many body bytes. Optionally every frame starts with a 32-bit key in clear, the length and the
// body then being masked with it. Each use gives its bounds on the length, how the body's storage
// is made, and its own answer to a length out of bounds. Nothing is allocated for a length before
// it has passed the bounds.
class FrameReader {
public:
    enum class Collect {
        // The body's storage is made once, at the announced length, when the frame starts.
        WholeAtStart,
        // The storage grows with the bytes that really arrive, not with the announced length.
        AsArrives,
        // Nothing is taken from the device until the whole frame is there; no state is kept
        // between reads, so one reader (and its one buffer) can serve many devices.
        InDevice,
    };

    // Masks or unmasks bytes in place, going on from the key given; returns the last key used.
    using Unmask = quint32 (*)(char* iop_bytes, qint64 i_length, quint32 i_key);

    struct Handlers {
        // Each complete body, read index at 0; valid only during the call. False stops reading at
        // once (the connection was ended, replaced or handed on).
        std::function<bool(MemStream& i_body)> body;
        // A length outside the bounds: nothing more is read; the reader is ready for a new
        // connection when this runs.
        std::function<void(quint32 i_length)> badLength;
        // Optional: body bytes were added, taking the collected count from i_before to i_after.
        std::function<void(quint32 i_before, quint32 i_after)> progress;
    };

    FrameReader(quint32 i_minLength, quint32 i_maxLength, Collect i_collect = Collect::WholeAtStart);

    // Keyed frames from now on (null: plain frames). Set before the first byte of a connection.
    void setUnmask(Unmask ip_unmask) { mp_unmask = ip_unmask; }
    // Taken when the next frame starts; a frame being collected keeps the way it started with.
    void setCollect(Collect i_collect) { m_collect = i_collect; }

    // Takes what the device holds now (its bytesAvailable() asked once) and hands each complete
    // body to the handler, in order; a partial frame is kept for the next call. Returns false when
    // it stopped on a bad length or on the handler's word. The reader must outlive the call.
    bool read(QIODevice& io_device, const Handlers& i_handlers);

    // Drops a partial frame: the next byte is the start of a frame.
    void reset();

    // Bounds one read() to a slice: at most this many frames, or this long, whichever ends
    // first (0: no bound of that kind). A burst then takes several turns of the event loop.
    void setSlice(int i_maxFrames, int i_maxMs) {
        m_sliceFrames = i_maxFrames;
        m_sliceMs = i_maxMs;
    }
    // The last read() stopped at the end of its slice with bytes still waiting in the device:
    // the owner reads again in a later turn, as no new readyRead() may come for them.
    bool sliceEnded() const { return m_sliceEnded; }

    bool haveLength() const { return m_haveLength; }
    quint32 frameLength() const { return m_length; }
    // The body bytes of the current frame collected so far, and their storage.
    const MemStream& buffer() const { return m_buffer; }
    // Room kept between frames: storage grown for a frame larger than this is let go once the
    // frame is handled, so that one large frame does not pin it for the rest of the connection.
    static constexpr int kKeptCapacity = 1024 * 1024;
    int capacity() const { return m_buffer.GetBufferSize(); }

private:
    quint32 m_minLength;
    quint32 m_maxLength;
    Collect m_collect;
    Collect m_frameCollect;
    Unmask mp_unmask = nullptr;
    bool m_haveLength = false;
    quint32 m_length = 0;
    // The current keyed frame's key after unmasking its length: the body goes on from it.
    quint32 m_key = 0;
    MemStream m_buffer;
    int m_sliceFrames = 0;
    int m_sliceMs = 0;
    bool m_sliceEnded = false;

    // Empties the buffer, with fresh storage when the old one grew past kKeptCapacity.
    void releaseBuffer();
};
