#pragma once

#include <QtGlobal>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ItemBody;
class Type;

// What a write of the client data file takes of one item. Nothing in it points into the store: an
// item's key is its body's address as a number, which gives the store's item order and is only
// compared. It never changes once made, so snapshots share it.
struct SavedRecord {
    quintptr key = 0;
    std::string value;
    // The partners of chosen types with higher keys; those that are not written go when the keys
    // are turned into ids.
    std::vector<quintptr> partners;
};

// What one write of the client data file takes from the store, all of one moment.
struct DataSnapshot {
    struct Kind {
        std::string name;
        std::vector<std::shared_ptr<const SavedRecord>> records; // in no particular order
    };
    std::vector<Kind> kinds; // the store's order of types
};

// How a snapshot chooses: the saved types whole, the types saved by connection while joined to a
// partner type, or with `everything` every type; never the password nor its link, nor a value
// longer than a file allows.
class SnapshotRules {
public:
    // i_report: whether a type left out for its name's length is logged.
    SnapshotRules(const std::set<Type*>& i_saved, const std::map<Type*, std::set<Type*>>& i_byConnection,
                  bool i_everything, bool i_report = true);

    struct Choice {
        Type* type;
        bool whole;
    };
    // The types written, in the store's order.
    const std::vector<Choice>& chosen() const { return m_chosen; }
    ItemBody* password() const { return mp_password; }
    Type* valueType() const { return mp_valueType; }

    // Whether the record of the item depends on more than its own partners: a value held by the
    // password goes only when another written item holds it too.
    bool dependsOnPartners(ItemBody* ip_body) const;
    enum Outcome { Left, TooLong, Taken };
    // The item's record, when it is written.
    Outcome take(ItemBody* ip_body, bool i_whole, std::shared_ptr<const SavedRecord>& o_record) const;

private:
    bool isPasswordLink(const ItemBody* a, const ItemBody* b) const;
    bool selected(const ItemBody* ip_body) const;
    bool heldByOther(const ItemBody* ip_body) const;
    bool isChosen(Type* ip_type) const;

    const std::set<Type*>& m_saved;
    const std::map<Type*, std::set<Type*>>& m_byConnection;
    bool m_everything;
    ItemBody* mp_password = nullptr;
    Type* mp_valueType = nullptr;
    std::vector<Choice> m_chosen;
    std::vector<Type*> m_chosenTypes; // sorted
};

// Takes every chosen item anew, in one go.
DataSnapshot TakeDataSnapshot(const std::set<Type*>& i_saved,
                              const std::map<Type*, std::set<Type*>>& i_byConnection, bool i_everything);

// Logs the items of a kind left out for their length.
void ReportTooLong(const std::string& i_kind, std::size_t i_count);
