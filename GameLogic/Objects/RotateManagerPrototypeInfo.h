// The prototype record of rotate managers (RotateManager.h): RotateSpeed, the angular speeds in
// radians per second about the x, y and z axes ("x y z"), by default none.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class RotateManagerPrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const CVector& GetRotateSpeed() const { return m_rotateSpeed; }

private:
    CVector m_rotateSpeed{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
