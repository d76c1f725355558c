#pragma once

// Reads the pending calls of a delayed invoker, so that a test sees a scheduled call and then
// runs it itself instead of waiting for its deadline. Header-only.

#include "store/DelayedInvoker.h"

#include <QMetaObject>
#include <QString>
#include <QTimer>

class DelayedInvokerReader : public DelayedInvoker {
public:
    // As the process's invoker, read through the members below.
    size_t pending() const { return pendingOf(*this); }
    int timers() const { return findChildren<QTimer*>().size(); }
    // The one pending timer; null unless there is exactly one.
    QTimer* onlyTimer() const {
        const QList<QTimer*> all = findChildren<QTimer*>();
        return all.size() == 1 ? all.first() : nullptr;
    }

    // Any invoker. The two maps must agree; a mismatch shows as a count no test expects.
    static size_t pendingOf(const DelayedInvoker& i_invoker) {
        const auto& byTarget = i_invoker.*(&DelayedInvokerReader::m_timersByTarget);
        const auto& byTimer = i_invoker.*(&DelayedInvokerReader::m_targetsByTimer);
        return byTarget.size() == byTimer.size() ? byTarget.size() : size_t(-1);
    }
    // The timer of the pending call of that object and slot ("1Sort()"), or null.
    static QTimer* timerOf(const DelayedInvoker& i_invoker, QObject* ip_object, const QString& i_slot) {
        const auto& byTarget = i_invoker.*(&DelayedInvokerReader::m_timersByTarget);
        const auto found = byTarget.find(Target(ip_object, i_slot));
        return found == byTarget.end() ? nullptr : found->second;
    }
    // The deadline reached: the timer's own timeout(), so every listener runs in its real order.
    static void expire(QTimer* ip_timer) { QMetaObject::invokeMethod(ip_timer, "timeout"); }
};
