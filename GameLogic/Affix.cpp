/*
 * Turns an affix's text into modifications and applies them to an object's float properties.
 * Affix::AddModifications splits the text at ";" and AffixModification::Parse makes one entry of
 * each item. Affix::Apply then runs the entries in order; each one writes its property, moves the
 * paired current value and adjusts the price. Gains are measured from the prototype's value, not
 * the current one, so repeated affixes add up instead of compounding. An affix takes its kind and
 * resource type from its group, with -1 standing for no group.
 */
#include "GameLogic/Affix.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/Random.h"
#include "Core/Range.h"
#include "Core/TextConvert.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Guns/Gun.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// These are compared with the results of Obj::GetPropertyId and passed to the object's by-id
// accessors, so they must agree with the objects' own numbering.
enum AffixPropertyId : int32_t {
    PROP_DURABILITY = 20,
    PROP_MAX_DURABILITY = 21,
    PROP_PRICE = 22,
    PROP_HEALTH = 27,
    PROP_MAX_HEALTH = 28,
    PROP_FIRING_RATE = 30,
    PROP_RECHARGING_TIME = 36,
};

// Below this a maximum has no ratio to keep.
constexpr float kSmallestMaximum = 0.00001f;
constexpr float kPercent = 0.01f;

// A bound of a modifications item; a missing or unreadable number counts as 0.
float ReadPercent(const tkx::Vector<CStr>& pieces, size_t index, const char* item)
{
    float value = 0.0f;
    // A missing piece leaves 0 without a message; only a number out of range is logged.
    if (index < pieces.size() &&
        tkx::ReadLeadingFloat(pieces[index].c_str(), value) == tkx::NumberStatus::OutOfRange) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: number out of range in affix modification '") + item + "'");
        value = 0.0f;
    }
    return value;
}

tkx::AIParam FloatParam(float value)
{
    tkx::AIParam param;
    param.SetFloat(value);
    return param;
}

// The current value of the pair's other member follows the new maximum in proportion.
void KeepRatio(Obj* obj, int id, float current, float value)
{
    // Example: durability 50 of a maximum of 100, with the maximum rising to 120, becomes 50 * 120
    // / 100 = 60. Any other property gives -1 and changes nothing.
    const int paired = id == PROP_MAX_DURABILITY ? PROP_DURABILITY : id == PROP_MAX_HEALTH ? PROP_HEALTH : -1;
    if (paired == -1 || std::fabs(current) <= kSmallestMaximum)
        return;
    const float pairedValue = obj->GetPropertyById(paired).AsFloat();
    obj->SetPropertyById(paired, FloatParam(pairedValue * value / current));
}

// A longer recharge is worth less: its change lowers the price.
void RaisePrice(Obj* obj, int id, float fraction)
{
    // A modification of the price itself must not raise the price a second time, and an object
    // without a price property has nothing to raise.
    if (id == PROP_PRICE || obj->GetPropertyName(PROP_PRICE).IsEmpty())
        return;
    const float change = id == PROP_RECHARGING_TIME ? -fraction : fraction;
    const float prototypePrice = obj->GetDefaultPropertyById(PROP_PRICE).AsFloat();
    const float price = obj->GetPropertyById(PROP_PRICE).AsFloat();
    // Example: prototype price 1000, coefficient 0.5 and fraction 0.2 add 1000 * 0.5 * 0.2 = 100
    // to the current price; for a recharging time the same numbers take 100 off.
    obj->SetPropertyById(PROP_PRICE,
                         FloatParam(prototypePrice * (g_GlobalProperties.m_property2PriceCoeff * change) + price));
}

}  // namespace

bool AffixModification::Parse(const char* item, AffixModification& modification)
{
    tkx::Vector<CStr> pieces;
    tkx::SplitParamList(item, pieces);
    if (pieces.empty())
        return false;
    modification.propertyName = pieces[0];
    const float first = ReadPercent(pieces, 1, item);
    const float second = ReadPercent(pieces, 2, item);
    // "FiringRate(10, 25)" gives 0.10 to 0.25. "Damage(5)" has no second number, which reads as 0,
    // so its range is 0 to 0.05.
    modification.minimum = std::min(first, second) * kPercent;
    modification.maximum = std::max(first, second) * kPercent;
    return true;
}

bool AffixModification::Apply(const char* affixName, Obj* obj) const
{
    if (!obj)
        return false;
    const Gun* gun = dynamic_cast<const Gun*>(obj);
    const int id = obj->GetPropertyId(propertyName.c_str());
    // Checked before the error cases below, so this refusal stays silent.
    if (gun && gun->GetChargeSize() == 1 && (id == PROP_FIRING_RATE || id == PROP_RECHARGING_TIME))
        return false;
    if (id == -1) {
        // Only bullet launchers have an accuracy.
        if (gun && propertyName == "Accuracy")
            return false;
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: attempt to apply affix '") + affixName + "' for property '" +
                                         propertyName + "' of " + obj->Describe());
        return false;
    }
    // The type is judged by the prototype's value, because that value is also the base of the
    // gain.
    const tkx::AIParam prototypeValue = obj->GetDefaultPropertyById(id);
    if (prototypeValue.GetType() != tkx::AIPARAM_FLOAT) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: attempt to apply affix '") + affixName + "' to non-float property '" +
                                         propertyName + "' of " + obj->Describe());
        return false;
    }
    const float fraction = tkx::Range{minimum, maximum}.GetRandom();
    const float current = obj->GetPropertyById(id).AsFloat();
    // Example: prototype 200, current 220 and fraction 0.1 give 200 * 0.1 + 220 = 240.
    const float value = prototypeValue.AsFloat() * fraction + current;
    // Needs the value from before the change as the divisor, hence current is read ahead of the
    // write.
    KeepRatio(obj, id, current, value);
    obj->SetPropertyById(id, FloatParam(value));
    RaisePrice(obj, id, fraction);
    return true;
}

Affix::Affix(const AffixGroup* group, const CStr& name) : m_group(group), m_name(name) {}

void Affix::AddModifications(const char* text)
{
    tkx::Vector<CStr> items;
    tkx::SplitString(text, items, ";");
    for (const CStr& item : items) {
        AffixModification modification;
        if (AffixModification::Parse(item.c_str(), modification))
            m_modifications.push_back(modification);
    }
}

bool Affix::Apply(Obj* obj) const
{
    // An affix without modifications succeeds and changes nothing.
    for (const AffixModification& modification : m_modifications)
        if (!modification.Apply(m_name.c_str(), obj))
            return false;
    return true;
}

int Affix::GetKind() const
{
    return m_group ? m_group->GetKind() : -1;
}

int Affix::GetResourceType() const
{
    return m_group ? m_group->GetResourceType() : -1;
}

int AffixGroup::GetRandomAffixId() const
{
    if (m_affixIds.empty())
        return -1;
    return m_affixIds[size_t(tkx::RandomBelow(int(m_affixIds.size())))];
}

}  // namespace ai
