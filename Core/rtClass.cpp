/*
 * Creates objects from class records and answers kinship questions by walking from a record
 * through its parents until the root gives null.
 */
#include "Core/rtClass.h"

#include "Core/Assert.h"

#include <cstring>

namespace tkx {

Object* Class::CreateObject() const
{
    if (!Assert(m_fnCreateObject != nullptr, "m_fnCreateObject"))
        return nullptr;
    return m_fnCreateObject();
}

bool Class::IsKindOf(const Class* other) const
{
    for (const Class* cl = this; cl; cl = cl->GetParent())
        if (cl == other)
            return true;
    return false;
}

bool Class::IsKindOfName(const char* name) const
{
    if (!name)
        return false;
    // Comparing pointers first settles a name taken from the record itself without reading
    // characters.
    for (const Class* cl = this; cl; cl = cl->GetParent())
        if (cl->m_name == name || std::strcmp(cl->m_name, name) == 0)
            return true;
    return false;
}

}  // namespace tkx
