#pragma once

#include <QtGlobal>

#include <utility>

// Measures the rate of one transfer: a bounded list of (bytes so far, time) samples, at most one
// per half second, so its memory stays fixed however long the transfer runs.
class TransferSpeedMeter {
public:
    TransferSpeedMeter();

    void addBytes(qint64 i_bytes);
    // The rate over about the last five seconds, measured between samples.
    qint64 getBytesPerSecond() const;
    // The average rate since the meter was created.
    qint64 getTotalBytesPerSecond() const;

    qint64 totalBytes() const { return m_totalBytes; }
    int sampleCount() const { return m_count; }

    static constexpr int kMaxSamples = 10;
    static constexpr qint64 kSampleIntervalMs = 500;
    static constexpr qint64 kWindowMs = 5000;

private:
    const std::pair<qint64, qint64>& sample(int i_index) const;

    qint64 m_startMs;
    qint64 m_totalBytes = 0;
    // A ring of (bytes, ms), oldest at m_first.
    std::pair<qint64, qint64> m_samples[kMaxSamples];
    int m_first = 0;
    int m_count = 0;
};
