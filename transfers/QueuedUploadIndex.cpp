/*
 * Keeps queued uploads sorted by position key, with a copy of each line per user, a set of the
 * users' first keys, and running totals. m_where remembers the key and line an entry sits under,
 * so place, moveTo and remove start there: the old key has to be erased before a new one is
 * inserted. insert and erase touch only the sorted sets; the totals change in place, remove and
 * clear.
 */
#include "transfers/QueuedUploadIndex.h"

// For an entry already held, i_user and i_size are ignored: the values of the first placing stay
// in force, so remove later subtracts exactly what was added.
void QueuedUploadIndex::place(const Item& i_entry, qint64 i_order, bool i_immediate, const Item& i_user,
                              qint64 i_size) {
    const auto found = m_where.find(i_entry);
    if (found != m_where.end()) {
        Place& where = found->second;
        if (where.order == i_order && where.immediate == i_immediate)
            return;
        // The sets are ordered by this key, so the old pair has to go before m_where forgets it;
        // otherwise it would stay in the line with nothing left to find it by.
        erase(where.immediate, where.order, i_entry, where.user);
        where.order = i_order;
        where.immediate = i_immediate;
    } else {
        m_where.emplace(i_entry, Place{i_order, i_immediate, i_user, i_size});
        Totals& totals = m_byUser[i_user];
        ++totals.count;
        totals.bytes += i_size;
    }
    insert(i_immediate, i_order, i_entry, m_where.at(i_entry).user);
}

bool QueuedUploadIndex::moveTo(const Item& i_entry, qint64 i_order) {
    const auto found = m_where.find(i_entry);
    if (found == m_where.end())
        return false;
    Place& where = found->second;
    if (where.order != i_order) {
        erase(where.immediate, where.order, i_entry, where.user);
        where.order = i_order;
        insert(where.immediate, i_order, i_entry, where.user);
    }
    return true;
}

void QueuedUploadIndex::remove(const Item& i_entry) {
    const auto found = m_where.find(i_entry);
    if (found == m_where.end())
        return;
    const Place& where = found->second;
    erase(where.immediate, where.order, i_entry, where.user);
    const auto totals = m_byUser.find(where.user);
    if (totals != m_byUser.end()) {
        totals->second.bytes -= where.size;
        // A user with entries of 300 and 200 bytes has count 2 and bytes 500; removing the second
        // leaves 1 and 300, and removing the first as well drops the user's row.
        if (--totals->second.count <= 0)
            m_byUser.erase(totals);
    }
    m_where.erase(found);
}

void QueuedUploadIndex::clear() {
    m_immediate.clear();
    m_regular.clear();
    m_immediateByUser.clear();
    m_regularByUser.clear();
    m_immediateHeads.clear();
    m_regularHeads.clear();
    m_where.clear();
    m_byUser.clear();
}

QueuedUploadIndex::Totals QueuedUploadIndex::queuedBy(const Item& i_user) const {
    const auto found = m_byUser.find(i_user);
    return found == m_byUser.end() ? Totals() : found->second;
}

Item QueuedUploadIndex::headOf(const Item& i_user, bool i_immediate) const {
    const std::map<Item, Line>& byUser = i_immediate ? m_immediateByUser : m_regularByUser;
    const auto found = byUser.find(i_user);
    return found == byUser.end() || found->second.empty() ? Item() : found->second.begin()->second;
}

void QueuedUploadIndex::insert(bool i_immediate, qint64 i_order, const Item& i_entry, const Item& i_user) {
    (i_immediate ? m_immediate : m_regular).insert({i_order, i_entry});
    Line& own = (i_immediate ? m_immediateByUser : m_regularByUser)[i_user];
    std::set<std::pair<qint64, Item>>& heads = i_immediate ? m_immediateHeads : m_regularHeads;
    // The head may change with this insert, so the old one leaves first: with keys 5 and 9, adding
    // 3 swaps head 5 for 3, while adding 7 takes 5 out and puts it back.
    if (!own.empty())
        heads.erase({own.begin()->first, i_user});
    own.insert({i_order, i_entry});
    heads.insert({own.begin()->first, i_user});
}

void QueuedUploadIndex::erase(bool i_immediate, qint64 i_order, const Item& i_entry, const Item& i_user) {
    (i_immediate ? m_immediate : m_regular).erase({i_order, i_entry});
    std::map<Item, Line>& byUser = i_immediate ? m_immediateByUser : m_regularByUser;
    const auto found = byUser.find(i_user);
    if (found == byUser.end())
        return;
    Line& own = found->second;
    std::set<std::pair<qint64, Item>>& heads = i_immediate ? m_immediateHeads : m_regularHeads;
    if (!own.empty())
        heads.erase({own.begin()->first, i_user});
    own.erase({i_order, i_entry});
    if (own.empty())
        byUser.erase(found);
    else
        heads.insert({own.begin()->first, i_user});
}

std::vector<Item> QueuedUploadIndex::entries() const {
    std::vector<Item> all;
    all.reserve(m_where.size());
    for (const auto& where : m_where)
        all.push_back(where.first);
    return all;
}

QueuedUploadIndex::Key QueuedUploadIndex::NumberedView::numbered(const Key& i_key) const {
    // In a heads view the second half of the key is a user, so the number comes from that user's
    // first entry; an entry without a number reads as 0.
    const Item entry = m_heads ? mp_index->headOf(i_key.second, m_immediate) : i_key.second;
    const Item number = entry.hasItem("effective_upload_order");
    return {number.isNull() ? 0 : number.asString().toLongLong(), i_key.second};
}
