// The prototype record of object prefabs (ObjPrefab.h): a simple object's record whose body is
// always a box, with the list of object infos in file order:
//
//   <ObjInfos>
//     <ObjInfo Prototype="name" RelPos="x y z" RelRot="x y z w" ModelName="model" Scale="s"/>
//   </ObjInfos>
//
// Prototype is required (an entry without one is logged as "Error reading prototype '<prefab>':
// invalid object info" and dropped); the rest is optional. The prototype names become ids once
// every prototype is loaded. Prefabs do not update unless their prototype says IsUpdating, and
// their records copy no parent.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

// One object of a prefab: its prototype, its pose relative to the prefab (the position in the
// prefab's turned frame) and, for models that can be exchanged, a model and its scale.
struct ObjInfo {
    int32_t prototypeId = -1;
    CVector relPos{0.0f, 0.0f, 0.0f};
    Quaternion relRot{0.0f, 0.0f, 0.0f, 1.0f};
    float scale = 1.0f;
    CStr modelName;
    CStr prototype;
};

class ObjPrefabPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    ObjPrefabPrototypeInfo();

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent, then the infos' prototype ids (an unknown name is logged and gives -1).
    int ResolveParent() override;
    Obj* CreateObject() const override;

    const tkx::Vector<ObjInfo>& GetObjInfos() const { return m_objInfos; }

protected:
    tkx::Vector<ObjInfo> m_objInfos;
};

}  // namespace ai
