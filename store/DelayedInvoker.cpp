#include "store/DelayedInvoker.h"

#include <QTimer>

DelayedInvoker* delayedInvoker = nullptr;

DelayedInvoker::DelayedInvoker(QObject* ip_parent) : QObject(ip_parent) {
    delayedInvoker = this;
}

DelayedInvoker::~DelayedInvoker() {
    if (delayedInvoker == this)
        delayedInvoker = nullptr;
}

void DelayedInvoker::Invoke(QObject* ip_object, QString i_slot, int i_ms) {
    const Target target(ip_object, i_slot);
    if (m_timersByTarget.count(target))
        return;

    QTimer* timer = new QTimer(this);
    // OnTimeout runs first, so the target may ask again from inside its slot.
    connect(timer, &QTimer::timeout, this, &DelayedInvoker::OnTimeout);
    // The slot comes as text, so only a string-based connect can reach it.
    QObject::connect(timer, SIGNAL(timeout()), ip_object, i_slot.toUtf8().constData());
    // A target destroyed while waiting leaves no entry behind: a new object at the same address
    // would otherwise find its first request dropped.
    if (ip_object)
        connect(ip_object, &QObject::destroyed, this, &DelayedInvoker::OnTargetDestroyed,
                Qt::UniqueConnection);

    timer->setInterval(i_ms);
    timer->setSingleShot(true);
    m_timersByTarget[target] = timer;
    m_targetsByTimer[timer] = target;
    timer->start();
}

void DelayedInvoker::OnTimeout() {
    QTimer* timer = qobject_cast<QTimer*>(sender());
    auto it = m_targetsByTimer.find(timer);
    if (it != m_targetsByTimer.end()) {
        m_timersByTarget.erase(it->second);
        m_targetsByTimer.erase(it);
    }
    if (timer)
        timer->deleteLater();
}

void DelayedInvoker::OnTargetDestroyed(QObject* ip_object) {
    auto it = m_timersByTarget.lower_bound(Target(ip_object, QString()));
    while (it != m_timersByTarget.end() && it->first.first == ip_object) {
        QTimer* timer = it->second;
        m_targetsByTimer.erase(timer);
        it = m_timersByTarget.erase(it);
        timer->stop();
        timer->deleteLater();
    }
}
