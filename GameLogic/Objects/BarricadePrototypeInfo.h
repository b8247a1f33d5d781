// The prototype record of barricades (Barricade.h): a prefab's record with Probability, the
// chance in [0, 1] that a barricade stays when its level loads (1 by default). Unlike plain
// prefab records it copies its parent, so barricade prototypes may name a ParentPrototype.
#pragma once
#include "GameLogic/Objects/Base/ObjPrefabPrototypeInfo.h"

namespace ai {

class BarricadePrototypeInfo : public ObjPrefabPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
    // The prefab's fields, the object infos and Probability.
    void CopyFrom(const PrototypeInfo& parent) override;

    float GetProbability() const { return m_probability; }

private:
    float m_probability = 1.0f;
};

}  // namespace ai
