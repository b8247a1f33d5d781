// BossArm as data: its class, its prototype record and its saved state.
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelActions.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/BossArm.h"
#include "GameLogic/Objects/Monsters/BossArmPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr const char* kArmLoadListSeparators = "(), ;\t";

}  // namespace

tkx::Class BossArm::s_class = {"BossArm", sizeof(BossArm), &CannotCreateDirectly, &VehiclePart::StaticClass};

bool BossArmPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehiclePartPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_turningSpeed, node, "TurningSpeed");
    ReadIntAttribute(m_frameToPickUpLoad, node, "FrameToPickUpLoad");
    if (ref_ptr<XmlNode> list = FirstChildElement(file, node, "AttackActions"); list->IsType(tkx::cmn::XML_ELEMENT)) {
        m_attacks.clear();
        ForEachChildElement(file, list.get(), "Attack", [this](XmlNode* attack) {
            BossArmAttack entry;
            ReadIntAttribute(entry.frameToReleaseLoad, attack, "FrameToReleaseLoad");
            CStr action;
            tkx::cmn::ReadXmlString(action, attack, "Action");
            entry.action = tkx::GetActionIdByName(action.c_str());
            m_attacks.push_back(entry);
        });
    }
    ReadIntAttribute(m_criticalNumExplodedLoads, node, "CriticalNumExplodedLoads");
    return true;
}

tkx::AnimatedModel* BossArmPrototypeInfo::PartModel() const
{
    return GetItemModel(GetModelId());
}

void BossArmPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    VehiclePartPrototypeInfo::RefreshFromXml(file, node);
    tkx::AnimatedModel* model = PartModel();
    if (!model)
        return;
    for (const BossArmAttack& attack : m_attacks)
        model->SetNextAction(attack.action, kBossArmChargeAction);
    CStr loadPoint;
    tkx::cmn::ReadXmlString(loadPoint, node, "LoadPointForLoad");
    m_loadPointIndex = model->GetNodeIndexByName(loadPoint.c_str());
    model->SetNextAction(kBossArmChargeAction, -1);
}

Obj* BossArmPrototypeInfo::CreateObject() const
{
    return new BossArm(this);
}

void BossArm::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    VehiclePart::LoadRuntimeFromXml(file, runtime);
    ReadIntAttribute(m_loadId, runtime, "LoadId");
    int state = m_attackState;
    if (ReadIntAttribute(state, runtime, "AttackState")) {
        if (state >= ARM_IDLE && state <= ARM_ATTACKING)
            m_attackState = state;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: BossArm attack state %d out of range", state));
    }
    int action = m_curAttackAction;
    if (ReadIntAttribute(action, runtime, "CurAttackAction"))
        m_curAttackAction = action >= 0 && size_t(action) < GetArmPrototype()->GetAttacks().size() ? action : -1;
    ReadIntAttribute(m_numExplodedLoads, runtime, "NumExplodedLoads");
    tkx::cmn::ReadXmlBool(m_curLoadExploded, runtime, "CurLoadExploded");
    ReadFiniteVector(m_curLoadVelocity, runtime, "CurLoadVelocity");
    CStr names;
    if (!tkx::cmn::ReadXmlString(names, runtime, "LoadPrototypes"))
        return;
    tkx::Vector<CStr> list;
    tkx::SplitString(names.c_str(), list, kArmLoadListSeparators);
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_loadPrototypeIds.clear();
    for (const CStr& name : list)
        m_loadPrototypeIds.push_back(prototypes ? prototypes->GetPrototypeId(name) : -1);
}

void BossArm::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    VehiclePart::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("LoadId", FormatStr("%d", m_loadId).c_str());
    runtime->SetAttribute("AttackState", FormatStr("%d", m_attackState).c_str());
    runtime->SetAttribute("CurAttackAction", FormatStr("%d", m_curAttackAction).c_str());
    runtime->SetAttribute("NumExplodedLoads", FormatStr("%d", m_numExplodedLoads).c_str());
    runtime->SetAttribute("CurLoadExploded", FormatStr("%d", m_curLoadExploded ? 1 : 0).c_str());
    WriteVectorAttribute(runtime, "CurLoadVelocity", m_curLoadVelocity);
    if (m_loadPrototypeIds.empty())
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    CStr names;
    for (const int32_t id : m_loadPrototypeIds) {
        if (!names.IsEmpty())
            names += " ";
        names += prototypes ? prototypes->GetPrototypeName(id) : CStr();
    }
    runtime->SetAttribute("LoadPrototypes", names.c_str());
}

}  // namespace ai
