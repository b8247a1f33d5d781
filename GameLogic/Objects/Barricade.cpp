// Barricade: its prototype record, its property Probability and the roll of a level load.
#include "GameLogic/Objects/Barricade.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/BarricadePrototypeInfo.h"

#include <cmath>

namespace ai {

namespace {

// The id that SetPropertyById and both index getters test for; other ids go to ObjPrefab.
constexpr int PROP_PROBABILITY = 78;
constexpr float kDefaultProbability = 1.0f;
// The float nearest to 1/32767: the largest draw gives 1.
constexpr float kDrawScale = 3.0518509e-05f;

// The registry is built on the first call, so it is ready for whichever of RegisterProperties and
// the lookups comes first, whatever the order of static initialisation.
PropertyRegistry& BarricadePropertyRegistry()
{
    static PropertyRegistry registry(&SimplePhysicObj::GetSimplePhysicObjPropertyRegistry());
    return registry;
}

}  // namespace

tkx::Class Barricade::s_class = {"Barricade", sizeof(Barricade), &CannotCreateDirectly, &ObjPrefab::StaticClass};

bool BarricadePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // A failure in the prefab's fields ends the load before Probability is read.
    if (!ObjPrefabPrototypeInfo::LoadFromXml(file, node))
        return false;
    // The number is stored as read; the limits 0 and 1 apply only in the BoundedValue of each
    // Barricade made from the record.
    ReadFloatAttribute(m_probability, node, "Probability");
    return true;
}

Obj* BarricadePrototypeInfo::CreateObject() const
{
    return new Barricade(this);
}

// The assignment overwrites every field, the base classes' included, so it has to run before this
// record's own attributes are read. The cast requires the parent to be a barricade record too.
void BarricadePrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    *this = static_cast<const BarricadePrototypeInfo&>(parent);
}

Barricade::Barricade(const BarricadePrototypeInfo* prototype)
    : ObjPrefab(prototype), m_probability(prototype->GetProbability(), 0.0f, 1.0f)
{
}

void Barricade::RegisterProperties()
{
    BarricadePropertyRegistry().Register("Probability", PROP_PROBABILITY, PK_SAVED_WHEN_CHANGED);
}

void Barricade::GetPropertyNames(tkx::Set<CStr>& names) const
{
    BarricadePropertyRegistry().AddNames(names);
    ObjPrefab::GetPropertyNames(names);
}

void Barricade::GetPropertyIds(tkx::Set<int>& ids) const
{
    BarricadePropertyRegistry().AddIds(ids);
    ObjPrefab::GetPropertyIds(ids);
}

int Barricade::GetPropertyId(const char* name) const
{
    // -1 means that the name is not one of the barricade's own, and ObjPrefab is asked next.
    const int id = BarricadePropertyRegistry().FindId(name);
    return id != -1 ? id : ObjPrefab::GetPropertyId(name);
}

CStr Barricade::GetPropertyName(int id) const
{
    CStr name;
    return BarricadePropertyRegistry().FindName(id, name) ? name : ObjPrefab::GetPropertyName(id);
}

// The bounded value holds the probability inside [0, 1]; a number that is not finite is refused.
bool Barricade::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != PROP_PROBABILITY)
        return ObjPrefab::SetPropertyById(id, value);
    const float probability = value.AsFloat();
    if (std::isfinite(probability))
        m_probability.Value().Set(probability);
    else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid probability '") + value.ToString() + "' for " + Describe());
    // True says that the id belongs to this class, so it is returned even when the number was
    // refused and the old probability stays.
    return true;
}

bool Barricade::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_PROBABILITY)
        return ObjPrefab::GetPropertyByIndex(id, value);
    value.SetFloat(m_probability.GetValue());
    return true;
}

bool Barricade::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_PROBABILITY)
        return ObjPrefab::GetDefaultPropertyByIndex(id, value);
    // The fixed 1 is given rather than the prototype's value: with a prototype at 0.4, an object
    // at 0.4 still differs from its default.
    value.SetFloat(kDefaultProbability);
    return true;
}

void Barricade::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    // The base load has to come first, since the roll must use the probability that the object's
    // element sets.
    ObjPrefab::LoadFromXml(file, element);
    if (!theObjects || theObjects->GetSaveMode() != SAVE_MODE_LEVEL)
        return;
    const float draw = float(tkx::Rand()) * kDrawScale;
    // With probability 0.75, a raw draw of 24575 gives about 0.74999 and stays, while 24576 gives
    // about 0.75002 and is removed. Equality counts as staying, so probability 1 survives even the
    // largest draw.
    const bool stays = draw <= m_probability.GetValue();
    tkx::LogF(tkx::LOG_INFO, "Barricade %s: draw %.4f against probability %.4f, %s", Describe().c_str(), double(draw),
              double(m_probability.GetValue()), stays ? "stays" : "removed");
    if (!stays)
        Remove();
}

}  // namespace ai
