// The prototype record of multi-part objects (ComplexPhysicObj.h): the part tree of slots and
// load points (ComplexPhysicObjPartDescription.h), the default part prototype of some slots, the
// shape and offset of the body's mass and a few flags. The records of the concrete classes
// derive from it; a derived prototype (ParentPrototype) starts as a copy that shares the parent's
// part tree, takes the parent's default parts unless its own Parts element names the slot, and
// reads its own MainPartDescription, when it has one, into a tree of its own.
//
// The element: MainPartDescription (the tree's root), Parts with Part children ("id" the slot,
// "Prototype" the part's prototype), MassSize, MassTranslation, AppendixScale, FakeObject,
// TimeOutForReAimGuns, ThrowRagdollOnCriticalDeath and MassShape (1 a sphere, else a box).
// The price of such a prototype is the sum of its default parts' prices.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/ref_ptr.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"

namespace ai {

class ComplexPhysicObj;
class ComplexPhysicObjPartDescription;

class ComplexPhysicObjPrototypeInfo : public PhysicObjPrototypeInfo {
public:
    // MassShape 1 makes the mass a sphere.
    static constexpr int kMassShapeSphere = 1;

    // An empty tree; TimeOutForReAimGuns from the global properties.
    ComplexPhysicObjPrototypeInfo();
    ~ComplexPhysicObjPrototypeInfo() override = 0;

    // False only when the physical object's attributes refuse. Missing part descriptions (without
    // a parent prototype) and a missing Parts element are logged as warnings.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The part prototypes' ids (an unknown name is an error line and the critical assertion, its
    // slot keeping -1) and the slot names, depth first.
    int ResolveParent() override;
    // The sum of the default parts' prices; the record's own Price is not part of it.
    int GetPrice() const override;
    // A new object of the prototype, its default parts attached, every other slot that can be
    // attached filled with a random part of its resource type (a draw of the project's generator
    // over the prototypes of that type in id order); without guns, a slot of a gun type and all
    // below it stay empty. Built; null when it cannot be made.
    virtual ComplexPhysicObj* CreateRandomObject(bool withGuns) const;

    void CollectSlotNames(tkx::Vector<CStr>& names) const;

    const ComplexPhysicObjPartDescription* GetMainPartDescription() const { return m_mainPartDescription.get(); }
    const tkx::Map<CStr, CStr>& GetPartPrototypeNames() const { return m_partPrototypeNames; }
    const tkx::Map<CStr, int32_t>& GetPartPrototypeIds() const { return m_partPrototypeIds; }
    const tkx::Vector<CStr>& GetSlotNames() const { return m_slotNames; }
    const CVector& GetMassSize() const { return m_massSize; }
    const CVector& GetMassTranslation() const { return m_massTranslation; }
    float GetAppendixScale() const { return m_appendixScale; }
    bool IsFakeObject() const { return m_fakeObject; }
    float GetTimeOutForReAimGuns() const { return m_timeOutForReAimGuns; }
    bool GetThrowRagdollOnCriticalDeath() const { return m_throwRagdollOnCriticalDeath; }
    int GetMassShape() const { return m_massShape; }

protected:
    // For the CopyFrom of a derived record's class: the physical object's fields and these; the
    // part tree is shared with the parent.
    void CopyComplexFields(const ComplexPhysicObjPrototypeInfo& parent);

private:
    void ReadPartPrototypeNames(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void FillRandomParts(ComplexPhysicObj& object, bool withGuns) const;

    ref_ptr<ComplexPhysicObjPartDescription> m_mainPartDescription;
    tkx::Map<CStr, CStr> m_partPrototypeNames;
    tkx::Map<CStr, int32_t> m_partPrototypeIds;
    tkx::Vector<CStr> m_slotNames;
    CVector m_massSize{1.0f, 1.0f, 1.0f};
    CVector m_massTranslation{0.0f, 0.0f, 0.0f};
    float m_appendixScale = 1.0f;
    bool m_fakeObject = false;
    float m_timeOutForReAimGuns = 0.5f;
    bool m_throwRagdollOnCriticalDeath = true;
    int32_t m_massShape = 0;
};

}  // namespace ai
