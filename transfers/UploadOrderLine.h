#pragma once

#include "store/Item.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

// Every upload entry that has an order number, in the order of those numbers, so that a new entry
// finds its place without walking the line and a renumbering of the whole line costs nothing until
// the numbers are written out.
//
// Each node carries a label that grows along the line (compared in O(1); relabelled in small
// ranges when two neighbours leave no room) and a weight: a node's number is the sum of the
// weights up to and including it. Numbering the line 1, 2, 3... again sets every weight to 1 at
// once; a removal leaves its gap by adding its weight to the next node.
class UploadOrderLine {
public:
    struct Node {
        Item entry;
        Item user;
        qint64 arrival = 0;
        quint64 label = 0;
        Node* prev = nullptr;
        Node* next = nullptr;
        qint64 weight = 1;
        quint64 epoch = 0;
        // The number the store holds for the entry; 0 until one is written.
        qint64 number = 0;
    };
    struct ByLabel {
        bool operator()(const Node* i_a, const Node* i_b) const { return i_a->label < i_b->label; }
    };
    using UserNodes = std::set<Node*, ByLabel>;
    // Told of each node whose label changed (the order of nodes never changes).
    using Relabelled = std::function<void(const Node&)>;

    UploadOrderLine() = default;
    UploadOrderLine(const UploadOrderLine&) = delete;
    UploadOrderLine& operator=(const UploadOrderLine&) = delete;

    void setRelabelled(Relabelled i_relabelled) { m_relabelled = std::move(i_relabelled); }

    struct Numbered {
        qint64 number;
        Item entry;
        Item user;
        qint64 arrival;
    };
    // The line as the store numbers it, given in line order.
    void rebuild(const std::vector<Numbered>& i_ordered);
    void clear();

    bool empty() const { return m_nodes.empty(); }
    std::size_t size() const { return m_nodes.size(); }
    Node* find(const Item& i_entry);
    const Node* find(const Item& i_entry) const;
    Node* head() const { return mp_head; }
    Node* tail() const { return mp_tail; }
    // The label of the entry's node; 0 for an entry the line does not hold.
    quint64 labelOf(const Item& i_entry) const;

    // A new node before i_before (at the end when null), of weight 1.
    Node& insertBefore(Node* i_before, const Item& i_entry, const Item& i_user, qint64 i_arrival);
    // A new node that takes that number: after every node of a lower number, and of the same number
    // after those of a lower entry; the weights around it are set so that no other number moves.
    // Only when no renumbering is pending.
    Node& insertNumbered(qint64 i_number, const Item& i_entry, const Item& i_user, qint64 i_arrival);
    void remove(const Item& i_entry);
    // Numbers every node 1, 2, 3... in line order (written out by the next writeNumbers).
    void renumberAll();

    // Whether some node's number differs from what the store holds.
    bool pending() const { return m_pending; }
    void setPending() { m_pending = true; }
    // Gives each node whose number changed to the writer, which stores it; nodes in i_skip are
    // passed over.
    void writeNumbers(const std::function<void(Node&, qint64)>& i_write, const std::set<Item>& i_skip = {});

    // The users with entries in the line, each with its nodes in line order.
    const std::map<Item, UserNodes>& users() const { return m_users; }
    // No entry of the line arrived after this one.
    qint64 latestArrival() const { return m_latestArrival; }

private:
    qint64 weightOf(const Node& i_node) const { return i_node.epoch == m_epoch ? i_node.weight : 1; }
    void setWeight(Node& io_node, qint64 i_weight) {
        io_node.weight = i_weight;
        io_node.epoch = m_epoch;
    }
    // A label strictly between the two neighbours (null: the line's ends), relabelling a range of
    // nodes around them first when they leave no room.
    quint64 labelBetween(Node* i_prev, Node* i_next);
    void relabelAround(Node* i_node);

    std::map<Item, Node> m_nodes;
    std::map<Item, UserNodes> m_users;
    Node* mp_head = nullptr;
    Node* mp_tail = nullptr;
    quint64 m_epoch = 1;
    bool m_pending = false;
    qint64 m_latestArrival = 0;
    Relabelled m_relabelled;
};
