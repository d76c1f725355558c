#include "store/ItemBody.h"

#include "store/Data.h"
#include "store/Type.h"

#include <vector>

namespace {

bool hasPartner(const ItemBody* ip_body, ItemBody* ip_partner) {
    const auto it = ip_body->connections.find(ip_partner->type);
    return it != ip_body->connections.end() && it->second.contains(Item(ip_partner));
}

// Partners are mostly joined in address order (a loader makes items in a row), so a partner
// beyond the last is appended without a search.
bool insertPartner(ItemSet& io_partners, Item i_partner) {
    if (io_partners.empty() || *io_partners.rbegin() < i_partner) {
        io_partners.insert(io_partners.end(), i_partner);
        return true;
    }
    return io_partners.insert(i_partner).second;
}

void addPartner(ItemBody* ip_body, ItemBody* ip_partner) {
    Data* data = ip_body->type->data();
    data->noteChanged(ip_body);
    insertPartner(ip_body->connections[ip_partner->type], Item(ip_partner));
    data->noteMadeOrJoined(ip_body);
}

void dropPartner(ItemBody* ip_body, ItemBody* ip_partner) {
    const auto it = ip_body->connections.find(ip_partner->type);
    if (it == ip_body->connections.end())
        return;
    ip_body->type->data()->noteChanged(ip_body);
    it->second.erase(Item(ip_partner));
    if (it->second.empty())
        ip_body->connections.erase(it);
}

// The first partner of that type other than ip_except, or null.
ItemBody* otherPartner(const ItemBody* ip_body, Type* ip_type, const ItemBody* ip_except) {
    const auto it = ip_body->connections.find(ip_type);
    if (it == ip_body->connections.end())
        return nullptr;
    for (const Item& partner : it->second) {
        if (partner.body() != ip_except)
            return partner.body();
    }
    return nullptr;
}

} // namespace

void ItemBody::connect(ItemBody* ip_other) {
    const RelationInfo relation = type->relation(ip_other->type);
    // A removed item takes no new partner: it would outlive the item.
    if (removed || ip_other->removed || hasPartner(this, ip_other))
        return;
    Data* data = type->data();
    Data::Busy busy(*data);
    Type* otherType = ip_other->type;

    // On a One end the new partner replaces the old one. Handlers of that parting may change the
    // store again, so look once more after each one.
    if (relation.otherEnd == One) {
        while (ItemBody* old = otherPartner(this, otherType, ip_other)) {
            disconnect(old);
            if (removed || ip_other->removed)
                return;
        }
        if (hasPartner(this, ip_other))
            return; // a handler made the connection meanwhile
    }
    addPartner(this, ip_other);

    if (relation.thisEnd == One) {
        while (ItemBody* old = otherPartner(ip_other, type, this)) {
            ip_other->disconnect(old);
            if (removed || ip_other->removed || !hasPartner(this, ip_other) || hasPartner(ip_other, this)) {
                // The handlers removed one of the two, parted them again or joined them fully:
                // never leave the connection recorded on one side only.
                if (!hasPartner(ip_other, this))
                    dropPartner(this, ip_other);
                return;
            }
        }
    }
    addPartner(ip_other, this);

    ConnectionInfo info{Item(this), Item(ip_other)};
    type->connected.notify(info);
    data->connected.notify(info);
    ConnectionInfo reverse{Item(ip_other), Item(this)};
    otherType->connected.notify(reverse);
    data->notifyConnectionEventHandlers(this, ip_other);
}

void ItemBody::joinUnheard(ItemBody* ip_other, const RelationInfo& i_relation) {
    if (removed || ip_other->removed)
        return;
    Data* data = type->data();
    data->noteChanged(this);
    data->noteChanged(ip_other);
    // The two types differ, so neither item is among its own partners and the partner sets
    // changed below belong to other items than the one being walked.
    ItemSet& mine = connections[ip_other->type];
    if (i_relation.otherEnd == One && !mine.empty()) {
        if (mine.contains(Item(ip_other)))
            return;
        for (const Item& old : mine)
            dropPartner(old.body(), this);
        mine.clear();
    }
    if (!insertPartner(mine, Item(ip_other)))
        return; // joined already
    ItemSet& theirs = ip_other->connections[type];
    if (i_relation.thisEnd == One && !theirs.empty()) {
        for (const Item& old : theirs)
            dropPartner(old.body(), ip_other);
        theirs.clear();
    }
    insertPartner(theirs, Item(this));
    data->noteMadeOrJoined(this);
    data->noteMadeOrJoined(ip_other);
}

void ItemBody::disconnect(ItemBody* ip_other) {
    Data* data = type->data();
    Data::Busy busy(*data);
    dropPartner(this, ip_other);
    dropPartner(ip_other, this);

    // Raised even when the two were not joined.
    ConnectionInfo info{Item(this), Item(ip_other)};
    type->disconnected.notify(info);
    data->disconnected.notify(info);
    ConnectionInfo reverse{Item(ip_other), Item(this)};
    ip_other->type->disconnected.notify(reverse);
    data->notifyDisconnectionEventHandlers(this, ip_other);
}

void ItemBody::disconnect(const char* i_typeName) {
    disconnect(type->data()->type(i_typeName));
}

void ItemBody::disconnect(Type* ip_type) {
    const auto it = connections.find(ip_type);
    if (it == connections.end())
        return;
    Data::Busy busy(*type->data());
    std::vector<ItemBody*> snapshot;
    snapshot.reserve(it->second.size());
    for (const Item& partner : it->second)
        snapshot.push_back(partner.body());
    for (ItemBody* partner : snapshot) {
        if (removed)
            return; // its removal cut the rest
        if (!partner->removed)
            disconnect(partner);
    }
}

void ItemBody::remove() {
    if (removed)
        return;
    Data* data = type->data();
    Data::Busy busy(*data);
    removed = true;
    type->takeOutOfIndex(this);

    Item item(this);
    type->itemRemoved.notify(item);
    data->itemRemoved.notify(item);

    // Handlers may have parted some partners already; the rest go, so that no live item keeps this
    // body as a partner.
    partFromAll();
    data->retire(this);
}

void ItemBody::partFromAll() {
    std::vector<ItemBody*> snapshot;
    while (!connections.empty()) {
        snapshot.clear();
        for (const auto& entry : connections) {
            for (const Item& partner : entry.second)
                snapshot.push_back(partner.body());
        }
        for (ItemBody* partner : snapshot) {
            if (hasPartner(this, partner))
                disconnect(partner);
        }
    }
}

Item ItemBody::hasItem(const char* i_typeName) const {
    return hasItem(type->data()->type(i_typeName));
}

Item ItemBody::hasItem(Type* ip_type) const {
    const auto it = connections.find(ip_type);
    return it == connections.end() ? Item() : it->second.item();
}

bool ItemBody::isConnected(Type* ip_type) const {
    const auto it = connections.find(ip_type);
    return it != connections.end() && !it->second.empty();
}

const ItemSet* ItemBody::partners(Type* ip_type) const {
    const auto it = connections.find(ip_type);
    return it == connections.end() || it->second.empty() ? nullptr : &it->second;
}

bool ItemBody::isConnected(ItemBody* ip_other) const {
    return ip_other && hasPartner(this, ip_other);
}

std::size_t ItemBody::connectionCount() const {
    std::size_t count = 0;
    for (const auto& entry : connections)
        count += entry.second.size();
    return count;
}

void ItemBody::connectedItems(std::map<Type*, ItemSet>& o_map) const {
    o_map.clear();
    for (const auto& entry : connections)
        o_map.emplace(entry.first, entry.second);
}

void ItemBody::items(const char* i_typeName, ItemSet& o_set) const {
    Type* other = type->data()->type(i_typeName);
    type->relation(other);
    const auto it = connections.find(other);
    if (it != connections.end())
        o_set.insert(it->second.begin(), it->second.end());
}

quint64 ItemBody::itemCount(const char* i_typeName) const {
    Type* other = type->data()->type(i_typeName);
    type->relation(other);
    const auto it = connections.find(other);
    return it == connections.end() ? 0 : it->second.size();
}

namespace {

// Walks from an item along one-valued links, depth first as a recursion would, without using the
// call stack (chains of such links can be long). Towards the unique items a link is followed when
// the walking item may have one partner of that type; towards the items unique to it when each
// partner may have this item only.
int walkUnique(ItemBody* ip_start, std::map<ItemBody*, Path>& o_out, bool i_towardsUnique) {
    typedef absl::btree_map<Type*, ItemSet>::const_iterator TypeIt;
    typedef ItemSet::const_iterator PartnerIt;
    struct Frame {
        ItemBody* body;
        Path path;
        TypeIt typeIt;
        bool inType;
        PartnerIt partnerIt;
        PartnerIt partnerEnd;
    };
    std::vector<Frame> stack;
    auto enter = [&](ItemBody* ip_body, Path i_path) {
        i_path.push_back(ip_body->type);
        o_out[ip_body] = i_path;
        stack.push_back(Frame{ip_body, std::move(i_path), ip_body->connections.begin(), false, {}, {}});
    };
    enter(ip_start, Path());
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.typeIt == frame.body->connections.end()) {
            stack.pop_back();
            continue;
        }
        if (!frame.inType) {
            const Type* own = frame.body->type;
            bool follow = false;
            if (own->isRelated(frame.typeIt->first)) {
                const RelationInfo relation = own->relation(frame.typeIt->first);
                follow = i_towardsUnique ? relation.otherEnd == One : relation.thisEnd == One;
            }
            if (!follow) {
                ++frame.typeIt;
                continue;
            }
            const ItemSet& partners = frame.typeIt->second;
            frame.inType = true;
            frame.partnerIt = partners.begin();
            frame.partnerEnd = partners.end();
            if (i_towardsUnique && frame.partnerIt != frame.partnerEnd)
                frame.partnerEnd = std::next(frame.partnerIt);
        }
        if (frame.partnerIt == frame.partnerEnd) {
            ++frame.typeIt;
            frame.inType = false;
            continue;
        }
        ItemBody* next = (frame.partnerIt++)->body();
        if (o_out.count(next))
            continue;
        Path path = frame.path; // `frame` is invalid once enter() grows the stack
        enter(next, std::move(path));
    }
    return static_cast<int>(o_out.erase(ip_start));
}

} // namespace

int ItemBody::uniqueItems(std::map<ItemBody*, Path>& o_out) {
    return walkUnique(this, o_out, true);
}

int ItemBody::uniqueToItems(std::map<ItemBody*, Path>& o_out) {
    return walkUnique(this, o_out, false);
}
