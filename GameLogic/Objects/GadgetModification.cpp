// GadgetModification: the text's parse and the change of one property.
#include "GameLogic/Objects/GadgetModification.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <cmath>

namespace ai {

namespace {

// Parses one modification text and makes or reverses that change on a float property. Parse
// settles the target, the mode, the property name and the value; choosing objects that fit the
// target is left to the caller. Apply finds the property by name, checks its type through the
// default value, and moves the bounded current value before the maximum itself. No old value is
// stored: taking back repeats the calculation with the sign turned.
constexpr int kDurabilityId = 20;
constexpr int kMaxDurabilityId = 21;
constexpr int kHealthId = 27;
constexpr int kMaxHealthId = 28;
// Below this size a maximum is treated as zero, so that no ratio is formed by dividing by it.
constexpr float kSmallestMaximum = 0.00001f;

// The current value a maximum bounds, -1 for a property without one.
int PairedId(int id)
{
    if (id == kMaxDurabilityId)
        return kDurabilityId;
    return id == kMaxHealthId ? kHealthId : -1;
}

void SetFloat(Obj* obj, int id, float value)
{
    obj->SetPropertyById(id, tkx::AIParam(value));
}

float ValueToken(const CStr& token)
{
    float value = 0.0f;
    // An unreadable number becomes 0, which makes a modification that changes nothing.
    return tkx::ReadLeadingFloat(token.c_str(), value) == tkx::NumberStatus::Read ? value : 0.0f;
}

}  // namespace

bool GadgetModification::Parse(const CStr& text, const PrototypeInfo& gadget, GadgetModification& modification)
{
    // Clears whatever the caller's record held, so a rejected text leaves the defaults.
    modification = GadgetModification();
    tkx::Vector<CStr> tokens;
    tkx::SplitString(text.c_str(), tokens, tkx::kListSeparators);
    if (!tkx::Assert(tokens.size() == 3 || tokens.size() == 4, "tokens.size() == 3 || tokens.size() == 4")) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: invalid gadget modification '" + text + "' for " + gadget.GetDescription());
        return false;
    }
    const bool adds = tokens.size() == 4;
    if (adds)
        tkx::Assert(tokens[2] == "+=", "tokens[ 2 ] == PLUS");
    // The token count picks the mode: "VEHICLE MaxHealth 10" has three and is a percentage,
    // "VEHICLE MaxHealth += 10" has four and is an amount.
    modification.m_mode = adds ? MODE_ADD : MODE_PERCENT;
    const CStr& target = tokens[0];
    IResourceTypes* types = GetObjServices().resourceTypes;
    const int resourceType = types ? types->GetResourceId(target.c_str()) : -1;
    // The order matters: "VEHICLE" wins, then a known resource type, and only what is left is read
    // as a firing type. Without the service, resource type names fall through to that last case.
    if (target == "VEHICLE") {
        modification.m_targetKind = TARGET_VEHICLE;
    } else if (resourceType != -1) {
        modification.m_targetKind = TARGET_RESOURCE_TYPE;
        modification.m_resourceType = resourceType;
    } else {
        modification.m_targetKind = TARGET_FIRING_TYPE;
        modification.m_firingType = GetFiringTypeByName(target);
        // Only a warning: the modification is kept and Parse still gives true.
        if (modification.m_firingType == FT_UNKNOWN)
            tkx::LogLine(tkx::LOG_INFO,
                         "Warning: Unknown firing type: '" + target + "' for " + gadget.GetDescription());
    }
    modification.m_propertyName = tokens[1];
    const float value = ValueToken(tokens[adds ? 3 : 2]);
    // A percentage "15" is stored as 0.15, an amount "+= 15" as 15.
    modification.m_value = adds ? value : value * 0.01f;
    return true;
}

// Each false return comes before the first write, so a refused object is unchanged.
bool GadgetModification::Apply(Obj* obj, bool apply) const
{
    if (!obj)
        return false;
    const int id = obj->GetPropertyId(m_propertyName.c_str());
    if (id == -1) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: attempt to apply gadget for property '" + m_propertyName + "' of " +
                                         obj->Describe());
        return false;
    }
    // The default value serves twice: its type shows whether the property is a float, and its
    // amount is the base for percentages.
    const tkx::AIParam prototypeValue = obj->GetDefaultPropertyById(id);
    if (prototypeValue.GetType() != tkx::AIPARAM_FLOAT) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: attempt to apply gadget to non-float property '" + m_propertyName +
                                         "' of " + obj->Describe());
        return false;
    }
    const float delta = apply ? m_value : -m_value;
    const int paired = PairedId(id);
    const float old = obj->GetPropertyById(id).AsFloat();
    if (m_mode == MODE_ADD) {
        // With MaxHealth 100, Health 60 and "+= 20" the result is 120 and 80; taking it back gives
        // 100 and 60.
        if (paired != -1)
            SetFloat(obj, paired, obj->GetPropertyById(paired).AsFloat() + delta);
        SetFloat(obj, id, old + delta);
        return true;
    }
    // The percentage is of the prototype's value, not the current one, so several add up instead
    // of compounding: from 200, two of 10% give 220 and then 240. They can therefore be taken back
    // in any order, apart from float rounding.
    const float raised = old + prototypeValue.AsFloat() * delta;
    // Keeps the ratio: a maximum going from 200 to 220 takes a current value of 100 to 220 * (100
    // / 200) = 110. With a maximum near zero the current value is left alone.
    if (paired != -1 && std::fabs(old) > kSmallestMaximum)
        SetFloat(obj, paired, raised * (obj->GetPropertyById(paired).AsFloat() / old));
    SetFloat(obj, id, raised);
    return true;
}

}  // namespace ai
