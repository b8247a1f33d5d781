// Ware: its prototype record, the durability with its property and modifiers, and the price.
#include "GameLogic/Objects/Ware.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/WarePrototypeInfo.h"
#include "GameLogic/Utils.h"

#include <cmath>

namespace ai {

namespace {

// The property calls below compare against this id and pass other ids on to Obj.
constexpr int kDurabilityId = 20;

// A function-local static, so the registry is built on the first call and can be used from another
// file's static initialisation. Obj's registry is handed to it as the parent.
PropertyRegistry& WarePropertyRegistry()
{
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

// The prototype's durability as a whole number; one out of the int range saturates.
float WholeDurability(const WarePrototypeInfo* prototype)
{
    // Under the default rounding mode nearbyint takes ties to the even neighbour: 2.5 gives 2, 3.5
    // gives 4, and 12.4 gives 12.
    return float(tkx::TruncateToInt(std::nearbyint(prototype->GetDurability())));
}

}  // namespace

tkx::Class Ware::s_class = {"Ware", sizeof(Ware), &CannotCreateDirectly, &Obj::StaticClass};

bool WarePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // The base goes first, and its failure leaves the fields of this class untouched.
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    // Read into a copy, so a refused value never reaches the field: MaxItems="-5" leaves the 1
    // that the record starts with.
    int maxItems = m_maxItems;
    if (ReadIntAttribute(maxItems, node, "MaxItems") && maxItems >= 0)
        m_maxItems = maxItems;
    ReadFloatAttribute(m_durability, node, "Durability");
    ReadFloatAttribute(m_priceDispersion, node, "PriceDispersion");
    tkx::Assert(m_priceDispersion >= 0.0f && m_priceDispersion <= 100.0f,
                "m_priceDispersion >= 0.0f && m_priceDispersion <= 100.0f");
    if (const char* model = node->GetAttribute("ModelFile"))
        m_modelFile = model;
    ReadIntAttribute(m_minCount, node, "MinCount");
    ReadIntAttribute(m_maxCount, node, "MaxCount");
    return true;
}

Obj* WarePrototypeInfo::CreateObject() const
{
    return new Ware(this);
}

// The prototype is dereferenced here, so it must not be null. A Durability of 12.4 gives a ware
// that starts at 12 with bounds 0 to 12.
Ware::Ware(const WarePrototypeInfo* prototype)
    : Obj(prototype),
      m_maxItems(prototype->GetMaxItems()),
      m_durability(WholeDurability(prototype), 0.0f, WholeDurability(prototype))
{
}

Object* Ware::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const WarePrototypeInfo* Ware::GetWarePrototype() const
{
    return static_cast<const WarePrototypeInfo*>(GetPrototypeInfo());
}

// Until this has run, the registry of this class holds no entry for Durability and a lookup by
// name falls through to Obj.
void Ware::RegisterProperties()
{
    // No kind entry: the durability is saved when it differs from the prototype's.
    WarePropertyRegistry().Register("Durability", kDurabilityId, PK_SAVED_WHEN_CHANGED);
}

void Ware::GetPropertyNames(tkx::Set<CStr>& names) const
{
    WarePropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void Ware::GetPropertyIds(tkx::Set<int>& ids) const
{
    WarePropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int Ware::GetPropertyId(const char* name) const
{
    // The registry answers -1 for an unknown name, and only then is Obj asked.
    const int id = WarePropertyRegistry().FindId(name);
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr Ware::GetPropertyName(int id) const
{
    CStr name;
    return WarePropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

bool Ware::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != kDurabilityId)
        return Obj::SetPropertyById(id, value);
    const float durability = value.AsFloat();
    // NaN and the infinities are stopped here, before they reach the bounded value. The call still
    // returns true after a refusal: the result says that the id was handled, not that the value
    // changed.
    if (std::isfinite(durability))
        m_durability.Value().Set(durability);
    else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid Durability '") + value.ToString() + "' for " + Describe());
    return true;
}

bool Ware::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kDurabilityId)
        return Obj::GetPropertyByIndex(id, value);
    value.SetFloat(m_durability.GetValue());
    return true;
}

bool Ware::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kDurabilityId)
        return Obj::GetDefaultPropertyByIndex(id, value);
    const WarePrototypeInfo* prototype = GetWarePrototype();
    // Without a prototype the default is 1, the same durability a WarePrototypeInfo holds before
    // its XML is read.
    value.SetFloat(prototype ? prototype->GetDurability() : 1.0f);
    return true;
}

bool Ware::ApplyModifier(const Modifier& modifier)
{
    // A modifier that Obj accepts ends here, so it is never applied a second time to the
    // durability.
    if (Obj::ApplyModifier(modifier))
        return true;
    if (!(modifier.GetPropertyName() == "dur"))
        return false;
    m_durability.Value().ApplyModifier(modifier, m_durability.GetMax());
    return true;
}

// For example, a price of 200, a durability of 15 out of 20 and a coefficient of 1.2 give 0.75 x
// 200 = 150, then 180. A missing prototype counts as price 0, which the final rounding lifts to 1.
int Ware::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    const PrototypeInfo* prototype = GetPrototypeInfo();
    const float price = prototype ? float(uint32_t(prototype->GetPrice())) : 0.0f;
    const float ratio = GetDurabilityRatio(m_durability.GetValue(), m_durability.GetMax());
    return RoundToPositiveInt(GetPriceCoeff(provider) * (ratio * price));
}

}  // namespace ai
