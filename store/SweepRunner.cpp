#include "store/SweepRunner.h"

#include "store/Data.h"

namespace {

const qint64 kSliceNs = 8 * 1000 * 1000;

} // namespace

SweepRunner::SweepRunner(Data& i_data, QObject* ip_parent) : QObject(ip_parent), m_data(i_data) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SweepRunner::step);
}

SweepRunner::~SweepRunner() {
    if (m_running)
        m_data.abandonSweep();
}

void SweepRunner::start() {
    m_data.beginSweep();
    if (m_running)
        return;
    m_running = true;
    m_timer.start();
}

void SweepRunner::finish() {
    // Told even when nothing runs, so that a caller waiting for the end never waits in vain.
    if (m_running)
        m_data.continueSweep(0);
    end();
}

void SweepRunner::step() {
    if (m_data.continueSweep(kSliceNs))
        end();
}

void SweepRunner::end() {
    m_timer.stop();
    m_running = false;
    emit finished();
}
