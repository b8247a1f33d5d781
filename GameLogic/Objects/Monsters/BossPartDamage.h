// Damage that the path-flying bosses and their stations hand to one of their parts.
#pragma once

namespace ai {

class ComplexPhysicObj;
class VehiclePart;
struct DamageInfo;

// The part in the record's slot; null, with "Error: vehicle part with empty name damaged" or
// "Error: unknown vehicle part damaged: '<name>'" at error level, when there is none.
VehiclePart* FindDamagedPart(const ComplexPhysicObj& object, const DamageInfo& damage);
// The record's hit shown on the part's model: the struck mesh group loses the amount.
void ShowPartHit(VehiclePart& part, const DamageInfo& damage);
// A "dur" modifier taking the amount off the part, sent by the damage's source.
void SubtractPartDurability(VehiclePart& part, const DamageInfo& damage);

}  // namespace ai
