// The prototype records of scene-node objects (SgNodeObj.h) and light objects (LightObj.h):
// the base fields, then ModelFile (the server item of the node) and InsertInRemoveIfFree (a
// removed node is left to die out). Light objects do not update unless their prototype says
// IsUpdating; scene-node objects do unless it says otherwise. Neither record copies a parent.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class SgNodeObjPrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const CStr& GetModelFile() const { return m_modelFile; }
    bool IsInsertInRemoveIfFree() const { return m_insertInRemoveIfFree; }

private:
    CStr m_modelFile;
    bool m_insertInRemoveIfFree = false;
};

class LightObjPrototypeInfo : public SgNodeObjPrototypeInfo {
public:
    LightObjPrototypeInfo() { m_isUpdating = false; }
    Obj* CreateObject() const override;
};

}  // namespace ai
