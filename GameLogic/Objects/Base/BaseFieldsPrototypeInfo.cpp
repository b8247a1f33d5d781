#include "GameLogic/Objects/Base/BaseFieldsPrototypeInfo.h"

namespace ai {

Obj* BaseFieldsPrototypeInfo::CreateObject() const
{
    return RefuseToCreate();
}

void BaseFieldsPrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    if (m_copiesParent)
        PrototypeInfo::operator=(parent);
    else
        PrototypeInfo::CopyFrom(parent);
}

}  // namespace ai
