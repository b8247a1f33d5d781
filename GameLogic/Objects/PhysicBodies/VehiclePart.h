// A VehiclePart is the body of one piece of a multi-part object (ComplexPhysicObj.h): a chassis,
// a cabin, a cargo basket, a gun. Its owner keeps it in a named slot and places it at a load
// point of another part. On top of the body it carries what every part has: a durability that
// hits wear down and repairs restore, a price, the share of a hit of each damage type that its
// durability takes, and the effect its blow-off plays.
//
// The durability is a rated value: its "dur" modifiers ask CanChangeDurability, which refuses
// every one when the prototype is not damageable, and every accepted change tells
// OnDurabilityChanged the old value. The part's properties Durability (20), MaxDurability (21)
// and Price (22) sit before the base object's; writing Durability stores the value as it comes,
// so that a level file may give it before its maximum. The part classes (Cabin.h, Chassis.h and
// the others) derive from it and reuse its prototype data. Objects come from prototypes only.
//
// Hits show on the part's model (VehiclePartHits.cpp): the struck mesh is found with a short
// ray against the model's collision copies, a decal is queued there, and the struck breakable
// group loses health and turns to a more damaged variant, with a break effect and, at nothing
// left, a lingering fire, smoke or sparkle. A rise of the durability spreads health back and
// clears the effects and decals. The decals (VehiclePartDecals.cpp) are placed when the render
// data collector runs the queued requests; group health, lingering effects and decals are kept
// in saved games and across map passages (VehiclePartRuntime.cpp).
#pragma once
#include "Core/math/CVector.h"
#include "Engine/Decals.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/components/HookedValue.h"
#include "GameLogic/components/RatedValue.h"

#include <memory>
#include <optional>

class SgNode;
class SgDecalsNode;

namespace tkx {
class ModelConfiguration;
}  // namespace tkx

namespace ai {

class PropertyRegistry;
class VehiclePartPrototypeInfo;
struct CustomSkinInfo;
struct CollisionMeshRecord;

// A hit as the vehicle hands it to its part, in world space.
struct PartHit {
    CVector point{0.0f, 0.0f, 0.0f};
    CVector normal{0.0f, 1.0f, 0.0f};
    CVector direction{0.0f, 0.0f, 1.0f};
    float damage = 0.0f;  // to the durability
    int32_t decal = -1;  // the live world's decal index; -1 none
};

class VehiclePart : public PhysicBody, public IVehiclePart, public IVehiclePartRenderData {
public:
    // One breakable mesh group of the model.
    struct GroupState {
        float maximum = 0.0f;
        float health = 0.0f;
        SgNode* effect = nullptr;  // the lingering effect, under the part's node
    };
    // The struck mesh of a hit, in model space.
    struct HitMesh {
        tkx::ModelConfiguration* configuration = nullptr;
        int mesh = -1;  // in the model and in its collision mesh list
        int group = 0;
        CVector point{0.0f, 0.0f, 0.0f};
        CVector normal{0.0f, 1.0f, 0.0f};
    };

    // The body with the prototype's shapes and mass; durability and its maximum the prototype's
    // Durability rounded, then StartDurability when given (clamped, told to no hook).
    explicit VehiclePart(const VehiclePartPrototypeInfo* prototype);
    // The splash goes with the part.
    ~VehiclePart() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // The lingering effects and the decals are kept for the new map (a second passage before
    // the PostBuild warns and keeps the first), then the body's; the splash is forgotten: the
    // old scene goes with the old map.
    void PassToAnotherMap() override;
    // The body's, the light points, then the effects and decals: after a passage those kept,
    // else the loaded effects attached and the pending decals placed.
    void PostBuild() override;
    // The body's, then "MpHealth<i>" of every group, "JadedEffect<i>" of a lingering effect and
    // the "Decals" elements.
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    // Obj's first; then "price" onto the price (back value the prototype's) and "dur" onto the
    // durability (back value its maximum).
    bool ApplyModifier(const Modifier& modifier) override;
    // 1 below 1, else the nearest integer of the trader's coefficient x the durability ratio x
    // the price.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    // The durability set to its maximum through its hooks, undamageable or not.
    void OnAffixesApplied() override;
    // The body's record and "PartName".
    void WritePhysicInfo(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const override;

    // The prototype's critical spots at the part's pose, unless the node was not drawn in this
    // frame.
    virtual void DrawCriticalSpots(IDebugPrimitives& draw) const;
    // The custom skin painted into the node's model through the prototype's mask records, and
    // its row shown; nothing for a model without masks.
    void ApplySkinColor(const CustomSkinInfo& skin);
    // The colours and mask of the node's skin row, read through the prototype's mask records;
    // the record as it was for a model without masks.
    void GetSkinColorInfo(int row, CustomSkinInfo& skin);
    // The owner placed its parts again; nothing here.
    virtual void OnOwnerPartsPlaced() {}
    // The owner took the part out of its slot; nothing here.
    virtual void OnDetachedFromOwner() {}
    // The durability's modify hook: true refuses the change (an undamageable prototype).
    virtual bool CanChangeDurability(const Modifier* modifier, float* proposedValue);
    // The durability's post-set hook. A rise spreads health back over the breakable groups in
    // proportion, lowers their variants, removes the lingering effects and every decal, and has
    // a vehicle owner repair its wheels.
    virtual void OnDurabilityChanged(float oldValue);

    // The hit's decal queued, the struck group's health lowered and its variant raised, with
    // GE_PART_BROKEN, the break effect and at nothing left a lingering effect.
    void ProcessHit(const PartHit& hit);
    // The visible mesh the hit's normal line meets nearest to the side it came from; none
    // without a node, model data or contact.
    std::optional<HitMesh> FindHitMesh(const PartHit& hit) const;
    // The ray's contacts (up to 3) with the mesh's collision copy; none, with an info line, for
    // a mesh outside the list.
    int TestCollisionMesh(dGeomID ray, int mesh, dContactGeom* contacts) const;
    // The link points whose meshes are hidden switched off (and the projector when no light is
    // left); the owner's parts are told.
    void UpdateLightPoints();

    // IVehiclePart: the part has a node; the effect under it at the last hit point.
    bool HasEffectNode() const override;
    void StartEffectAtLastHit(const CStr& name) override;
    // IVehiclePartRenderData, run by the render data collector: a decal of the kind (an index of
    // the live world's decal names) on the mesh; the decals of the first mesh moved onto the
    // second.
    void PlaceDecal(const CVector& position, const CVector& normal, const CVector& tangent, int mesh,
                    int decalKind) override;
    void UpdateMeshGroup(int oldMesh, int newMesh) override;

    // The "Decals" elements: one a kind with the decal-server item's "Name", "Size", "Id" and
    // "Center<i>", "Normal<i>", "Tangent<i>", "Mesh<i>" of each decal on a known mesh.
    void SaveDecals(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) const;
    // The nodes of the elements made and their decals kept until ApplyPendingDecals.
    void LoadDecals(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime);
    // The loaded decals placed and their nodes attached under the part's node.
    void ApplyPendingDecals();

    const tkx::Vector<GroupState>& GetGroups() const { return m_groups; }
    const tkx::Map<int32_t, SgDecalsNode*>& GetDecalNodes() const { return m_decalNodes; }
    const tkx::Set<int32_t>& GetDisabledLightPoints() const { return m_disabledLightPoints; }
    size_t GetPendingDecalCount() const { return m_pendingDecals.size(); }
    bool HasPassageData() const { return m_passToAnotherMapData != nullptr; }

    // 0 for a maximum below 0.001, else the rounding of prices (0 below 0.0001, 1 below 1) of the
    // missing durability x the repair coefficient.
    int GetRepairPrice() const;
    // The kind (1 or 2) of the prototype's critical spot, 0 outside the list.
    int GetCriticalSpotKind(int index) const;

    RatedValue& GetDurability() { return m_durability; }
    const RatedValue& GetDurability() const { return m_durability; }
    HookedValue& GetPriceValue() { return m_price; }
    const HookedValue& GetPriceValue() const { return m_price; }
    // The percentage of a hit of the damage type (DamageType) that the durability takes.
    float GetDurCoeff(int damageType) const { return m_durCoeffs[damageType]; }
    const CStr& GetBlowEffect() const { return m_blowEffect; }
    const CStr& GetPartName() const { return m_partName; }
    void SetPartName(const CStr& name) { m_partName = name; }
    // The compound part that made this one as its sub-part; null otherwise.
    VehiclePart* GetCompoundParent() const { return m_compoundParent; }
    void SetCompoundParent(VehiclePart* parent) { m_compoundParent = parent; }
    const VehiclePartPrototypeInfo* GetPartPrototype() const;

    // The splash of the part's water contact and the flag a contact sets to keep it for one
    // update of the owner.
    SgNode* GetWaterEffect() const { return m_waterEffect; }
    void SetWaterEffect(SgNode* node) { m_waterEffect = node; }
    void KeepWaterEffectActive() { m_waterEffectActive = true; }
    bool IsWaterEffectActive() const { return m_waterEffectActive; }
    // The splash goes unless a contact kept it since the last call; the flag is cleared.
    void ReleaseIdleWaterEffect();

    // The property names Durability, MaxDurability and Price.
    static void RegisterProperties();
    static PropertyRegistry& GetVehiclePartPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The value stored as it comes, without hooks or correction: the value components do not
    // store that way, so the component is made again in place around the value, keeping its
    // bounds and rate. The owner's hooks of the value are gone after it; the caller installs them
    // again.
    static void StoreUnhooked(RatedValue& value, float stored);

private:
    struct PendingDecal {
        SgDecalsNode* node = nullptr;
        CVector center, normal, tangent;
        int32_t mesh = 0;
    };
    struct PassageEffect {
        CVector position;
        CStr name;
        int32_t group = 0;
    };
    struct PassageDecals {
        tkx::Vector<CVector> positions, normals, tangents;
        tkx::Vector<int32_t> meshes;
        int32_t kind = 0;
        CStr itemName;
    };
    struct PassageData {
        tkx::Vector<PassageEffect> effects;
        tkx::Vector<PassageDecals> decals;
    };

    void InstallDurabilityHooks();
    // Hits and repairs (VehiclePartHits.cpp).
    void ApplyGroupVariant(tkx::ModelConfiguration& configuration, const tkx::Vector<uint8_t>& mask);
    void PlayBreakEffect(const HitMesh& struck) const;
    void StartLingeringEffect(GroupState& group, const CVector& localPoint);
    void RepairGroups(float oldValue);
    void RemoveDecalNodes();
    // Decals (VehiclePartDecals.cpp).
    const CollisionMeshRecord* FindCollisionMesh(int mesh) const;
    // The collision record's number of the decal's mesh key; -1 when it is none of them.
    int CollisionMeshNumber(const void* key) const;
    tkx::DecalMesh DecalMeshOf(int mesh) const;
    SgDecalsNode* NewDecalsNode(const CStr& itemName) const;
    void AttachDecalsNode(SgDecalsNode* node) const;
    void AddDecal(SgDecalsNode* node, const CVector& center, const CVector& normal, const CVector& tangent,
                  int mesh) const;
    // Runtime and passage (VehiclePartRuntime.cpp).
    SgNode* NewLingeringEffect(const CStr& name, const CVector& position) const;
    void AttachEffect(SgNode* effect) const;
    void KeepForPassage();
    void RestoreAfterPassage();

    HookedValue m_price;
    RatedValue m_durability;
    CStr m_partName;
    float m_durCoeffs[DT_UNKNOWN] = {};
    CStr m_blowEffect;
    VehiclePart* m_compoundParent = nullptr;
    SgNode* m_waterEffect = nullptr;
    bool m_waterEffectActive = false;
    tkx::Vector<GroupState> m_groups;
    tkx::Map<int32_t, SgDecalsNode*> m_decalNodes;
    tkx::Set<int32_t> m_disabledLightPoints;
    tkx::Vector<PendingDecal> m_pendingDecals;
    std::unique_ptr<PassageData> m_passToAnotherMapData;
    CVector m_lastHitPoint{0.0f, 0.0f, 0.0f};  // model space
};

}  // namespace ai
