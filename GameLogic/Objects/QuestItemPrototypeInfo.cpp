/*
 * Reads the base record before the model file name, stopping if the base fails, and answers any
 * request for an object with null.
 */
#include "GameLogic/Objects/QuestItemPrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/xml/XmlRead.h"

namespace ai {

bool QuestItemPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_modelFile, node, "ModelFile");
    return true;
}

Obj* QuestItemPrototypeInfo::CreateObject() const
{
    tkx::Assert(false, "0");
    return nullptr;
}

}  // namespace ai
