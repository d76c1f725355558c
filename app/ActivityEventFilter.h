#pragma once

#include <QObject>

class QEvent;

// Installed on the application object, so it sees every event of the GUI thread: it passes window
// activations and deactivations on to the application object's activity watch and lets every
// event through.
class ActivityEventFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* ip_object, QEvent* ip_event) override;
};
