// The effects that stay with a wheel or a vehicle part while its contacts last: the skid dust of
// a road or soil, the splash of water. A contact shows the effect of its surface (a new one by
// name when the surface changed), moves it to the contact and keeps it alive for one update of
// its holder; one-shot hits and sparkles play through PlayEffect (ContactObjects.h).
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <cstdint>

class CStr;
class SgNode;

namespace ai {

class Wheel;

// Surface ids of the wheel's effect that are not soils.
constexpr uint16_t kRoadSurfaceEffect = 1000;
constexpr uint16_t kWaterSurfaceEffect = 2000;

// A persistent effect of the item at the pose (null when the scene cannot make it).
SgNode* CreateSurfaceEffect(const CStr& name, const CVector& position, const Quaternion& rotation);
// The wheel's effect of the surface: the effect of another surface stops, one of this surface is
// made when the wheel has none, moved to the position (and turned to the rotation when turn),
// and kept alive.
void ShowSurfaceEffect(Wheel& wheel, uint16_t surface, const CStr& name, const CVector& position,
                       const Quaternion& rotation, bool turn);

}  // namespace ai
