#include "transfers/QueuedUploadIndex.h"

void QueuedUploadIndex::place(const Item& i_entry, qint64 i_order, bool i_immediate) {
    const auto found = m_where.find(i_entry);
    if (found != m_where.end()) {
        if (found->second == std::make_pair(i_order, i_immediate))
            return;
        (found->second.second ? m_immediate : m_regular).erase({found->second.first, i_entry});
        found->second = {i_order, i_immediate};
    } else {
        m_where.emplace(i_entry, std::make_pair(i_order, i_immediate));
    }
    (i_immediate ? m_immediate : m_regular).insert({i_order, i_entry});
}

void QueuedUploadIndex::remove(const Item& i_entry) {
    const auto found = m_where.find(i_entry);
    if (found == m_where.end())
        return;
    (found->second.second ? m_immediate : m_regular).erase({found->second.first, i_entry});
    m_where.erase(found);
}

void QueuedUploadIndex::clear() {
    m_immediate.clear();
    m_regular.clear();
    m_where.clear();
}
