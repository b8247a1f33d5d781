// A ComplexPhysicObj is a physical object assembled from parts: one rigid body whose geoms are
// those of VehiclePart objects, each attached in a named slot of the prototype's part tree
// (ComplexPhysicObjPrototypeInfo.h). A part sits at a load point (a link point) of the model of
// the part in its parent slot; the root slot's part is the object's own frame. The parts are
// objects of the container whose parent is this object (the is-part flag set); they are
// attached only through SetPart, and removing the object removes them. The body's mass and the
// object's bounds follow from the parts each time they are placed again. Vehicles, static guns
// and bosses derive from it; the class is abstract.
//
// Placing. A part's pose in the object's frame is the product of the load-point transforms from
// its own slot up to the root: each the current transform of the load point's node in the parent
// part's animated model (its rest pose without an instance), the identity for "NO_LP" or a load
// point the model lacks (an error line). A gun's own step turns about the up axis to the middle
// of its mount's turn limits and the gun is told the range (PartKinds.h); re-placing while
// keeping the guns' aim leaves their rotation and range alone, and a saved game's load or write
// sets no rotation.
//
// As data (ComplexPhysicObjData.cpp): the Parts child element of the object's element, with an
// element per slot named after it ("present" 1 or 0) into which the part writes itself; a level
// file holds only the slots that differ from the prototype's default parts, a saved game all.
// Across the network a slot is known by the CRC-16 of its name (tkx::Crc16 from 0xFFFF).
#pragma once
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

class SgNode;

namespace ai {

class ComplexPhysicObjPrototypeInfo;
struct GeomDescription;
class Vehicle;
class VehiclePart;

class ComplexPhysicObj : public PhysicObj, public IRepositoryOwner {
public:
    using Parts = tkx::Map<CStr, VehiclePart*>;

    explicit ComplexPhysicObj(const ComplexPhysicObjPrototypeInfo* prototype);
    ~ComplexPhysicObj() override = 0;

    // PhysicObj's, then each part's.
    void PassToAnotherMap() override;
    void Remove() override;
    void SetBelong(int belong) override;
    void SetLogo(int logo) override;
    void AddToUpdateList() override;
    void RemoveFromUpdateList() override;
    void ResetSavedFlag() override;
    // A part is attached with SetPart, never as a child: a VehiclePart asserts "0".
    bool AddChild(Obj* child) override;
    bool RemoveChild(Obj* child) override;
    // The part left this object (Obj::SetParent): its slot is emptied.
    void RemovePart(Obj* part) override;
    // The default parts of the prototype created and placed.
    void OnCreate() override;
    // PhysicObj's, the parts post-built, placed again, the contour shown again.
    void PostBuild() override;
    // The sum of the parts'.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    // The clone's parts built.
    Obj* CloneObject() override;
    // Nothing while the first part's node was not drawn in this frame; PhysicObj's, then the
    // parts' unless the object's own space is switched off.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    // PhysicObj's, then the parts' geoms too when the object's geoms are in a space not its own.
    void SuspendCollision(bool permanently) override;
    void ResumeCollision(bool permanently) override;
    // The parts' geoms move into the space, then PhysicObj's.
    void SetSpace(dSpaceID space) override;
    // The largest of the parts' skins, 0 without parts.
    int GetSkin() const override;
    // Kept for the parts loaded later, and given to each part.
    void SetSkin(int skin) override;
    void SelectLastSkin() override;
    // Whether some part's node was drawn in the previous frame.
    bool IsVisible() const override;
    // Every part's node in (out of) the scene's contour set.
    void ShowContour(uint32_t color, float width) override;
    void HideContour() override;
    // PhysicObj's record, then a "Part" child per part.
    void WritePhysicInfo(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const override;
    // PhysicObj's, then the aiming state (ComplexPhysicObjAiming.cpp).
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // The point the guns aim at this frame (ComplexPhysicObjAiming.cpp): a vehicle target's aim
    // point scattered (bell-shaped, wider with distance and relative speed and by the target's
    // size), drawn anew every TimeOutForReAimGuns seconds and slid towards between draws; any
    // other target exactly; without a target (0, 0, 0) and the state cleared.
    CVector GetTargetAimPoint(Obj* target, float dt);
    ObjId GetAimTargetId() const { return m_aim.targetId; }

    // Attaches the part in the slot (a part already there is detached first, not removed), or
    // with null detaches the slot's part, which stays in the world. Unless noReattach, all parts
    // are placed again, and a slot that cannot be attached is attached after a warning.
    virtual void SetPart(const CStr& slot, VehiclePart* part, bool noReattach);
    // SetPart on the first slot of the prototype's slot names with that name hash.
    virtual void SetPartByNameHash(uint16_t hash, VehiclePart* part, bool noReattach);
    // Places one part at the load point of that number of its slot's description.
    virtual void AttachPartToLoadPoint(const CStr& slot, VehiclePart* part, int loadPoint, bool keepGunAim);
    // Places every part (compound parts' sub-parts at their load points), then the mass, the
    // mass offset (the prototype's MassTranslation) and the bounds; the position stays.
    virtual void ReattachParts(bool keepGunAim);
    virtual float GetPartsMass() const;
    // The vehicle picks a random skin; nothing here.
    virtual void SetRandomSkin() {}
    // The parts' mass (at least 0.1, else 1.0) as the prototype's MassShape of MassSize.
    void UpdateMass() override;

    // The slot's part; else a compound part's sub-part of that name; null for an empty name.
    VehiclePart* GetPartByName(const CStr& name) const;
    // The part of exactly that top-level slot.
    VehiclePart* FindPart(const CStr& slot) const;
    VehiclePart* GetPartByNameHash(uint16_t hash) const;
    // The slots that hold parts, in slot order.
    void GetPartNames(tkx::Vector<CStr>& names) const;
    // The slot is in the tree and every slot above it holds a part that offers the slot's load
    // points.
    bool CanPartBeAttached(const CStr& slot) const;
    // Detaches and returns the slot's part; a compound part's sub-part is not taken off (null
    // and a warning).
    VehiclePart* TakeOffPart(const CStr& slot);
    // A new part of the prototype in the slot in place of the one there, which goes; false, with
    // nothing changed, when the slot cannot be attached or the prototype makes no VehiclePart.
    bool SetNewPart(const CStr& slot, const CStr& prototypeName);
    // The box around the parts' geoms with the object unrotated, and the link radius from it.
    void UpdateBounds();
    int GetPartsPrototypePrice() const;
    // The alpha (clamped to 0..1) on every part's node.
    virtual void SetTransparency(float alpha);
    // Every part's collision shapes.
    virtual void CollectGeomIds(tkx::Vector<Geom*>& shapes) const;
    bool IsFakeObject() const;

    const Parts& GetParts() const { return m_parts; }
    const CVector& GetBoundsMin() const { return m_boundsMin; }
    const CVector& GetBoundsMax() const { return m_boundsMax; }
    const ComplexPhysicObjPrototypeInfo* GetComplexPrototype() const;

    // Losing parts (ComplexPhysicObjBreakOff.cpp).
    // The part flies off as a fading "vehicleSplinter" that takes its node and shape (a gun's
    // barrel as a second splinter, a box around it); nothing for a removed object or a part
    // without node or not in its slot. Mass and bounds stay until the next re-placement.
    virtual void BreakOffPart(VehiclePart* part, float speed, bool burning);
    // The part goes with its blow effect; the "CABIN" throws a rag doll outside network games
    // when the prototype's ThrowRagdollOnCriticalDeath is on.
    virtual void BlowOffPart(VehiclePart* part);
    // Every part that can no longer be attached breaks off burning; then all are placed again.
    void RemoveOrphanParts(float speed);
    // A "RagDoll" built from a random candidate at the point, pushed along the direction, dying
    // after LifeTimeAfterDestroy; nothing without candidates or the prototype.
    void ThrowRagdoll(const CVector& position, const CVector& direction, float force);
    // The models and masses of the PhysicUnit prototypes named by UnitsToThrow (level load).
    static void CollectRagdollCandidates();
    static size_t GetRagdollCandidateCount();

    // The 16-bit name hash of slots.
    static uint16_t SlotNameHash(const CStr& slot);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The container writes or reads a saved game.
    static bool IsSavedGameMode();

private:
    // The part's transform from its slot's load point up to the root, in the object's frame.
    CMatrix GetLoadPointTransform(const CStr& slot, VehiclePart* part, int loadPoint, bool keepGunAim) const;
    // The turn limits about up of the gun mount of a slot of a gun type, 0 and 0 otherwise.
    void GetGunTurnLimits(const CStr& slot, float& low, float& high) const;
    void DetachPart(const CStr& slot);
    // A splinter of the part at its pose, with the node and the shape (a box of the node's bounds
    // without one), thrown away from the object's origin at 0.5 to 1.5 times the speed.
    void CreateSplinter(VehiclePart& part, SgNode* node, const GeomDescription* shape, float speed, bool burning);
    // The barrel node under the scene's root at its world pose, linked into the grid.
    void BreakOffBarrel(SgNode* barrel);
    // Every part's node at its place at once.
    void UpdatePartNodes(bool withSubParts);
    // The parts of a Parts element (ComplexPhysicObjData.cpp).
    void LoadParts(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parts);
    void SaveParts(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parts);

    // The scattered aim at the vehicle attacked last.
    struct TargetAim {
        ObjId targetId = INVALID_ID;
        float reAimTimer = 0.0f;
        CVector targetPos{0.0f, 0.0f, 0.0f};
        CVector prevTargetPos{0.0f, 0.0f, 0.0f};
        CVector lastTargetPos{0.0f, 0.0f, 0.0f};
    };
    // A new scattered point around the vehicle's aim point.
    CVector DrawScatteredAimPoint(const Vehicle& target) const;

    Parts m_parts;
    TargetAim m_aim;
    CVector m_boundsMin{0.0f, 0.0f, 0.0f};
    CVector m_boundsMax{0.0f, 0.0f, 0.0f};
    int32_t m_skin = 0;
};

}  // namespace ai
