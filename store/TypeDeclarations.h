#pragma once

#include "store/Primacy.h"
#include "store/RelationInfo.h"

class Type;

// Schema declarations for services that may be built more than once in one process (tests):
// a type or relation that is already in place is left as it is.
Type* DeclareType(const char* i_name, Primacy i_primacy, bool i_autoCreate);
void DeclareRelation(const char* i_type, const char* i_other, OneOrMany i_thisEnd, OneOrMany i_otherEnd);
