// The values that the wheel and the part contacts (WheelContacts.h, PartContacts.h) share.
#pragma once

namespace ai {

// Wheels and parts on geometry objects: a harder, less springy contact.
constexpr float kGeomObjContactErp = 0.6f;
constexpr float kGeomObjContactCfm = 0.0005f;
// Normals closer than this to vertical (in x and in z) may be turned over.
constexpr float kVerticalNormal = 0.1f;
// Slower than this, nothing splashes in water.
constexpr float kLeastWaterSpeed = 1.0f;
constexpr const char* kWaterSplashEffect = "ET_PS_WATERSPLASH";

}  // namespace ai
