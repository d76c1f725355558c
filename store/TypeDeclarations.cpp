/*
 * Looks each declaration up first and creates only what is missing.
 */
#include "store/TypeDeclarations.h"

#include "store/Data.h"

Type* DeclareType(const char* i_name, Primacy i_primacy, bool i_autoCreate) {
    // An existing type is returned even if its primacy or autoCreate differ from the arguments.
    if (Type* existing = d.hasType(i_name))
        return existing;
    return d.newType(i_name, i_primacy, i_autoCreate);
}

void DeclareRelation(const char* i_type, const char* i_other, OneOrMany i_thisEnd, OneOrMany i_otherEnd) {
    if (!d[i_type]->isRelated(d[i_other]))
        d[i_type]->relateToType(i_other, i_thisEnd, i_otherEnd);
}
