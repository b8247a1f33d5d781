// BossArm as data: its class, its prototype record and its saved state.
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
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

// Moves the arm between XML and memory, both the prototype's record and the state of a live arm.
// The record is read in two passes: plain values first, then in RefreshFromXml whatever needs the
// part's model. A live arm leaves most of its state to the cycle and adds the load's velocity and
// the load list. That list is held as ids but saved as names, so loading looks each name up again.
constexpr const char* kArmLoadListSeparators = "(), ;\t";

}  // namespace

tkx::Class BossArm::s_class = {"BossArm", sizeof(BossArm), &CannotCreateDirectly, &VehiclePart::StaticClass};

bool BossArmPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehiclePartPrototypeInfo::LoadFromXml(file, node))
        return false;
    m_throw.Read(file, node);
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
    // The throw record is completed against the model, so without one this step is skipped and the
    // record keeps what the first pass read.
    if (tkx::AnimatedModel* model = PartModel())
        m_throw.Refresh(*model, node);
}

Obj* BossArmPrototypeInfo::CreateObject() const
{
    return new BossArm(this);
}

void BossArm::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    VehiclePart::LoadRuntimeFromXml(file, runtime);
    // The two states are the bounds of what this arm accepts as a saved attack state.
    m_cycle.LoadRuntime(runtime, "BossArm", ARM_IDLE, ARM_ATTACKING);
    ReadFiniteVector(m_cycle.curLoadVelocity, runtime, "CurLoadVelocity");
    CStr names;
    // The save writes no attribute for an empty list, so its absence keeps the list the arm
    // already has.
    if (!tkx::cmn::ReadXmlString(names, runtime, "LoadPrototypes"))
        return;
    tkx::Vector<CStr> list;
    tkx::SplitString(names.c_str(), list, kArmLoadListSeparators);
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_loadPrototypeIds.clear();
    // Each name yields exactly one entry, with -1 for all of them when there is no prototype
    // manager, so the list keeps its length and order.
    for (const CStr& name : list)
        m_loadPrototypeIds.push_back(prototypes ? prototypes->GetPrototypeId(name) : -1);
}

void BossArm::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    VehiclePart::SaveRuntimeToXml(file, runtime);
    m_cycle.SaveRuntime(runtime);
    WriteVectorAttribute(runtime, "CurLoadVelocity", m_cycle.curLoadVelocity);
    if (m_loadPrototypeIds.empty())
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    CStr names;
    for (const int32_t id : m_loadPrototypeIds) {
        // The space goes only between names, and it is one of the separators the loader splits at.
        if (!names.IsEmpty())
            names += " ";
        names += prototypes ? prototypes->GetPrototypeName(id) : CStr();
    }
    runtime->SetAttribute("LoadPrototypes", names.c_str());
}

}  // namespace ai
