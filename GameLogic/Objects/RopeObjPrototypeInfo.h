// The prototype record of ropes (RopeObj.h): a simple object's record with a box body, whatever
// the file says, and the key BrokenModel, the model of the broken rope (empty: the rope never
// breaks). Its objects do not update.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class RopeObjPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    RopeObjPrototypeInfo() { m_isUpdating = false; }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const CStr& GetBrokenModel() const { return m_brokenModel; }

private:
    CStr m_brokenModel;
};

}  // namespace ai
