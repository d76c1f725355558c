#include "store/PathNode.h"

#include "store/Data.h"
#include "store/Type.h"

PathNode::PathNode(Data* ip_data, const char* i_typeName) : data(ip_data), type(ip_data->type(i_typeName)) {}

PathNode::PathNode(Item i_item)
    : data(i_item.type()->data()), type(i_item.type()), hasValue(true), value(i_item.value().bytes()) {}

PathNode::PathNode(PathNode* ip_parent, const char* i_typeName, PathNodeRelation i_relation)
    : data(ip_parent->data), parent(ip_parent), relation(i_relation),
      type(ip_parent->data->type(i_typeName)) {
    // Entered last: a type that is not registered throws before the parent knows this node.
    parent->children.insert({this, relation});
}

PathNode::PathNode(PathNode* ip_parent, Item i_item, PathNodeRelation i_relation)
    : data(ip_parent->data), parent(ip_parent), relation(i_relation), type(i_item.type()), hasValue(true),
      value(i_item.value().bytes()) {
    parent->children.insert({this, relation});
}

PathNode::~PathNode() {
    // A subtree deleted on its own leaves its parent consistent.
    if (parent)
        parent->children.erase({this, relation});
    std::set<std::pair<PathNode*, PathNodeRelation>> subtree;
    subtree.swap(children);
    for (const auto& child : subtree) {
        child.first->parent = nullptr;
        delete child.first;
    }
}
