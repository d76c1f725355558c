/*
 * Adds up the bytes of a transfer and derives two rates from them. addBytes feeds the total and a
 * ring of spaced samples; the recent rate compares two samples, while the average divides the
 * whole total by the time since construction.
 */
#include "transfers/TransferSpeedMeter.h"

#include "store/Clock.h"

namespace {
qint64 NowMs() {
    return Clock::NowMs();
}
} // namespace

TransferSpeedMeter::TransferSpeedMeter() : m_startMs(NowMs()) {}

const std::pair<qint64, qint64>& TransferSpeedMeter::sample(int i_index) const {
    return m_samples[(m_first + i_index) % kMaxSamples];
}

void TransferSpeedMeter::addBytes(qint64 i_bytes) {
    const qint64 now = NowMs();
    m_totalBytes += i_bytes;
    if (m_count > 0) {
        // Bytes that come too soon for a new sample are still in the total, so the next sample
        // includes them.
        const qint64 sinceNewest = now - sample(m_count - 1).second;
        if (sinceNewest < kSampleIntervalMs)
            return;
    }
    if (m_count == kMaxSamples) {
        m_samples[m_first] = {m_totalBytes, now};
        m_first = (m_first + 1) % kMaxSamples;
    } else {
        m_samples[(m_first + m_count) % kMaxSamples] = {m_totalBytes, now};
        ++m_count;
    }
}

qint64 TransferSpeedMeter::getBytesPerSecond() const {
    if (m_count < 2)
        return 0;
    const qint64 now = NowMs();
    const auto& last = sample(m_count - 1);
    // The oldest sample within the window, but never later than the second newest.
    int base = m_count - 2;
    // With samples at 0, 500 and so on to 4500 ms and the time at 5500, the first is 5500 ms old
    // and is skipped; the second, exactly 5000 old, becomes the base.
    for (int i = 0; i < m_count - 2; ++i) {
        if (now - sample(i).second <= kWindowMs) {
            base = i;
            break;
        }
    }
    const double seconds = (last.second - sample(base).second) / 1000.0;
    if (seconds == 0)
        return 0;
    return static_cast<qint64>((last.first - sample(base).first) / seconds);
}

qint64 TransferSpeedMeter::getTotalBytesPerSecond() const {
    const qint64 elapsed = NowMs() - m_startMs;
    if (elapsed == 0)
        return 0;
    return static_cast<qint64>(m_totalBytes / (elapsed / 1000.0));
}
