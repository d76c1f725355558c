#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

// Measures the event loop as a user feels it: a zero-interval timer notes the gap between its own
// runs, so a long gap is a turn in which nothing else (a repaint, a click) could have run.
// An idle loop beats every few microseconds, so gaps under a millisecond only go into a fixed
// histogram and the meter's own memory stays small beside what a bench measures.
class TurnMeter : public QObject {
public:
    explicit TurnMeter(QObject* i_parent = nullptr) : QObject(i_parent) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, &TurnMeter::Beat);
    }

    void Start() {
        m_long.clear();
        m_short.fill(Bin{});
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void Stop() {
        Beat();
        m_timer.stop();
    }

    // Milliseconds since Start.
    double Elapsed() const { return m_clock.nsecsElapsed() / 1e6; }
    double Longest() const { return Longest(0, 1e300); }
    // The longest turn that ended after i_from and by i_to (milliseconds since Start).
    double Longest(double i_from, double i_to) const {
        double longest = 0;
        for (const Gap& gap : m_long)
            if (gap.end > i_from && gap.end <= i_to)
                longest = std::max(longest, gap.length);
        if (longest == 0)
            for (std::size_t bin = m_short.size(); bin-- > 0;)
                if (m_short[bin].count > 0)
                    return (bin + 1) * kBinMs;
        return longest;
    }
    // The turn that a moment of the run falls in, at that fraction of the run's time: 99 % of the
    // time an input waits behind a turn no longer than this. Weighted by time, as the idle beats
    // would make any count of turns read zero. Below a millisecond, the upper edge of its bin.
    double Percentile(double i_fraction = 0.99) const {
        std::vector<double> lengths;
        lengths.reserve(m_long.size());
        double total = 0;
        for (const Gap& gap : m_long) {
            lengths.push_back(gap.length);
            total += gap.length;
        }
        for (const Bin& bin : m_short)
            total += bin.time;
        if (total <= 0)
            return 0.0;
        const double wanted = i_fraction * total;
        double sum = 0;
        for (std::size_t bin = 0; bin < m_short.size(); ++bin) {
            sum += m_short[bin].time;
            if (sum >= wanted && m_short[bin].count > 0)
                return (bin + 1) * kBinMs;
        }
        std::sort(lengths.begin(), lengths.end());
        for (double length : lengths) {
            sum += length;
            if (sum >= wanted)
                return length;
        }
        return lengths.empty() ? kShortMs : lengths.back();
    }

    // "<name> longest turn: N ms (aim A ms)" and, with a p99 aim, "<name> p99 turn: N ms (aim A ms)".
    void Print(const char* i_name, double i_longestAim, double i_p99Aim = 0.0) const {
        std::printf("%s longest turn: %.1f ms (aim %.0f ms)\n", i_name, Longest(), i_longestAim);
        if (i_p99Aim > 0.0)
            std::printf("%s p99 turn: %.1f ms (aim %.0f ms)\n", i_name, Percentile(), i_p99Aim);
        std::fflush(stdout);
    }

private:
    static constexpr double kShortMs = 1.0;
    static constexpr double kBinMs = 0.05;
    struct Gap {
        double end;
        double length;
    };
    struct Bin {
        long count = 0;
        double time = 0;
    };

    void Beat() {
        const double now = Elapsed();
        const double gap = now - m_last;
        m_last = now;
        if (gap >= kShortMs) {
            m_long.push_back({now, gap});
            return;
        }
        Bin& bin = m_short[std::min(m_short.size() - 1, static_cast<std::size_t>(gap / kBinMs))];
        ++bin.count;
        bin.time += gap;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    std::vector<Gap> m_long;
    std::array<Bin, 20> m_short{};
};
