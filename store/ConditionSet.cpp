/*
 * Keeps named flags and signals only when the answer to "are all true" flips from the last one
 * reported.
 */
#include "store/ConditionSet.h"

ConditionSet::ConditionSet(QObject* ip_parent) : QObject(ip_parent) {}

void ConditionSet::AddCondition(QString i_name, bool i_value) {
    m_conditions.emplace(i_name, i_value);
    // Adding a first condition as true emits BecameTrue at once; adding a false one after it emits
    // BecameFalse.
    CheckIfTrue();
}

void ConditionSet::SetCondition(QString i_name, bool i_value) {
    auto it = m_conditions.find(i_name);
    if (it == m_conditions.end() || it->second == i_value)
        return;
    it->second = i_value;
    CheckIfTrue();
}

void ConditionSet::CheckIfTrue() {
    bool allTrue = true;
    for (const auto& condition : m_conditions) {
        if (!condition.second) {
            allTrue = false;
            break;
        }
    }
    if (allTrue == m_allTrue)
        return;
    // Stored before emitting, so a slot that changes a condition is compared with the new state.
    m_allTrue = allTrue;
    if (allTrue)
        emit BecameTrue();
    else
        emit BecameFalse();
}
