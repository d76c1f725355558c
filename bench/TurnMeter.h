#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// Measures the event loop as a user feels it: a zero-interval timer notes the gap between its own
// runs, so a long gap is a turn in which nothing else (a repaint, a click) could have run.
class TurnMeter : public QObject {
public:
    explicit TurnMeter(QObject* i_parent = nullptr) : QObject(i_parent) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, &TurnMeter::Beat);
    }

    void Start() {
        m_gaps.clear();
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
    double Longest() const { return m_gaps.empty() ? 0.0 : *std::max_element(m_gaps.begin(), m_gaps.end()); }
    // The turn that 99 % of the turns are no longer than.
    double Percentile(double i_fraction = 0.99) const {
        if (m_gaps.empty())
            return 0.0;
        std::vector<double> sorted = m_gaps;
        const std::size_t at =
            std::min(sorted.size() - 1, static_cast<std::size_t>(i_fraction * sorted.size()));
        std::nth_element(sorted.begin(), sorted.begin() + at, sorted.end());
        return sorted[at];
    }

    // "<name> longest turn: N ms (aim A ms)" and, with a p99 aim, "<name> p99 turn: N ms (aim A ms)".
    void Print(const char* i_name, double i_longestAim, double i_p99Aim = 0.0) const {
        std::printf("%s longest turn: %.1f ms (aim %.0f ms)\n", i_name, Longest(), i_longestAim);
        if (i_p99Aim > 0.0)
            std::printf("%s p99 turn: %.1f ms (aim %.0f ms)\n", i_name, Percentile(), i_p99Aim);
        std::fflush(stdout);
    }

private:
    void Beat() {
        const double now = Elapsed();
        m_gaps.push_back(now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    std::vector<double> m_gaps;
};
