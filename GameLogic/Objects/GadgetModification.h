// One modification of a gadget prototype: a float property that it changes on the vehicle itself
// ("VEHICLE"), on the vehicle's parts of a resource type, or on its guns of a firing type. Its
// text is "target property value" (a percentage of the prototype's value) or
// "target property += value" (an amount added), tokens cut at "(), ;\t". Raising a maximum moves
// the current value it bounds: MaxDurability carries Durability and MaxHealth Health, by the same
// amount or, for a percentage, keeping their ratio. Taking a modification back applies the
// negated value.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

class Obj;
class PrototypeInfo;

struct GadgetModification {
    enum TargetKind : int { TARGET_VEHICLE, TARGET_RESOURCE_TYPE, TARGET_FIRING_TYPE };
    enum Mode : int { MODE_PERCENT, MODE_ADD };

    // The modification of the text; false, with the line "Error: invalid gadget modification …",
    // for a text that does not cut into three or four tokens.
    static bool Parse(const CStr& text, const PrototypeInfo& gadget, GadgetModification& modification);
    // The change made on the object (or taken back); false, with an error line, when the object
    // has no such float property.
    bool Apply(Obj* obj, bool apply) const;

    int32_t m_targetKind = TARGET_VEHICLE;
    int32_t m_resourceType = -1;
    int32_t m_firingType = 0;
    CStr m_propertyName;
    int32_t m_mode = MODE_PERCENT;
    // For a percentage already divided by 100.
    float m_value = 0.0f;
};

}  // namespace ai
