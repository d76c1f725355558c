#pragma once

#include "store/Item.h"

#include <set>
#include <string>
#include <utility>

class Data;
class Type;

// The kind of the edge between a node and its parent.
enum PathNodeRelation {
    Joined = 0,          // fires at a connection; otherwise a condition
    JoinedSilent = 1,    // never fires; a condition
    ConnectEvent = 2,    // fires at a connection; otherwise fails
    NotJoined = 3,       // fires at a disconnection; otherwise a negated condition
    NotJoinedSilent = 4, // never fires; a negated condition
    DisconnectEvent = 5  // fires at a disconnection; otherwise fails
};

// One node of a subscription pattern. A node owns its children.
class PathNode {
public:
    PathNode(Data* ip_data, const char* i_typeName);
    explicit PathNode(Item i_item);
    PathNode(PathNode* ip_parent, const char* i_typeName, PathNodeRelation i_relation);
    PathNode(PathNode* ip_parent, Item i_item, PathNodeRelation i_relation);
    PathNode(const PathNode&) = delete;
    PathNode& operator=(const PathNode&) = delete;
    ~PathNode();

    Data* data = nullptr;
    PathNode* parent = nullptr;
    PathNodeRelation relation = Joined;
    Type* type = nullptr;
    bool hasValue = false;
    std::string value;
    std::set<std::pair<PathNode*, PathNodeRelation>> children;
};
