// The prototype record of formations (Formation.h): the shape as a polyline in units of the
// vehicle spacing, child "Polyline" with "Point" children ("Coord": x then z), whose last point
// at (0, 0) is the anchor that sits at the formation's position; "LinearVelocity" (100, world
// units per second) and "AngularVelocity" (0.5, radians per second) of a new formation. A
// "Point" without a usable "Coord" repeats the previous point, or is (0, 0) when it is the first.
// The lengths along the shape are computed once the record is read.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector2.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <cstdint>

namespace ai {

class FormationPrototypeInfo : public PrototypeInfo {
public:
    static constexpr int32_t kMaxVehicles = 5;

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const tkx::Vector<CVector2>& GetPolyline() const { return m_polyline; }
    // The sum of the segments' lengths; 0 with fewer than two points.
    float GetTotalLength() const { return m_totalLength; }
    // The length along the polyline from its first point to the anchor.
    float GetAnchorDistance() const { return m_anchorDistance; }
    int32_t GetAnchorIndex() const { return m_anchorIndex; }
    float GetLinearVelocity() const { return m_linearVelocity; }
    float GetAngularVelocity() const { return m_angularVelocity; }

private:
    void ComputeLengths();

    tkx::Vector<CVector2> m_polyline;
    float m_totalLength = 0.0f;
    float m_anchorDistance = 0.0f;
    int32_t m_anchorIndex = 0;
    float m_linearVelocity = 100.0f;
    float m_angularVelocity = 0.5f;
};

}  // namespace ai
