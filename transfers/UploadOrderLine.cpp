/*
 * Keeps upload entries in a linked line where each node has a label for comparing places quickly
 * and a weight, its distance in number from the node before. An insert or removal changes a few
 * weights instead of all the numbers behind it, and writeNumbers later adds the weights up and
 * reports the numbers that changed. When two neighbours have no label left between them, labels
 * nearby are spread out again. The links are pointers into m_nodes, so nodes are added and removed
 * only together with their links.
 */
#include "transfers/UploadOrderLine.h"

#include <algorithm>

namespace {

constexpr quint64 kSpaceBits = 62;
// The upper bound for labels, used as the limit behind the last node. Sums of a label range's base
// and size stay within 64 bits.
constexpr quint64 kSpace = quint64(1) << kSpaceBits;
// Room left after a node placed at an end, so that a line that grows at one end rarely relabels.
constexpr quint64 kStep = quint64(1) << 24;

} // namespace

void UploadOrderLine::clear() {
    m_nodes.clear();
    m_users.clear();
    mp_head = nullptr;
    mp_tail = nullptr;
    m_pending = false;
    m_latestArrival = 0;
}

// Expects the entries in ascending order of number. Numbers 3 and 7 become weights 3 and 4, which
// add up to the same numbers again.
void UploadOrderLine::rebuild(const std::vector<Numbered>& i_ordered) {
    clear();
    qint64 previous = 0;
    quint64 label = 0;
    for (const Numbered& numbered : i_ordered) {
        auto placed = m_nodes.emplace(numbered.entry, Node());
        // An entry listed twice keeps its first place.
        if (!placed.second)
            continue;
        Node& node = placed.first->second;
        node.entry = numbered.entry;
        node.user = numbered.user;
        node.arrival = numbered.arrival;
        node.label = label += kStep;
        node.number = numbered.number;
        setWeight(node, numbered.number - previous);
        previous = numbered.number;
        node.prev = mp_tail;
        (mp_tail ? mp_tail->next : mp_head) = &node;
        mp_tail = &node;
        m_users[node.user].insert(&node);
        m_latestArrival = std::max(m_latestArrival, node.arrival);
    }
}

UploadOrderLine::Node* UploadOrderLine::find(const Item& i_entry) {
    const auto found = m_nodes.find(i_entry);
    return found == m_nodes.end() ? nullptr : &found->second;
}

const UploadOrderLine::Node* UploadOrderLine::find(const Item& i_entry) const {
    const auto found = m_nodes.find(i_entry);
    return found == m_nodes.end() ? nullptr : &found->second;
}

quint64 UploadOrderLine::labelOf(const Item& i_entry) const {
    const Node* node = find(i_entry);
    return node ? node->label : 0;
}

// A null i_before appends to the end. The new node has weight 1, so the numbers of the nodes
// behind it go up by one at the next writeNumbers.
UploadOrderLine::Node& UploadOrderLine::insertBefore(Node* i_before, const Item& i_entry, const Item& i_user,
                                                     qint64 i_arrival) {
    Node* const prev = i_before ? i_before->prev : mp_tail;
    // Found before the node is linked, since relabelling walks the line and must not meet a node
    // without a label.
    const quint64 label = labelBetween(prev, i_before);
    // The neighbours may have been relabelled, never reordered.
    Node& node = m_nodes.emplace(i_entry, Node()).first->second;
    node.entry = i_entry;
    node.user = i_user;
    node.arrival = i_arrival;
    node.label = label;
    setWeight(node, 1);
    node.prev = i_before ? i_before->prev : mp_tail;
    node.next = i_before;
    (node.prev ? node.prev->next : mp_head) = &node;
    (node.next ? node.next->prev : mp_tail) = &node;
    m_users[i_user].insert(&node);
    m_latestArrival = std::max(m_latestArrival, i_arrival);
    return node;
}

UploadOrderLine::Node& UploadOrderLine::insertNumbered(qint64 i_number, const Item& i_entry,
                                                       const Item& i_user, qint64 i_arrival) {
    Node* before = mp_head;
    qint64 previous = 0;
    // Equal numbers are ordered by entry, so the place does not depend on the order of insertion.
    while (before && (before->number < i_number || (before->number == i_number && before->entry < i_entry))) {
        previous = before->number;
        before = before->next;
    }
    Node& node = insertBefore(before, i_entry, i_user, i_arrival);
    setWeight(node, i_number - previous);
    node.number = i_number;
    // The follower gives up what the new node took and keeps its number: putting 4 between 2 and 5
    // gives weights 2 and 1.
    if (before)
        setWeight(*before, before->number - i_number);
    return node;
}

void UploadOrderLine::remove(const Item& i_entry) {
    const auto found = m_nodes.find(i_entry);
    if (found == m_nodes.end())
        return;
    Node& node = found->second;
    // The numbers behind it stay as they are: the gap goes to the next node.
    if (node.next)
        setWeight(*node.next, weightOf(*node.next) + weightOf(node));
    const auto user = m_users.find(node.user);
    if (user != m_users.end()) {
        user->second.erase(&node);
        if (user->second.empty())
            m_users.erase(user);
    }
    (node.prev ? node.prev->next : mp_head) = node.next;
    (node.next ? node.next->prev : mp_tail) = node.prev;
    m_nodes.erase(found);
}

void UploadOrderLine::renumberAll() {
    ++m_epoch;
    m_pending = true;
}

// Entries in i_skip are not written, but their weight still counts towards the numbers behind
// them. Nodes whose number is already right cause no write.
void UploadOrderLine::writeNumbers(const std::function<void(Node&, qint64)>& i_write,
                                   const std::set<Item>& i_skip) {
    qint64 number = 0;
    for (Node* node = mp_head; node; node = node->next) {
        number += weightOf(*node);
        if (node->number != number && !i_skip.count(node->entry)) {
            i_write(*node, number);
            node->number = number;
        }
    }
    m_pending = false;
}

quint64 UploadOrderLine::labelBetween(Node* i_prev, Node* i_next) {
    for (;;) {
        const quint64 low = i_prev ? i_prev->label : 0;
        const quint64 high = i_next ? i_next->label : kSpace;
        // A free label needs a distance of at least 2: between 14 and 20 the result is 17, while
        // 14 and 15 force a relabelling and another try.
        if (high - low >= 2) {
            const quint64 half = (high - low) / 2;
            if (!i_next)
                return low + std::min(half, kStep);
            if (!i_prev)
                return high - std::min(half, kStep);
            return low + half;
        }
        relabelAround(i_prev ? i_prev : i_next);
    }
}

void UploadOrderLine::relabelAround(Node* i_node) {
    // The smallest aligned range of labels around the node that its nodes fill thinly enough is
    // spread out evenly. A range of 2^i labels may hold up to (4/3)^i nodes, so a larger range
    // is left with wider gaps and inserts at one spot relabel few nodes on average.
    double allowed = 1;
    for (quint64 bits = 1; bits <= kSpaceBits; ++bits) {
        allowed *= 4.0 / 3.0;
        const quint64 size = quint64(1) << bits;
        // Clears the low bits to get the start of the aligned range: label 13 with a size of 4
        // gives 12, the range 12 to 15.
        const quint64 base = i_node->label & ~(size - 1);
        Node* first = i_node;
        quint64 count = 1;
        while (first->prev && first->prev->label >= base) {
            first = first->prev;
            ++count;
        }
        for (Node* last = i_node; last->next && last->next->label < base + size; last = last->next)
            ++count;
        // A lone node needs (4/3)^i to reach 2, which first happens at i = 3 with 2.37, so it gets
        // a range of 8. The full range is accepted however dense it is, which ends the loop.
        if (static_cast<double>(count + 1) > allowed && bits < kSpaceBits)
            continue;
        // Dividing by one more than the count leaves room at both ends: 3 nodes in a range of 32
        // land at 8, 16 and 24 above the base.
        const quint64 gap = size / (count + 1);
        quint64 label = base;
        for (Node* node = first; count > 0; node = node->next, --count) {
            node->label = label += gap;
            // Whoever keeps copies of labels is told of each new one; the order of the nodes has
            // not changed.
            if (m_relabelled)
                m_relabelled(*node);
        }
        return;
    }
}
