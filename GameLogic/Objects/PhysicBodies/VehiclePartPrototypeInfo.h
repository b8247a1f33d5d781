// The prototype record of vehicle parts (VehiclePart.h) and the base of the records of every
// part class: on top of the body's model and mass, the durability a new part gets, the share of a
// hit of each damage type that its durability takes, the load points it offers to the parts
// hung on it, the effect of its blow-off, its repair cost and whether it may be damaged at all.
#pragma once
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"

namespace tkx {
class AnimatedModel;
}  // namespace tkx

namespace ai {

class Geom;

class VehiclePartPrototypeInfo : public PhysicBodyPrototypeInfo {
public:
    // The coefficients are indexed by the damage type (DamageType, DT_PIERCING to DT_WATER).
    static constexpr int kDamageTypeCount = DT_UNKNOWN;

    VehiclePartPrototypeInfo();
    ~VehiclePartPrototypeInfo() override;

    // The body's attributes first (false when they refuse); then "BlowEffect", "Durability",
    // "StartDurability", "DurCoeffsForDamageTypes" (each in [0, 100], else an error line and the
    // critical assertion), "LoadPoints", "RepairCoef", "CanBeUsedInAutogenerating",
    // "Damageable" and "LP_Scales".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The body's refresh, the breakable groups' health and the critical spots of the model (once,
    // while the prototype has no collision meshes), then the model's custom-skin masks from the
    // skin colourer.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetDurability() const { return m_durability; }
    bool HasStartDurability() const { return m_hasStartDurability; }
    float GetStartDurability() const { return m_startDurability; }
    float GetDurCoeff(int damageType) const { return m_durCoeffs[damageType]; }
    const tkx::Set<CStr>& GetLoadPoints() const { return m_loadPoints; }
    const CStr& GetBlowEffect() const { return m_blowEffect; }
    bool CanBeUsedInAutogenerating() const { return m_canBeUsedInAutogenerating; }
    float GetRepairCoef() const { return m_repairCoef; }
    bool IsDamageable() const { return m_damageable; }
    const tkx::Map<CStr, float>& GetLoadPointScales() const { return m_lpScales; }
    // The critical spots of the model and their kinds (1 or 2), which the prototype refresh of
    // the breakable groups builds; the record owns the geoms.
    const tkx::Vector<Geom*>& GetCriticalSpots() const { return m_criticalSpots; }
    const tkx::Vector<int32_t>& GetCriticalSpotKinds() const { return m_criticalSpotKinds; }
    // Each spot's place in the part's frame.
    const tkx::Vector<CVector>& GetCriticalSpotPlaces() const { return m_criticalSpotPlaces; }
    // The maximum health of each breakable group of the model: the durability shared out, or the
    // group's attribute of the child "GroupsHealth".
    const tkx::Vector<float>& GetGroupsHealth() const { return m_groupsHealth; }
    // The model's collision copies; the shared empty list before the refresh.
    const CollisionMeshList& GetCollisionMeshes() const { return *m_collisionMeshes; }
    // Empty while no skin colourer is installed or the model has no masks.
    const SkinMasks& GetSkinMasks() const { return m_skinMasks; }

protected:
    // For the CopyFrom of a part class that allows parent prototypes: every field but the
    // critical spots, which each record builds for itself in its refresh.
    void CopyPartFields(const VehiclePartPrototypeInfo& parent);

private:
    void ReadDurCoeffs(tkx::cmn::XmlNode* node);
    void ReadLoadPointScales(tkx::cmn::XmlNode* node);
    void BuildGroupsHealth(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, const tkx::AnimatedModel& model);
    void BuildCriticalSpots();

    float m_durability = 0.0f;
    bool m_hasStartDurability = false;
    float m_startDurability = 0.0f;
    float m_durCoeffs[kDamageTypeCount] = {};
    tkx::Set<CStr> m_loadPoints;
    CStr m_blowEffect{"ET_PS_HARD_BLOW"};
    bool m_canBeUsedInAutogenerating = true;
    float m_repairCoef = 1.0f;
    bool m_damageable = true;
    tkx::Map<CStr, float> m_lpScales;
    tkx::Vector<Geom*> m_criticalSpots;
    tkx::Vector<int32_t> m_criticalSpotKinds;
    tkx::Vector<CVector> m_criticalSpotPlaces;
    tkx::Vector<float> m_groupsHealth;
    const CollisionMeshList* m_collisionMeshes;
    SkinMasks m_skinMasks;
};

}  // namespace ai
