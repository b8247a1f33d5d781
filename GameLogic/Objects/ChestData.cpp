// Chest as data: the prototype's life time, the property Money and the life time left in the
// runtime element of saved games.
#include "Core/AIParam.h"
#include "Core/NumberText.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/ChestPrototypeInfo.h"

namespace ai {

namespace {

// The setter and both getters below compare with this id before they turn to the base, so the
// registration and all three must use the same number.
constexpr int kMoneyId = 12;

// The registry is built at the first call, so it is ready whenever RegisterProperties runs. It is
// linked to the simple object's registry as its parent.
PropertyRegistry& ChestPropertyRegistry()
{
    static PropertyRegistry registry(&SimplePhysicObj::GetSimplePhysicObjPropertyRegistry());
    return registry;
}

}  // namespace

bool ChestPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // A refused value leaves the default of -1, with which the chest never expires.
    ReadFloatAttribute(m_lifeTime, node, "LifeTime");
    // Set after the base has loaded, so the box has the last word over a body type set there.
    SetBodyType(BODY_BOX);
    return true;
}

void Chest::RegisterProperties()
{
    // No kind entry: the money is saved when it is not 0.
    ChestPropertyRegistry().Register("Money", kMoneyId, PK_SAVED_WHEN_CHANGED);
}

void Chest::GetPropertyNames(tkx::Set<CStr>& names) const
{
    ChestPropertyRegistry().AddNames(names);
    SimplePhysicObj::GetPropertyNames(names);
}

void Chest::GetPropertyIds(tkx::Set<int>& ids) const
{
    ChestPropertyRegistry().AddIds(ids);
    SimplePhysicObj::GetPropertyIds(ids);
}

int Chest::GetPropertyId(const char* name) const
{
    const int id = ChestPropertyRegistry().FindId(name);
    // -1 means that the name is not the chest's own, and the base is asked.
    return id != -1 ? id : SimplePhysicObj::GetPropertyId(name);
}

CStr Chest::GetPropertyName(int id) const
{
    CStr name;
    return ChestPropertyRegistry().FindName(id, name) ? name : SimplePhysicObj::GetPropertyName(id);
}

bool Chest::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != kMoneyId)
        return SimplePhysicObj::SetPropertyById(id, value);
    // Setting 12 here keeps 12, where SetMoney would make it 15. Setting 0 does not remove an
    // empty chest; only ReclaimItems makes that check.
    m_money = value.AsInt();
    return true;
}

bool Chest::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kMoneyId)
        return SimplePhysicObj::GetPropertyByIndex(id, value);
    // SetId carries a plain amount here, not an object's id.
    value.SetId(m_money);
    return true;
}

bool Chest::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kMoneyId)
        return SimplePhysicObj::GetDefaultPropertyByIndex(id, value);
    // Must agree with the initial value of m_money, which is 0.
    value.SetId(0);
    return true;
}

void Chest::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    // Written with three decimals, so 7.25 becomes "7.250". A chest without a life time writes its
    // negative countdown too; this does no harm after loading, since HasExpired asks the prototype
    // first.
    runtime->SetAttribute("ChestLifeTime", tkx::FormatFixed(m_lifeTime, 3).c_str());
}

void Chest::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    // A life time that is not finite would never run out: the prototype's stays.
    ReadFloatAttribute(m_lifeTime, runtime, "ChestLifeTime");
}

}  // namespace ai
