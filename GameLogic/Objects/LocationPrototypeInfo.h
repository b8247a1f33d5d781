// The prototype record of locations (Location.h): a simple object's record whose body is a box.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class LocationPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    // The simple object's attributes, then the box body type.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
};

}  // namespace ai
