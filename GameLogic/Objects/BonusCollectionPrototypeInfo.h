// The prototype record of bonus collections (BonusCollection.h): the base fields only.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class BonusCollectionPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
