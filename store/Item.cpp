/*
 * Implements the item handle by forwarding to the body it points to, looking up type names in the
 * store on the way. Conversions and most queries accept a null handle, but type(), value(),
 * joining, parting, newItem() and isDisconnectedFromAll() dereference the body and need a real
 * item. Values are kept as text, so numbers and dates are parsed anew on each access. Joins can
 * run handlers that remove items, which is why the longer operations check for removal as they go.
 */
#include "store/Item.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/TextHelpers.h"
#include "store/Type.h"

#include <vector>

namespace {

QString numberText(const ItemBody* ip_body) {
    const std::string& bytes = ip_body->value.bytes();
    return QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

Item::Item(const char* i_typeName, Value i_value)
    : mp_body(d.type(i_typeName)->item(std::move(i_value)).body()) {}

Item::Item(const char* i_typeName, Value i_value, const char* i_subTypeName) {
    // Reading a partner never creates the item it is read from.
    const Item owner = d.type(i_typeName)->hasItem(i_value);
    // Looked up before the null test, so a wrong type name shows up whether or not the owner
    // exists.
    Type* subType = d.type(i_subTypeName);
    if (owner.isNotNull())
        mp_body = owner.mp_body->hasItem(subType).mp_body;
}

Type* Item::type() const {
    return mp_body->type;
}

Value Item::value() const {
    return mp_body->value;
}

// Text that is no number or is out of range reads as 0, like a null item: "12x" gives 0, and
// "3000000000" gives 0 here but its full value through asUInt().
int Item::asInt() const {
    return mp_body ? numberText(mp_body).toInt() : 0;
}

unsigned int Item::asUInt() const {
    return mp_body ? numberText(mp_body).toUInt() : 0;
}

long long Item::asInt64() const {
    return mp_body ? numberText(mp_body).toLongLong() : 0;
}

unsigned long long Item::asUInt64() const {
    return mp_body ? numberText(mp_body).toULongLong() : 0;
}

// Text in a form other than Qt::TextDate gives an invalid QDateTime, as a null item does.
QDateTime Item::asDateTime() const {
    return mp_body ? QDateTime::fromString(asString(), Qt::TextDate) : QDateTime();
}

QString Item::asString() const {
    return mp_body ? ToQString(mp_body->value.bytes()) : QString();
}

std::string Item::asStdString() const {
    return mp_body ? mp_body->value.bytes() : std::string();
}

// The result is the partner, not this item: a += b yields b.
Item Item::connect(Item i_other) {
    mp_body->connect(i_other.mp_body);
    return i_other;
}

void Item::connect(const ItemSet& i_set) {
    // The set may be one of the store's own partner sets, which the joins change.
    const std::vector<Item> members(i_set.begin(), i_set.end());
    // Bodies removed by handlers stay allocated while this object lives, so the removed flags can
    // still be read in the loop.
    Data::Busy busy(*mp_body->type->data());
    for (const Item& member : members) {
        // An earlier join's handlers may have removed this item, which ends the work, or a later
        // member, which is merely skipped.
        if (mp_body->removed)
            return;
        if (!member.mp_body->removed)
            mp_body->connect(member.mp_body);
    }
}

void Item::disconnect(Item i_other) {
    mp_body->disconnect(i_other.mp_body);
}

void Item::disconnect(const char* i_typeName) {
    mp_body->disconnect(i_typeName);
}

// The relation decides the outcome. With Many at the other end, each call makes another partner;
// with One there, an existing partner is returned, so repeated calls give the same item.
Item Item::newItem(const char* i_typeName) {
    Type* other = mp_body->type->data()->type(i_typeName);
    const RelationInfo relation = mp_body->type->relation(other);
    Data::Busy busy(*mp_body->type->data());
    Item partner;
    if (relation.otherEnd == Many) {
        partner = other->newItem();
    } else {
        const Item existing = mp_body->hasItem(other);
        if (existing.isNotNull())
            return existing;
        // With Many at this end a partner can be shared between items, so it comes from
        // globalItem(); in a One to One relation it has to be a new one.
        partner = relation.thisEnd == Many ? other->globalItem() : other->newItem();
    }
    if (partner.isNull())
        return partner; // its creation handlers removed it
    mp_body->connect(partner.mp_body);
    // Handlers may have removed it; its body is freed once the outermost operation ends.
    return partner.mp_body->removed ? Item() : partner;
}

Item Item::hasItem(const char* i_typeName) const {
    if (!mp_body) {
        // The result is unused: the lookup is there so that a wrong type name is treated alike for
        // null and real items.
        d.type(i_typeName);
        return Item();
    }
    return mp_body->hasItem(i_typeName);
}

bool Item::isConnected(const char* i_typeName) const {
    // A real item resolves the name in the store it belongs to, a null one in the global store.
    Type* other = (mp_body ? *mp_body->type->data() : d).type(i_typeName);
    return mp_body && mp_body->isConnected(other);
}

bool Item::isConnected(Type* ip_type) const {
    return mp_body && mp_body->isConnected(ip_type);
}

bool Item::isConnected(Item i_other) const {
    return mp_body && i_other.mp_body && mp_body->isConnected(i_other.mp_body);
}

bool Item::isDisconnectedFromAll() const {
    return mp_body->connections.empty();
}

ItemSet Item::items(const char* i_typeName) const {
    ItemSet result;
    items(i_typeName, result);
    return result;
}

// A null item leaves o_set as it was, without emptying it.
void Item::items(const char* i_typeName, ItemSet& o_set) const {
    if (!mp_body) {
        d.type(i_typeName);
        return;
    }
    mp_body->items(i_typeName, o_set);
}

quint64 Item::itemCount(const char* i_typeName) const {
    if (!mp_body) {
        d.type(i_typeName);
        return 0;
    }
    return mp_body->itemCount(i_typeName);
}

// The handle is not reset, so isNull() stays false afterwards.
void Item::remove() {
    if (mp_body)
        mp_body->remove();
}
