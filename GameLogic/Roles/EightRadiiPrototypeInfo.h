// The prototype fields shared by the figure-of-eight roles (VehicleRoleMeat8.h,
// VehicleRoleCheater.h): the ranges of the inner and the outer radius (default 1 each), checked
// after loading, and the draw of both radii for a new tactic.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"

namespace ai {

class EightRadiiPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    // Asserts the order of each range and of the two ranges' ends, keeping the values read.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    // The inner radius drawn first, then the outer one.
    void DrawRadii(float& inner, float& outer) const;

private:
    float m_minInnerRadius = 1.0f;
    float m_maxInnerRadius = 1.0f;
    float m_minOuterRadius = 1.0f;
    float m_maxOuterRadius = 1.0f;
};

}  // namespace ai
