/*
 * Each kind owns its nodes and finds or makes them by key, while bareJoin() links two nodes in
 * both directions and reports new links to the listeners. Partner pointers own nothing, so nodes
 * are freed only with their kind.
 */
#pragma once

// The bare containers that the store's figures are compared with: per kind an
// absl::flat_hash_map<std::string, BareNode*>, per node a btree_map of btree_set partners.

#include <absl/container/btree_map.h>
#include <absl/container/btree_set.h>
#include <absl/container/flat_hash_map.h>

#include <QtGlobal>

#include <string>
#include <vector>

struct BareKind;
struct BareNode {
    BareKind* kind;
    absl::btree_map<BareKind*, absl::btree_set<BareNode*>> partners;
    quint32 mark = 0;
    explicit BareNode(BareKind* ip_kind) : kind(ip_kind) {}
};

struct BareKind {
    int primacy = 0;
    absl::flat_hash_map<std::string, BareNode*> index;
    BareKind() = default;
    // A copy would delete the same nodes a second time.
    BareKind(const BareKind&) = delete;
    BareKind& operator=(const BareKind&) = delete;
    ~BareKind() {
        for (auto& entry : index)
            delete entry.second;
    }
    BareNode* make(const std::string& i_key) {
        // One lookup serves both cases; the null placeholder is replaced only when the key is new.
        auto result = index.try_emplace(i_key, nullptr);
        if (result.second)
            result.first->second = new BareNode(this);
        return result.first->second;
    }
};

struct BareListener {
    virtual ~BareListener() = default;
    virtual void call(BareNode*, BareNode*) = 0;
};

struct BareCounter : BareListener {
    long count = 0;
    void call(BareNode*, BareNode*) override { ++count; }
};

inline void bareJoin(BareNode* a, BareNode* b, const std::vector<BareListener*>& i_listeners) {
    // Both sides are always linked together, so testing one is enough: after joining (a, b),
    // joining (b, a) changes nothing and calls no listener.
    if (a->partners[b->kind].insert(b).second) {
        b->partners[a->kind].insert(a);
        for (BareListener* listener : i_listeners)
            listener->call(a, b);
    }
}
