#include "GameLogic/Objects/Base/BaseFieldsPrototypeInfo.h"

#include "Core/Log.h"

namespace ai {

Obj* BaseFieldsPrototypeInfo::CreateObject() const
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no objects of class ") + m_className + " can be made for " + GetDescription());
    return nullptr;
}

void BaseFieldsPrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    if (m_copiesParent)
        PrototypeInfo::operator=(parent);
    else
        PrototypeInfo::CopyFrom(parent);
}

}  // namespace ai
