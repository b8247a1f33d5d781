// BreakableObjectPrototypeInfo: its keys, the blast wave's prototype and the box on the model's base.
#include "GameLogic/Objects/BreakableObjectPrototypeInfo.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

bool BreakableObjectPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // Only a failure of the base record rejects the prototype; nothing read after this point can
    // make the load fail.
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlBool(m_destroyable, node, "Destroyable");
    if (!ReadFiniteFloat(m_criticalHitEnergy, node, "CriticalHitEnergy")) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: prototype '" + m_name + "': CriticalHitEnergy missing");
        m_criticalHitEnergy = FLT_MAX;
    }
    tkx::cmn::ReadXmlBool(m_accumulatesHitEnergy, node, "AccumulatesHitEnergy");
    tkx::cmn::ReadXmlBool(m_triggersOnVehicle, node, "TriggersOnVehicle");
    tkx::cmn::ReadXmlBool(m_giveBonus, node, "GiveBonus");
    tkx::cmn::ReadXmlString(m_effectType, node, "EffectType");
    tkx::cmn::ReadXmlString(m_destroyEffectType, node, "DestroyEffectType");
    tkx::cmn::ReadXmlString(m_brokenModel, node, "BrokenModel");
    tkx::cmn::ReadXmlString(m_destroyedModel, node, "DestroyedModel");
    tkx::cmn::ReadXmlString(m_breakEffect, node, "BreakEffect");
    tkx::cmn::ReadXmlString(m_blastWaveName, node, "BlastWave");
    return true;
}

int BreakableObjectPrototypeInfo::ResolveParent()
{
    const int parent = SimplePhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Cleared first, so that resolving again with an empty name or without a manager cannot leave
    // an old id behind. The base's result is returned unchanged, whether or not the wave was
    // found.
    m_blastWavePrototypeId = -1;
    if (prototypes && !m_blastWaveName.IsEmpty())
        m_blastWavePrototypeId = prototypes->GetPrototypeId(m_blastWaveName);
    return parent;
}

void BreakableObjectPrototypeInfo::RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    SimplePhysicObjPrototypeInfo::RefreshFromXml(file, node);
    // Calling front() on an empty list is undefined, so a record without geometry descriptions
    // ends here.
    if (m_descriptions.empty())
        return;
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(m_modelFile));
    // The box's position is its middle, so raising it by half the model's height puts its
    // underside at the model's base. Bounds from -0.5 to 1.5 in y give a height of 2 and an offset
    // of 1. Without a model the height is 0 and the box stays centred on the origin.
    const float height = model ? model->m_BoundsMax.y - model->m_BoundsMin.y : 0.0f;
    m_descriptions.front().position = CVector(0.0f, 0.5f * height, 0.0f);
    m_descriptions.front().rotation = Quaternion();
}

Obj* BreakableObjectPrototypeInfo::CreateObject() const
{
    return new BreakableObject(this);
}

}  // namespace ai
