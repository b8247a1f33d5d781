// A Bonus is a pick-up standing still in the world: its body is out of the simulation, its geom
// can still be touched. Every 0.1 s of frame time it measures the distance on the ground (heights
// ignored) to the local player's vehicle; once that is below the sum of both prototypes'
// IntersectionRadius, the bonus is taken: the prototype's effect is shown above the spot, turned
// toward the vehicle, the local player gets the bonus kind (Player::GiveBonus) and the bonus is
// removed. A bonus of a collection pays kind 10 instead and tells its collection
// (BonusCollection.h).
//
// As data (BonusData.cpp): "Taken" in the runtime element of saved games. Objects come only from
// prototypes.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class BonusPrototypeInfo;

class Bonus : public SimplePhysicObj {
public:
    // How often the bonus looks for the player's vehicle, in seconds of frame time.
    static constexpr float kCheckInterval = 0.1f;
    // The effect stands this much above the bonus.
    static constexpr float kEffectHeight = 1.0f;

    // The simple object with its body deactivated and its geoms still touchable.
    explicit Bonus(const BonusPrototypeInfo* prototype);
    ~Bonus() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // The whole per-frame behaviour of a bonus: the simple object's update does not run.
    void Update(float dt, int updateKind) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Gives the bonus to the local player and removes it; nothing once taken.
    void Take();
    // Pays the local player the bonus kind (Player::GiveBonus) and logs the kind, the giver's name
    // and the money the player has then; nothing without a local player.
    static void GiveLocalPlayer(const Obj& giver, int kind);

    bool IsTaken() const { return m_taken; }
    float GetCheckTimer() const { return m_checkTimer; }

    // The effect's orientation at a point for the direction toward the vehicle (normalised, or
    // zero without a vehicle): turned by the direction's yaw and pitch and a quarter turn up.
    static Quaternion EffectRotation(const CVector& direction);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const BonusPrototypeInfo* GetBonusPrototype() const;
    bool IsWithinReach(const Obj& vehicle) const;
    void ShowEffect() const;

    bool m_taken = false;
    float m_checkTimer = 0.0f;
};

}  // namespace ai
