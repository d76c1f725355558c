#pragma once

enum OneOrMany { One = 0, Many = 1 };

// A relation as seen from one type: how many items of this type one item of the other type may be
// joined to (thisEnd), and how many of the other type one item of this type may be joined to (otherEnd).
struct RelationInfo {
    OneOrMany thisEnd = Many;
    OneOrMany otherEnd = Many;

    RelationInfo() = default;
    RelationInfo(OneOrMany i_thisEnd, OneOrMany i_otherEnd) : thisEnd(i_thisEnd), otherEnd(i_otherEnd) {}
    RelationInfo reverse() const { return RelationInfo(otherEnd, thisEnd); }
    bool operator==(const RelationInfo& o) const { return thisEnd == o.thisEnd && otherEnd == o.otherEnd; }
};
