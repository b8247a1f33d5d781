/*
 * Resolves a navigation point to a position and converts it to and from XML. Quest points look
 * their position up at each call through the quest descriptions, so the answer, and with it
 * IsValid, can change while the point itself stays the same. Loading turns unknown names into
 * kNoType or kNoObject, and IsValid then rejects a point without a type.
 */
#include "Game/UiMisc/NavPoint.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/GameNames.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DynamicQuest.h"

const CVector* NavPoint::GetPosition() const
{
    QuestInfoManager* infos = GameQuestInfos();
    switch (objectType) {
    case STATIC_QUEST: {
        QuestInfo* info = infos ? infos->GetQuestInfoByQuestId(objectId) : nullptr;
        return info ? info->GetCoordinate(levelName) : nullptr;
    }
    case DYNAMIC_QUEST: {
        // The object must still exist and be a dynamic quest; otherwise the point has no position,
        // even if a description for its id remains.
        const bool running = ai::theObjects &&
                             dynamic_cast<ai::DynamicQuest*>(ai::theObjects->GetEntityByObjId(objectId)) != nullptr;
        QuestInfo* info = running && infos ? infos->GetDynamicQuestInfo(objectId) : nullptr;
        return info ? info->GetCoordinate(levelName) : nullptr;
    }
    default:
        return &coordinate;
    }
}

bool NavPoint::IsValid() const
{
    // An objectId of -1 is accepted just for a point with no object, whose position is its own
    // coordinate.
    return navPointType != kNoType && id != -1 && !levelName.IsEmpty() && GetPosition() &&
           (objectType == kNoObject || objectId != -1);
}

bool NavPoint::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const
{
    if (!file || !node) {
        tkx::LogLine(tkx::LOG_INFO, "NavPoint::SaveToXml error - null xmlFile or xmlNode");
        return false;
    }
    node->SetAttribute("NavPointType", g_NavigationPointKindNames.NameOf(navPointType).c_str());
    node->SetAttribute("ObjectType", g_QuestKindNames.NameOf(objectType).c_str());
    node->SetAttribute("ObjectId", CStr(objectId).c_str());
    node->SetAttribute("LevelName", levelName.c_str());
    // Written for quest points too, although GetPosition reads the coordinate only when the object
    // is not a quest.
    ai::WriteVectorAttribute(node, "Coordinate", coordinate);
    return true;
}

bool NavPoint::LoadFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node)
{
    if (!file || !node) {
        tkx::LogLine(tkx::LOG_INFO, "NavPoint::LoadFromXml error - null xmlFile or xmlNode");
        return false;
    }
    CStr name;
    tkx::cmn::ReadXmlString(name, node, "NavPointType");
    const int type = g_NavigationPointKindNames.IdOf(name);
    navPointType = type == -1 ? kNoType : type;
    // Emptied so that the text of NavPointType cannot carry over as the object's name.
    name = CStr();
    tkx::cmn::ReadXmlString(name, node, "ObjectType");
    const int kind = g_QuestKindNames.IdOf(name);
    objectType = kind == -1 ? kNoObject : kind;
    ai::ReadIntAttribute(objectId, node, "ObjectId");
    tkx::cmn::ReadXmlString(levelName, node, "LevelName");
    ai::ReadFiniteVector(coordinate, node, "Coordinate");
    return true;
}
