// The prototype record of static auto guns (StaticAutoGun.h): the multi-part object's part tree
// (the base in "DOT", the gun in "CANNON") and the keys MaxHealth (1.0), DestroyedModel (the base's
// model once the gun died; empty keeps the model) and EnemyType ("EASY", "HARD" or "MINIBOSS",
// any other name EASY; also the kind of the bonus paid for the kill). A derived prototype
// (ParentPrototype) takes the three from its parent and ignores its own.
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

namespace ai {

class StaticAutoGunPrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
    void CopyFrom(const PrototypeInfo& parent) override;

    float GetMaxHealth() const { return m_maxHealth; }
    const CStr& GetDestroyedModel() const { return m_destroyedModel; }
    int GetEnemyType() const { return m_enemyType; }

private:
    float m_maxHealth = 1.0f;
    CStr m_destroyedModel;
    int32_t m_enemyType = 1;
};

}  // namespace ai
