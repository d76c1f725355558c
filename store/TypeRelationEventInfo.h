#pragma once

#include "store/RelationInfo.h"

class Type;

// The payload of typeRelated: the declaring type, the other type and the ends passed.
struct TypeRelationEventInfo {
    Type* type = nullptr;
    Type* otherType = nullptr;
    OneOrMany thisEnd = Many;
    OneOrMany otherEnd = Many;
};

// The payload of typeUnrelated: the type unrelateType was called on, then the other type.
struct TypeUnrelationEventInfo {
    Type* type = nullptr;
    Type* otherType = nullptr;
};
