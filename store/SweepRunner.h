#pragma once

#include <QObject>
#include <QTimer>

class Data;

// Runs the store's sweep a slice per event-loop turn, so that no turn holds the whole of it, and
// tells when it is over. Several runners share the one sweep the store runs.
class SweepRunner : public QObject {
    Q_OBJECT
public:
    explicit SweepRunner(Data& i_data, QObject* ip_parent = nullptr);
    // A sweep still running is left where it is: nothing more is removed.
    ~SweepRunner() override;

    // Begins a sweep, or goes on with the one that runs.
    void start();
    bool running() const { return m_running; }
    // Sweeps what is left now, and tells that the sweep is over.
    void finish();

signals:
    void finished();

private:
    void step();
    void end();

    Data& m_data;
    QTimer m_timer;
    bool m_running = false;
};
