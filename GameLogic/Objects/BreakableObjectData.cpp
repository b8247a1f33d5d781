// BreakableObject as data: the property SittingOnGround and the runtime keys CanChangeState, State,
// ConnectedRopesNum and ConnectedRope_<i>.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/BreakableObject.h"

namespace ai {
namespace {

// The property setter, getter and default below compare against this id and pass other ids to
// SimplePhysicObj.
constexpr int PROP_SITTING_ON_GROUND = 68;
// The most tied ropes a saved game may announce; larger counts are capped.
constexpr uint32_t kMostRopes = 1024;

// The static is built on the first call, with the base class's registry as its parent, so
// registering does not depend on the order in which globals are initialised.
PropertyRegistry& BreakableObjectPropertyRegistry()
{
    static PropertyRegistry registry(&SimplePhysicObj::GetSimplePhysicObjPropertyRegistry());
    return registry;
}

CStr RopeKey(uint32_t index)
{
    return FormatStr("ConnectedRope_%u", index);
}

}  // namespace

void BreakableObject::RegisterProperties()
{
    BreakableObjectPropertyRegistry().Register("SittingOnGround", PROP_SITTING_ON_GROUND, PK_SAVED_WHEN_CHANGED);
}

void BreakableObject::GetPropertyNames(tkx::Set<CStr>& names) const
{
    // Both calls add to the same set, so the caller gets this class's names together with the
    // inherited ones.
    BreakableObjectPropertyRegistry().AddNames(names);
    SimplePhysicObj::GetPropertyNames(names);
}

void BreakableObject::GetPropertyIds(tkx::Set<int>& ids) const
{
    BreakableObjectPropertyRegistry().AddIds(ids);
    SimplePhysicObj::GetPropertyIds(ids);
}

int BreakableObject::GetPropertyId(const char* name) const
{
    // Here -1 means the name is not registered, and the base class then searches.
    // "SittingOnGround" is answered with 68 right away.
    const int id = BreakableObjectPropertyRegistry().FindId(name);
    return id != -1 ? id : SimplePhysicObj::GetPropertyId(name);
}

CStr BreakableObject::GetPropertyName(int id) const
{
    CStr name;
    return BreakableObjectPropertyRegistry().FindName(id, name) ? name : SimplePhysicObj::GetPropertyName(id);
}

bool BreakableObject::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != PROP_SITTING_ON_GROUND)
        return SimplePhysicObj::SetPropertyById(id, value);
    // Any nonzero integer counts as on. The setter is called instead of writing the flag because
    // switching off also has to lift the object back to its requested height.
    SetPositioningOnGround(value.AsInt() != 0);
    return true;
}

bool BreakableObject::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_SITTING_ON_GROUND)
        return SimplePhysicObj::GetPropertyByIndex(id, value);
    value.SetId(m_positioningOnGround ? 1 : 0);
    return true;
}

bool BreakableObject::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_SITTING_ON_GROUND)
        return SimplePhysicObj::GetDefaultPropertyByIndex(id, value);
    // This has to agree with the initial value of m_positioningOnGround, which is true; otherwise
    // an untouched object would differ from its own default.
    value.SetId(1);
    return true;
}

void BreakableObject::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("CanChangeState", m_canChangeState ? "1" : "0");
    runtime->SetAttribute("State", FormatStr("%d", m_state).c_str());
    // Without ropes no count is written, and loading then starts from its own count of 0 and reads
    // no rope keys.
    if (m_ropeIds.empty())
        return;
    runtime->SetAttribute("ConnectedRopesNum", FormatStr("%u", uint32_t(m_ropeIds.size())).c_str());
    // Keys are numbered from 0 in the set's ascending order. Ids 12 and 40 give ConnectedRopesNum
    // 2, ConnectedRope_0 = 12 and ConnectedRope_1 = 40.
    uint32_t index = 0;
    for (ObjId id : m_ropeIds)
        runtime->SetAttribute(RopeKey(index++).c_str(), FormatStr("%d", id).c_str());
}

void BreakableObject::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_canChangeState, runtime, "CanChangeState");
    // The state goes straight into the field, not through SetState, so loading a broken object
    // does not run the break again with its debris and effects.
    ReadIntAttribute(m_state, runtime, "State");
    uint32_t count = 0;
    ReadCountAttribute(count, runtime, "ConnectedRopesNum");
    // The count comes from the file, so it is bounded before it drives the loop. A count of 5000
    // is logged, and only ConnectedRope_0 to ConnectedRope_1023 are read.
    if (count > kMostRopes) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: %u ropes of ", count) + Describe() +
                                         FormatStr(" capped at %u", kMostRopes));
        count = kMostRopes;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Declared inside the loop so that no id carries over from the previous key. Only ids are
        // stored; no rope is looked up here.
        int id = INVALID_ID;
        ReadIntAttribute(id, runtime, RopeKey(i).c_str());
        m_ropeIds.insert(id);
    }
}

}  // namespace ai
