// Boss04's stations and their parts: the records, the hits on the mesh groups, the critical
// groups' watch and the one report of a destroyed station.
#include "GameLogic/Objects/Monsters/Boss04Station.h"

#include "Core/Assert.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Monsters/Boss04Part.h"
#include "GameLogic/Objects/Monsters/Boss04StationPart.h"
#include "GameLogic/Objects/Monsters/BossPartDamage.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

#include <algorithm>

namespace ai {

namespace {

constexpr float kLeastStationDamage = 0.01f;
constexpr float kShortestStationFrame = 0.001f;
constexpr float kBrokenGroupHealth = 0.0001f;
constexpr const char* kMeshGroupSeparators = "(), ;\t";

}  // namespace

tkx::Class Boss04Station::s_class = {"Boss04Station", sizeof(Boss04Station), &CannotCreateDirectly,
                                     &ComplexPhysicObj::StaticClass};
tkx::Class Boss04StationPart::s_class = {"Boss04StationPart", sizeof(Boss04StationPart), &CannotCreateDirectly,
                                         &VehiclePart::StaticClass};
tkx::Class Boss04Part::s_class = {"Boss04Part", sizeof(Boss04Part), &CannotCreateDirectly, &VehiclePart::StaticClass};

Obj* Boss04StationPrototypeInfo::CreateObject() const
{
    return new Boss04Station(this);
}

Obj* Boss04PartPrototypeInfo::CreateObject() const
{
    return new Boss04Part(this);
}

Obj* Boss04StationPartPrototypeInfo::CreateObject() const
{
    return new Boss04StationPart(this);
}

// Turns the names into indices by walking the model's groups, not the names: with model groups a,
// b, c and the text "c, a" the result is 0, 2. A list already filled ends the pass early, so a
// second call adds no duplicates. Without a model the list stays empty.
void Boss04StationPartPrototypeInfo::RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    VehiclePartPrototypeInfo::RefreshFromXml(file, node);
    if (!m_criticalMeshGroups.empty())
        return;
    tkx::Vector<CStr> names;
    if (const char* text = node->GetAttribute("CriticalMeshGroups"))
        tkx::SplitString(text, names, kMeshGroupSeparators);
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(m_modelFile));
    if (!model)
        return;
    for (size_t group = 0; group < model->m_ConfigurationGroups.size(); ++group)
        if (std::find(names.begin(), names.end(), model->m_ConfigurationGroups[group].name) != names.end())
            m_criticalMeshGroups.push_back(int32_t(group));
}

// Rebuilds the list with one entry for each critical group of the prototype. An index the part has
// no group for gets health 0 and therefore counts as broken, which keeps the list as long as the
// prototype's.
void Boss04StationPart::RefreshMeshGroupInfos()
{
    const auto* prototype = static_cast<const Boss04StationPartPrototypeInfo*>(GetPartPrototype());
    m_meshGroupInfos.clear();
    if (!prototype)
        return;
    for (const int32_t group : prototype->GetCriticalMeshGroups()) {
        const bool known = group >= 0 && size_t(group) < GetGroups().size();
        m_meshGroupInfos.push_back({group, known ? GetGroups()[size_t(group)].health : 0.0f});
    }
}

void Boss04StationPart::Build()
{
    VehiclePart::Build();
    RefreshMeshGroupInfos();
    // Update reads just the size of this copy, as the number of groups that must be broken.
    m_prevMeshGroupInfos = m_meshGroupInfos;
}

void Boss04StationPart::Update(float dt, int updateKind)
{
    VehiclePart::Update(dt, updateKind);
    if (dt < kShortestStationFrame)
        return;
    RefreshMeshGroupInfos();
    tkx::Assert(m_meshGroupInfos.size() == m_prevMeshGroupInfos.size(),
                "m_meshGroupInfos.size() == m_prevMeshGroupInfos.size()");
    // Groups of health 0.00005 and 0.4 give a count of 1 against a size of 2, so the station
    // stands; when the second also falls below 0.0001 the counts match.
    const auto broken = std::count_if(m_meshGroupInfos.begin(), m_meshGroupInfos.end(),
                                      [](const MeshGroupInfo& info) { return info.health < kBrokenGroupHealth; });
    if (size_t(broken) != m_prevMeshGroupInfos.size())
        return;
    PhysicObj* owner = GetOwner();
    // The check guards the cast below. The condition stays true on later updates, so the call
    // repeats, and SetDestroyed itself drops the repeats.
    if (owner && owner->IsKindOf(Boss04Station::StaticClass()))
        static_cast<Boss04Station*>(owner)->SetDestroyed();
}

Boss04Station::Boss04Station(const Boss04StationPrototypeInfo* prototype) : ComplexPhysicObj(prototype)
{
    Deactivate();
}

// Replaces the base activation instead of extending it, so a general call to activate objects
// cannot put the station's body into motion.
void Boss04Station::Activate()
{
    Deactivate();
}

Object* Boss04Station::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

void Boss04Station::TakeDamage(const DamageInfo& damage)
{
    // Written as a negated comparison so that a NaN amount is rejected too. Hits that are too weak
    // leave before the last damage source is changed.
    if (!(damage.damage >= kLeastStationDamage))
        return;
    SetLastDamageSource(damage.source);
    VehiclePart* part = FindDamagedPart(*this, damage);
    // No durability is subtracted here, unlike in the drone's TakeDamage; a water hit still counts
    // as the last damage source but has no effect on the part.
    if (part && damage.damageType != DT_WATER)
        ShowPartHit(*part, damage);
}

void Boss04Station::PostBuild()
{
    ComplexPhysicObj::PostBuild();
    MaskTransformGeoms();
}

// The flag makes the event a single one although the main part calls this at each update after its
// groups are gone.
void Boss04Station::SetDestroyed()
{
    if (m_isDestroyed)
        return;
    SendEvent(GE_BOSS04_STATION_DESTROYED, 0.0f, tkx::AIParam(), tkx::AIParam());
    m_isDestroyed = true;
}

void Boss04Station::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    ComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    // The flag is set directly, so loading a destroyed station does not send the event again, and
    // later calls of SetDestroyed return at once.
    tkx::cmn::ReadXmlBool(m_isDestroyed, runtime, "IsDestroyed");
}

void Boss04Station::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    ComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("IsDestroyed", m_isDestroyed ? "1" : "0");
}

}  // namespace ai
