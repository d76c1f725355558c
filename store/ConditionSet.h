#pragma once

#include <QObject>
#include <QString>

#include <map>

// A group of named conditions that reports when all of them become true or stop being so.
class ConditionSet : public QObject {
    Q_OBJECT
public:
    explicit ConditionSet(QObject* ip_parent = nullptr);

    // A name that is already present keeps its old value.
    void AddCondition(QString i_name, bool i_value);
    // A name that is not present is ignored.
    void SetCondition(QString i_name, bool i_value);
    void CheckIfTrue();

signals:
    void BecameTrue();
    void BecameFalse();

private:
    std::map<QString, bool> m_conditions;
    bool m_allTrue = false;
};
