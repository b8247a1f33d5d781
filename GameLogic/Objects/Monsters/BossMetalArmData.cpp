// BossMetalArm as data: its class, its prototype record, its saved state and its script method.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelActions.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/BossMetalArm.h"
#include "GameLogic/Objects/Monsters/BossMetalArmPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr const char* kLoadListSeparators = "(), ;\t";

int ScriptDie(ScriptContext& context)
{
    static_cast<BossMetalArm*>(context.GetObject(0, "BossMetalArm"))->Die();
    return 1;
}

const ScriptMethod g_bossMetalArmScriptMethods[] = {
    {"Die", SCRIPT_METHOD_CONTEXT, {ScriptDie}, 0, "void", "none", "none"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace

tkx::Class BossMetalArm::s_class = {"BossMetalArm", sizeof(BossMetalArm), &CannotCreateDirectly,
                                    &SimplePhysicObj::StaticClass, -1, g_bossMetalArmScriptMethods};

bool BossMetalArmPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    SetBodyType(BODY_MODEL);
    tkx::cmn::ReadXmlString(m_explosionEffect, node, "ExplosionEffect");
    ReadFloatAttribute(m_turningSpeed, node, "TurningSpeed");
    ReadIntAttribute(m_frameToPickUpLoad, node, "FrameToPickUpLoad");
    if (ref_ptr<XmlNode> list = FirstChildElement(file, node, "AttackActions"); list->IsType(tkx::cmn::XML_ELEMENT)) {
        m_attacks.clear();
        ForEachChildElement(file, list.get(), "Attack", [this](XmlNode* attack) {
            MetalArmAttack entry;
            ReadIntAttribute(entry.frameToReleaseLoad, attack, "FrameToReleaseLoad");
            CStr action;
            tkx::cmn::ReadXmlString(action, attack, "Action");
            entry.action = tkx::GetActionIdByName(action.c_str());
            m_attacks.push_back(entry);
        });
    }
    tkx::Assert(!m_attacks.empty(), "!m_attacks.empty()");
    CStr loads;
    if (tkx::cmn::ReadXmlString(loads, node, "LoadPrototypes"))
        tkx::SplitString(loads.c_str(), m_loadPrototypeNames, kLoadListSeparators);
    ReadIntAttribute(m_numExplodedLoadsToDie, node, "NumExplodedLoadsToDie");
    return true;
}

void BossMetalArmPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    SimplePhysicObjPrototypeInfo::RefreshFromXml(file, node);
    tkx::AnimatedModel* model = GetItemModel(GetModelItem(m_modelFile));
    if (!model)
        return;
    for (const MetalArmAttack& attack : m_attacks)
        model->SetNextAction(attack.action, kMetalArmChargeAction);
    CStr loadPoint;
    tkx::cmn::ReadXmlString(loadPoint, node, "LoadPointForLoad");
    m_loadPointIndex = model->GetNodeIndexByName(loadPoint.c_str());
    model->SetNextAction(kMetalArmChargeAction, -1);
}

int BossMetalArmPrototypeInfo::ResolveParent()
{
    const int parentId = SimplePhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_loadPrototypeIds.clear();
    for (const CStr& name : m_loadPrototypeNames) {
        const int id = prototypes ? prototypes->GetPrototypeId(name) : -1;
        if (!tkx::Assert(id != -1, "m_loadProrotypeIds.back() != INVALID_ID"))
            continue;
        const PrototypeInfo* load = prototypes->GetPrototypeInfo(id);
        if (!tkx::Assert(load && load->GetClassName() == "BossMetalArmLoad",
                         "prototype class name is \"BossMetalArmLoad\""))
            continue;
        m_loadPrototypeIds.push_back(id);
    }
    tkx::Assert(!m_loadPrototypeIds.empty(), "!m_loadProrotypeIds.empty()");
    return parentId;
}

Obj* BossMetalArmPrototypeInfo::CreateObject() const
{
    return new BossMetalArm(this);
}

void BossMetalArm::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    ReadIntAttribute(m_loadId, runtime, "LoadId");
    int state = m_attackState;
    if (ReadIntAttribute(state, runtime, "AttackState")) {
        if (state >= MA_IDLE && state <= MA_ATTACKING)
            m_attackState = state;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: BossMetalArm attack state %d out of range", state));
    }
    int action = m_curAttackAction;
    if (ReadIntAttribute(action, runtime, "CurAttackAction"))
        m_curAttackAction = action >= 0 && size_t(action) < GetArmPrototype()->GetAttacks().size() ? action : -1;
    ReadIntAttribute(m_numExplodedLoads, runtime, "NumExplodedLoads");
    int exploded = m_curLoadExploded ? 1 : 0;
    if (ReadIntAttribute(exploded, runtime, "CurLoadExploded"))
        m_curLoadExploded = exploded != 0;
}

void BossMetalArm::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("LoadId", FormatStr("%d", m_loadId).c_str());
    runtime->SetAttribute("AttackState", FormatStr("%d", m_attackState).c_str());
    runtime->SetAttribute("CurAttackAction", FormatStr("%d", m_curAttackAction).c_str());
    runtime->SetAttribute("NumExplodedLoads", FormatStr("%d", m_numExplodedLoads).c_str());
    runtime->SetAttribute("CurLoadExploded", FormatStr("%d", m_curLoadExploded ? 1 : 0).c_str());
}

}  // namespace ai
