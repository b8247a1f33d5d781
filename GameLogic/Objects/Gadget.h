// A Gadget is an add-on for a vehicle: an item that lies in a repository until a vehicle installs
// it in one of its cabin's gadget slots. While installed it changes float properties of the
// vehicle, of its parts of given resource types and of its guns of a given firing type (the
// sub-guns of compound guns too), as its prototype's "Modifications" say (GadgetModification.h);
// taking it out takes the changes back. The vehicle applies it as it adds it (not while a saved
// game loads: the saved parts carry the changes), moves its changes from a replaced part to the
// new one and takes them off as it removes it. The gadget itself only knows its slot, the
// property SlotNum (42), -1 for none. Objects come only from prototypes.
//
// Prototype XML: "Modifications" (texts separated by ";"), "ModelFile" and "SkinNum", which the
// interface and the spawn manager read. A gadget does not update unless its prototype says so.
#pragma once
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/GadgetModification.h"

namespace ai {

class Vehicle;

class GadgetPrototypeInfo : public PrototypeInfo {
public:
    GadgetPrototypeInfo();
    // The base attributes, then the modifications (a text that does not parse is left out),
    // "ModelFile" and "SkinNum".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    // The "VEHICLE" modifications on the vehicle (the first failure is logged and gives false),
    // then the part modifications on every part.
    virtual bool ApplyToVehicle(Obj* vehicle, bool apply) const;
    // The resource-type and firing-type modifications that concern the part or gun; the first
    // that fails is logged, stops the rest and gives false.
    bool ApplyToPart(Obj* part, bool apply) const;

    const CStr& GetModelFile() const { return m_modelFile; }
    const tkx::Vector<GadgetModification>& GetModifications() const { return m_modifications; }
    int GetSkinNum() const { return m_skinNum; }

private:
    // The modification on the object; a failure logs "Error: could not apply gadget …".
    bool ApplyLogged(const GadgetModification& modification, Obj* obj, bool apply) const;
    // A firing-type modification on a gun of that type or on every sub-gun of a compound gun of it.
    bool ApplyToGuns(const GadgetModification& modification, Obj* part, bool apply) const;

    tkx::Vector<GadgetModification> m_modifications;
    CStr m_modelFile;
    int32_t m_skinNum = 0;
};

class Gadget : public Obj, public IGadget {
public:
    explicit Gadget(const GadgetPrototypeInfo* prototype);
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // The prototype's modifications on the vehicle and its parts, or taken back.
    bool ApplyToVehicle(Obj* vehicle, bool apply);

    // IGadget.
    int GetSlot() const override { return m_slotNum; }
    int GetGadgetResourceType() const override;
    // The prototype's modifications on the part, or taken back.
    void ApplyToPart(Obj* part, bool apply) override;
    void AddToVehicle(Obj* vehicle) override { ApplyToVehicle(vehicle, true); }
    void RemoveFromVehicle(Obj* vehicle) override { ApplyToVehicle(vehicle, false); }

    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // The property name SlotNum.
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const GadgetPrototypeInfo* GetGadgetPrototype() const;

    int32_t m_slotNum = -1;
};

}  // namespace ai
