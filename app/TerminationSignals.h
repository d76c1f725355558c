#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into the end of the event loop, so that the ordinary shutdown
// and its final save run. The handler only writes one byte to a pipe; the event loop reads it.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* ip_parent = nullptr);
    ~TerminationSignals() override;

    // Whether one of the signals has arrived; one that came before the event loop started
    // means the loop should not start at all.
    bool received() const { return m_received; }

private:
    void onReadable();

    QSocketNotifier* mp_notifier = nullptr;
    bool m_received = false;
};
