// The static auto gun as data: its prototype record, the property Health and the saved state.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/StaticAutoGunPrototypeInfo.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// The three accessors by id below compare with this number and hand every other id to
// ComplexPhysicObj.
constexpr int PROP_HEALTH = 27;

}  // namespace

bool StaticAutoGunPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!ComplexPhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // A derived prototype stops here with its own keys unread; CopyFrom supplies the values from
    // the parent.
    if (!GetParentName().IsEmpty())
        return true;
    ReadFloatAttribute(m_maxHealth, node, "MaxHealth");
    tkx::cmn::ReadXmlString(m_destroyedModel, node, "DestroyedModel");
    CStr enemyType;
    // The name is turned into a number only if the attribute is there; otherwise the member's
    // initial value of 1 stays.
    if (tkx::cmn::ReadXmlString(enemyType, node, "EnemyType"))
        m_enemyType = GetEnemyTypeByName(enemyType);
    return true;
}

Obj* StaticAutoGunPrototypeInfo::CreateObject() const
{
    return new StaticAutoGun(this);
}

void StaticAutoGunPrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    // The cast is unchecked, so the parent has to be a static auto gun prototype as well.
    const auto& gun = static_cast<const StaticAutoGunPrototypeInfo&>(parent);
    // The inherited fields are copied by this helper and the gun's own three by hand. A field
    // added to the record needs a line here, or derived prototypes would keep its default.
    CopyComplexFields(gun);
    m_maxHealth = gun.m_maxHealth;
    m_destroyedModel = gun.m_destroyedModel;
    m_enemyType = gun.m_enemyType;
}

PropertyRegistry& StaticAutoGun::GetAutoGunPropertyRegistry()
{
    // Created on the first call and linked to PhysicObj's registry, so it exists whenever
    // registration or a lookup first asks for it.
    static PropertyRegistry registry(&PhysicObj::GetPhysicObjPropertyRegistry());
    return registry;
}

void StaticAutoGun::RegisterProperties()
{
    // Until this has run, the name "Health" is not in the gun's own registry and lookups fall
    // through to the base class.
    GetAutoGunPropertyRegistry().Register("Health", PROP_HEALTH, PK_SAVED_WHEN_CHANGED);
}

void StaticAutoGun::GetPropertyNames(tkx::Set<CStr>& names) const
{
    // Own names and base names go into one set, so a name that both supply appears once.
    GetAutoGunPropertyRegistry().AddNames(names);
    ComplexPhysicObj::GetPropertyNames(names);
}

void StaticAutoGun::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetAutoGunPropertyRegistry().AddIds(ids);
    ComplexPhysicObj::GetPropertyIds(ids);
}

int StaticAutoGun::GetPropertyId(const char* name) const
{
    const int id = GetAutoGunPropertyRegistry().FindId(name);
    // The registry answers -1 for a name it does not know, and only then is the base class asked.
    return id != -1 ? id : ComplexPhysicObj::GetPropertyId(name);
}

CStr StaticAutoGun::GetPropertyName(int id) const
{
    CStr name;
    return GetAutoGunPropertyRegistry().FindName(id, name) ? name : ComplexPhysicObj::GetPropertyName(id);
}

// A health that is not finite is refused with an error line.
bool StaticAutoGun::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != PROP_HEALTH)
        return ComplexPhysicObj::SetPropertyById(id, value);
    const float health = value.AsFloat();
    if (!std::isfinite(health)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid health '") + value.ToString() + "' for " + Describe());
        // True here means that the id was recognised, not that the value was taken; the health is
        // unchanged.
        return true;
    }
    // Both health hooks check this flag and do nothing while it is set. Without it, writing 0 here
    // would run Die, with its explosion and bonus. It has to be cleared straight after, or later
    // damage could not kill the gun.
    m_storingHealth = true;
    m_health.Value().Set(health);
    m_storingHealth = false;
    return true;
}

bool StaticAutoGun::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_HEALTH)
        return ComplexPhysicObj::GetPropertyByIndex(id, value);
    value.SetFloat(m_health.GetValue());
    return true;
}

bool StaticAutoGun::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_HEALTH)
        return ComplexPhysicObj::GetDefaultPropertyByIndex(id, value);
    const StaticAutoGunPrototypeInfo* prototype = GetAutoGunPrototype();
    // Without a prototype the answer is 1.0, the same as the record's own default for MaxHealth.
    value.SetFloat(prototype ? prototype->GetMaxHealth() : 1.0f);
    return true;
}

void StaticAutoGun::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    // The current value is put in first and written back only after a successful read, so a
    // missing attribute leaves the health alone. The timer below works the same way.
    float value = m_health.GetValue();
    if (ReadFiniteFloat(value, runtime, "Health"))
        m_health.Value().Set(value);
    value = m_checkTimer.GetValue();
    if (ReadFiniteFloat(value, runtime, "TimeForNextCheck"))
        m_checkTimer.Value().Set(value);
}

void StaticAutoGun::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    // Both values are written with three decimals, so 12.34567 is saved as 12.346. Saving the
    // timer lets a loaded gun go on with its wait for the next search.
    runtime->SetAttribute("Health", FormatStr("%.3f", double(m_health.GetValue())).c_str());
    runtime->SetAttribute("TimeForNextCheck", FormatStr("%.3f", double(m_checkTimer.GetValue())).c_str());
}

}  // namespace ai
