// A load of the metal arm boss: a dummy that the arm creates in its grip, carries and throws at
// the player. Its CollisionMode says what its contacts do: while carried they pass (LCM_PASS),
// a solid load collides with sparkles by impact speed (LCM_SOLID), and a thrown load explodes at
// its first contact (LCM_EXPLODE). Its Health (MaxHealth of the prototype) falls by "hp"
// modifiers of shells and blast waves; at 0 the load explodes wherever it is: the prototype's
// effect plays, its blast wave is left in its place and the load is removed, which tells the
// subscribed arm. The saved state keeps "CollisionMode" and "Health"; a saved health of 0
// explodes the load as it is read. A thrown load shows no target outline.
#pragma once
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/components/BoundedValue.h"

#include <ode/contact.h>

namespace ai {

class BossMetalArmLoadPrototypeInfo;

enum LoadCollisionMode { LCM_PASS = 0, LCM_SOLID = 1, LCM_EXPLODE = 2 };

class BossMetalArmLoad : public DummyObject {
public:
    explicit BossMetalArmLoad(const BossMetalArmLoadPrototypeInfo* prototype);

    // Obj's, then a modifier of a property whose name begins with "hp" onto the health.
    bool ApplyModifier(const Modifier& modifier) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // No outline on a thrown load.
    void ShowContour(uint32_t color, float width) override;

    // The effect, the blast wave and the removal; nothing for a load already removed.
    void Explode();
    // The contact answer by the mode: 0 drops the contact, 1 keeps it.
    int OnContact(const dContact& contact);

    int GetCollisionMode() const { return m_collisionMode; }
    void SetCollisionMode(int mode) { m_collisionMode = mode; }
    float GetHealth() const { return m_health.GetValue(); }
    const BossMetalArmLoadPrototypeInfo* GetLoadPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void OnHealthChanged(float oldValue);

    int m_collisionMode = LCM_PASS;
    BoundedValue m_health;
};

// The contact row of loads with any object: the load's answer.
int BossMetalArmLoadContact(Object* load, Object* other, dContact* contacts, int* count, bool swapped);

}  // namespace ai
