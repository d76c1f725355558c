#pragma once

#include <QObject>

// The user's availability as the toolbars see it. The away manager above this library implements
// it; the composition root hands the one instance to the toolbar that shows it.
class AwayStatus : public QObject {
    Q_OBJECT
public:
    explicit AwayStatus(QObject* ip_parent = nullptr) : QObject(ip_parent) {}

    virtual bool IsAway() const = 0;
    // The user's own choice.
    virtual void SetAway(bool i_away) = 0;

signals:
    // Every change of the status, with the new one (true for away).
    void AwaySet(bool i_away);
};
