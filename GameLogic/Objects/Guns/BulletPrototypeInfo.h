// The prototype record of bullets (Bullet.h): a shell's record whose body is always a ray.
#pragma once
#include "GameLogic/Objects/Base/ShellPrototypeInfo.h"

namespace ai {

class BulletPrototypeInfo : public ShellPrototypeInfo {
public:
    // The shell's attributes, then the body type becomes the ray.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
};

}  // namespace ai
