// BossMetalArm as data: its class, its prototype record, its saved state and its script method.
#include "Core/Assert.h"
#include "Core/TextConvert.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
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

// Any one of these characters ends a name, so a load prototype's name cannot contain a space or a
// bracket.
constexpr const char* kLoadListSeparators = "(), ;\t";

int ScriptDie(ScriptContext& context)
{
    static_cast<BossMetalArm*>(context.GetObject(0, "BossMetalArm"))->Die();
    return 1;
}

// The row of nulls ends the table, which is passed to the class record without a count.
const ScriptMethod g_bossMetalArmScriptMethods[] = {
    {"Die", SCRIPT_METHOD_CONTEXT, {ScriptDie}, 0, "void", "none", "none"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace

tkx::Class BossMetalArm::s_class = {"BossMetalArm", sizeof(BossMetalArm), &CannotCreateDirectly,
                                    &SimplePhysicObj::StaticClass, -1, g_bossMetalArmScriptMethods};

// The load prototypes are kept only as names here; ResolveParent turns them into ids. An empty
// attack list is reported by the assertion, and reading then goes on.
bool BossMetalArmPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    SetBodyType(BODY_MODEL);
    tkx::cmn::ReadXmlString(m_explosionEffect, node, "ExplosionEffect");
    m_throw.Read(file, node);
    tkx::Assert(!m_throw.attacks.empty(), "!m_attacks.empty()");
    CStr loads;
    if (tkx::cmn::ReadXmlString(loads, node, "LoadPrototypes"))
        tkx::SplitString(loads.c_str(), m_loadPrototypeNames, kLoadListSeparators);
    ReadIntAttribute(m_numExplodedLoadsToDie, node, "NumExplodedLoadsToDie");
    return true;
}

void BossMetalArmPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    SimplePhysicObjPrototypeInfo::RefreshFromXml(file, node);
    // The continuations and the load point come from the model itself, so without a model this
    // step is skipped.
    if (tkx::AnimatedModel* model = GetItemModel(GetModelItem(m_modelFile)))
        m_throw.Refresh(*model, node);
}

int BossMetalArmPrototypeInfo::ResolveParent()
{
    const int parentId = SimplePhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Emptied first, so that resolving again does not list the loads twice.
    m_loadPrototypeIds.clear();
    for (const CStr& name : m_loadPrototypeNames) {
        const int id = prototypes ? prototypes->GetPrototypeId(name) : -1;
        // The assertion's result is used as a test: a bad name is reported and left out. Of three
        // names with one unknown, two ids remain.
        if (!tkx::Assert(id != -1, "m_loadProrotypeIds.back() != INVALID_ID"))
            continue;
        const PrototypeInfo* load = prototypes->GetPrototypeInfo(id);
        // The class is checked because the arm handles what it creates from this list as a
        // BossMetalArmLoad; a prototype of another class must not get in.
        if (!tkx::Assert(load && load->GetClassName() == "BossMetalArmLoad",
                         "prototype class name is \"BossMetalArmLoad\""))
            continue;
        m_loadPrototypeIds.push_back(id);
    }
    // Checked after the filtering, so it also reports a list whose names were all rejected.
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
    // The last two arguments are the lowest and highest state that a saved arm may have, so a new
    // state outside MA_IDLE to MA_ATTACKING needs this call changed.
    m_cycle.LoadRuntime(runtime, "BossMetalArm", MA_IDLE, MA_ATTACKING);
}

void BossMetalArm::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    m_cycle.SaveRuntime(runtime);
}

}  // namespace ai
