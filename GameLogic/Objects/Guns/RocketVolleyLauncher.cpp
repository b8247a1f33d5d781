// RocketVolleyLauncher: its record, the targets of a volley, the rockets one a firing interval and
// the saved volley.
#include "GameLogic/Objects/Guns/RocketVolleyLauncher.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/RocketVolleyLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <utility>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class RocketVolleyLauncher::s_class = {"RocketVolleyLauncher", sizeof(RocketVolleyLauncher),
                                            &CannotCreateDirectly, &RocketLauncher::StaticClass};

bool RocketVolleyLauncherPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    // When the base record refuses, m_actionDistance keeps its 0 and the caller gets the refusal
    // passed on.
    if (!RocketLauncherPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_actionDistance, node, "ActionDist");
    return true;
}

Obj* RocketVolleyLauncherPrototypeInfo::CreateObject() const
{
    return new RocketVolleyLauncher(this);
}

RocketVolleyLauncher::RocketVolleyLauncher(const RocketVolleyLauncherPrototypeInfo* prototype)
    : RocketLauncher(prototype)
{
}

// True means that the trigger was accepted, not that a rocket left. With no enemies in reach the
// volley starts, finds nothing pending and is ended by ProcessVolley within the same call, and the
// result is still true. Releasing the trigger returns false and leaves a running volley as it is;
// Update carries it on.
bool RocketVolleyLauncher::SetFiring(bool on)
{
    if (!on || !IsOperational())
        return false;
    // A call during a running volley skips the pick, so its targets are not appended a second
    // time. The flag has to be set before ProcessVolley, which returns at once without it.
    if (!m_isVolleyFiring) {
        m_isVolleyFiring = true;
        PickTargets(FindEnemies());
    }
    ProcessVolley();
    return true;
}

// Gives an empty list, and so a volley that ends at once, when there is no prototype, carrier or
// object container, or when the carrier is not a Vehicle.
Gun::ObjIds RocketVolleyLauncher::FindEnemies() const
{
    ObjIds enemies;
    const auto* prototype = static_cast<const RocketVolleyLauncherPrototypeInfo*>(GetPrototypeInfo());
    const PhysicObj* carrier = GetOwner();
    if (!prototype || !carrier || !carrier->IsKindOf(Vehicle::StaticClass()) || !theObjects)
        return enemies;
    static_cast<const Vehicle*>(carrier)->CollectEnemiesInRadius(prototype->GetActionDistance(), enemies);
    const CVector from = GetGeomPosition();
    std::vector<std::pair<float, ObjId>> byDistance;
    for (ObjId id : enemies) {
        const Obj* enemy = theObjects->GetEntityByObjId(id);
        const bool physical = enemy && enemy->IsKindOf(PhysicObj::StaticClass());
        // An id without a physical object counts as distance 0 and sorts to the front instead of
        // being dropped. Each id thus yields exactly one pair, and the write-back below fills the
        // whole list.
        byDistance.emplace_back(physical ? (static_cast<const PhysicObj*>(enemy)->GetPosition() - from).LengthSq() : 0.0f,
                                id);
    }
    // Squared lengths order like the distances themselves (3 m before 4 m as 9 before 16) and save
    // the roots. Enemies equally far keep the order in which the vehicle collected them.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < byDistance.size(); ++i)
        enemies[i] = byDistance[i].second;
    return enemies;
}

void RocketVolleyLauncher::PickTargets(const ObjIds& enemies)
{
    // This also protects the modulo below from a zero divisor.
    if (enemies.empty())
        return;
    // A negative barrel count is raised to 0 before the cast, which would turn it into a huge
    // unsigned number.
    const uint32_t barrels = uint32_t(std::max(GetNumBarrels(), 0));
    // With 8 barrels, 6 shells in the charge and 4 enemies, count is 6: entries 0 to 3 are the
    // enemies by distance, and the last 2 are drawn at random, so the same enemy can be listed
    // more than once.
    const uint32_t count = std::min(GetShellsInCurrentCharge(), barrels);
    for (uint32_t k = 0; k < count; ++k)
        m_pendingTargets.push_back(k < enemies.size() ? enemies[k] : enemies[size_t(tkx::Rand()) % enemies.size()]);
}

void RocketVolleyLauncher::ProcessVolley()
{
    if (!m_isVolleyFiring)
        return;
    for (size_t i = 0; i < m_pendingTargets.size();) {
        // Set before the shot, because the rocket is launched at the gun's target.
        SetTargetId(m_pendingTargets[i]);
        // After a shot the next entry slides into place i, so i stays; a refused target remains
        // listed for a later pass. From A, B, C with A fired and B refused, the list is B, C and i
        // is 1, so C is tried next.
        if (Shoot())
            m_pendingTargets.erase(m_pendingTargets.begin() + ptrdiff_t(i));
        else
            ++i;
    }
    if (m_pendingTargets.empty())
        m_isVolleyFiring = false;
}

void RocketVolleyLauncher::Update(float dt, int updateKind)
{
    // The gun is updated first, so that the volley's shots are tried against its state of this
    // frame.
    Gun::Update(dt, updateKind);
    ProcessVolley();
}

void RocketVolleyLauncher::RemoveFromUpdateList()
{
    // Cleared first, so that the gun's reset finds the volley over and stops the fire action.
    m_pendingTargets.clear();
    m_isVolleyFiring = false;
    RocketLauncher::RemoveFromUpdateList();
}

void RocketVolleyLauncher::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    RocketLauncher::SaveRuntimeToXml(file, runtime);
    tkx::cmn::WriteXmlAttrInt(runtime, "IsVolleyFiring", m_isVolleyFiring ? 1 : 0);
    // Written in list order, which loading keeps, so a restored volley goes on with the same next
    // target.
    for (ObjId id : m_pendingTargets) {
        ref_ptr<XmlNode> pending = NewElement(file, "HadToLaunch");
        tkx::cmn::WriteXmlAttrInt(pending.get(), "Id", id);
        runtime->AppendChild(pending.get());
    }
}

void RocketVolleyLauncher::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    RocketLauncher::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_isVolleyFiring, runtime, "IsVolleyFiring");
    const size_t limit = size_t(std::max(GetNumBarrels(), 0));
    size_t dropped = 0;
    ForEachChildElement(file, runtime, "HadToLaunch", [&](XmlNode* pending) {
        ObjId id = INVALID_ID;
        // A child without a readable "Id" is skipped and does not count as dropped.
        if (!ReadIntAttribute(id, pending, "Id"))
            return;
        // With 4 barrels and 6 saved targets the first 4 are kept and 2 are counted, to be
        // reported in one line after the loop.
        if (m_pendingTargets.size() < limit)
            m_pendingTargets.push_back(id);
        else
            ++dropped;
    });
    if (dropped > 0)
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: %zu volley targets beyond the %zu barrels of ", dropped, limit) +
                                         Describe());
}

}  // namespace ai
