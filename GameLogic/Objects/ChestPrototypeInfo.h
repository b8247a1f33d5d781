// The prototype record of chests (Chest.h): a simple object's record whose body is a box, and the
// chest's life time.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class ChestPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    // The simple object's attributes, then "LifeTime" (seconds; a value that is not finite is
    // refused with an error line) and the box body type.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    // Only a life time above 0 runs out.
    float GetLifeTime() const { return m_lifeTime; }

private:
    float m_lifeTime = -1.0f;
};

}  // namespace ai
