#pragma once

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/Item.h"
#include "store/PathNode.h"

// Calls the owner's method with the root item each time the pattern below ip_root holds, as the
// store's path events decide. The store takes the path; the handler goes with the owner.
template <class Owner>
void SubscribeToPath(PathNode* ip_root, Owner* ip_owner, void (Owner::*i_method)(Item)) {
    d.addPathEventHandler(ip_root, new EventHandler<Owner, Item>(ip_owner, i_method));
}

// The same for the path of one edge: an item of i_type and its i_partner on i_relation.
template <class Owner>
void SubscribeToEdge(const char* i_type, const char* i_partner, PathNodeRelation i_relation, Owner* ip_owner,
                     void (Owner::*i_method)(Item)) {
    PathNode* root = new PathNode(&d, i_type);
    new PathNode(root, i_partner, i_relation);
    SubscribeToPath(root, ip_owner, i_method);
}
