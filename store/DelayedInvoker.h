#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <utility>

class QTimer;

// Calls a slot once, a set time after the first request; requests for the same object and slot
// while one is pending are dropped.
class DelayedInvoker : public QObject {
    Q_OBJECT
public:
    explicit DelayedInvoker(QObject* ip_parent = nullptr);
    ~DelayedInvoker() override;

    // i_slot is the slot's signature as a string-based connect takes it, marker first ("1Sort()").
    void Invoke(QObject* ip_object, QString i_slot, int i_ms);

public slots:
    void OnTimeout();

protected:
    typedef std::pair<QObject*, QString> Target;
    // By the object's address first, then by the slot text code unit by code unit.
    struct TargetLess {
        bool operator()(const Target& a, const Target& b) const {
            if (a.first != b.first)
                return std::less<QObject*>()(a.first, b.first);
            return a.second < b.second;
        }
    };
    // The same pending calls, found by target and by timer.
    std::map<Target, QTimer*, TargetLess> m_timersByTarget;
    std::map<QTimer*, Target, std::less<QTimer*>> m_targetsByTimer;

private slots:
    void OnTargetDestroyed(QObject* ip_object);
};

extern DelayedInvoker* delayedInvoker;
