/*
 * Joins items in bulk by learning once per pair of types what their joins involve, then choosing
 * for each join between the ordinary call and one that raises no events. The choice combines the
 * cached answers with the handlers present at that moment.
 */
#include "store/BulkWriter.h"

#include "store/ItemBody.h"
#include "store/Type.h"

// Holding m_busy for the writer's whole life keeps bodies removed meanwhile allocated at least
// until it is destroyed.
BulkWriter::BulkWriter(Data& io_data) : m_data(io_data), m_busy(io_data) {}

void BulkWriter::reserve(Type* ip_type, std::size_t i_count) {
    ip_type->reserve(i_count);
}

void BulkWriter::learnPair(Type* ip_a, Type* ip_b) {
    mp_lastA = ip_a;
    mp_lastB = ip_b;
    m_lastSchema = m_data.schemaVersion();
    m_related = ip_a->isRelated(ip_b);
    if (m_related)
        m_relation = ip_a->relation(ip_b);
    // Path handlers are keyed by ordered pair, so both orders are looked up.
    const Data::TypePair forth(ip_a, ip_b);
    const Data::TypePair back(ip_b, ip_a);
    m_pathJoin = m_data.pathConnectionHandlers.count(forth) || m_data.pathConnectionHandlers.count(back);
    m_pathParting =
        m_data.pathDisconnectionHandlers.count(forth) || m_data.pathDisconnectionHandlers.count(back);
}

// Whether anything would notice the join of a and b, or a parting that the join causes.
bool BulkWriter::heard(ItemBody* a, ItemBody* b) const {
    Type* typeA = a->type;
    Type* typeB = b->type;
    if (m_pathJoin || m_data.connected.hasHandlers() || typeA->connected.hasHandlers() ||
        typeB->connected.hasHandlers())
        return true;
    // If otherEnd is One and a already has a partner of typeB, the join also parts that pair, so
    // disconnection handlers count too.
    const bool replaces = (m_relation.otherEnd == One && a->isConnected(typeB)) ||
                          (m_relation.thisEnd == One && b->isConnected(typeA));
    return replaces && (m_pathParting || m_data.disconnected.hasHandlers() ||
                        typeA->disconnected.hasHandlers() || typeB->disconnected.hasHandlers());
}

bool BulkWriter::connect(ItemBody* a, ItemBody* b) {
    // The order matters: joining (A, B) and then (B, A) learns afresh.
    if (a->type != mp_lastA || b->type != mp_lastB || m_data.schemaVersion() != m_lastSchema)
        learnPair(a->type, b->type);
    if (!m_related)
        return false;
    if (a->type == b->type || heard(a, b))
        a->connect(b);
    else
        a->joinUnheard(b, m_relation);
    return true;
}
