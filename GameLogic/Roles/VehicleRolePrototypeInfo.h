// The prototype record shared by every vehicle role (VehicleRole.h): the base fields and the
// FiringRangeCoeff (default 1) by which a vehicle's firing range is multiplied while it plays a
// role of the prototype. Each role kind derives its own record from it and makes its objects.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class VehicleRolePrototypeInfo : public PrototypeInfo {
public:
    // The base fields first (false when they refuse), then FiringRangeCoeff when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    float GetFiringRangeCoeff() const { return m_firingRangeCoeff; }

private:
    float m_firingRangeCoeff = 1.0f;
};

// The role's record as the kind's record, or the kind's defaults when it is none.
template <class KindRecord>
const KindRecord& KindRecordOf(const VehicleRolePrototypeInfo* record)
{
    static const KindRecord defaults;
    const auto* kind = dynamic_cast<const KindRecord*>(record);
    return kind ? *kind : defaults;
}

}  // namespace ai
