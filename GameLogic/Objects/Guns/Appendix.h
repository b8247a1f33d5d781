// An Appendix is a set of spikes or a ram, mounted in a gun slot but never shooting (its Fire
// only counts the shot). Ramming spikes (type 1) raise their vehicle's ramming coefficient to
// 1 + thorn multiplier x ThornForce / 100 while attached and put it back to 1 when the slot takes
// another part. The part's node loops MOVE1 from PostBuild on and plays nothing else that other
// code asks for (no damage animations). The contact handling plays its CollisionEffectName where
// it hits (IAppendix).
//
// As data: only the object's runtime keys and "ThornMultiplier" are saved (the part's durability
// is not). Objects come from its prototypes only (AppendixPrototypeInfo.h).
#pragma once
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class AppendixPrototypeInfo;

class Appendix : public Gun, public IAppendix {
public:
    static constexpr int kLoopAction = 2;  // MOVE1

    explicit Appendix(const AppendixPrototypeInfo* prototype);

    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The gun's, then MOVE1.
    void PostBuild() override;
    // Only the action the appendix prepared plays, once.
    void SetNodeAction(int action, bool force) override;
    // The vehicle's ramming coefficient, for ramming spikes.
    void OnOwnerPartsPlaced() override;
    void OnDetachedFromOwner() override;
    bool IsAimedAt(const CVector&, float) const override { return true; }
    void Fire() override { CountShot(); }

    const CStr& GetCollisionEffectName() const override;
    float GetThornMultiplier() const { return m_thornMultiplier; }
    void SetThornMultiplier(float multiplier) { m_thornMultiplier = multiplier; }
    const AppendixPrototypeInfo* GetAppendixPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The vehicle carrying ramming spikes; null for other appendices and owners.
    Vehicle* RammingVehicle() const;

    int32_t m_pendingAction = -1;
    float m_thornMultiplier = 1.0f;
};

}  // namespace ai
