// The basket is the cargo part of a vehicle, in its "BASKET" slot. Its prototype describes the
// vehicle's cargo grid: the grid's size in cells (RepositorySize) and the places reserved in it
// for vehicle parts, each slot named by a part name of the VehiclePartTypes table and given the
// cell of its top-left corner. The vehicle sizes its grid inventory from it and blocks every
// slot's rectangle with a border of one cell; the basket object itself adds nothing to the part.
//
// As data: the child element RepositoryDescription with the attribute RepositorySize ("w h")
// and Slot children ("Name", "Pos" as "x y"), numbers truncated toward zero; the first Slot of a
// name counts. A basket prototype may take a parent prototype. Objects come from prototypes only.
#pragma once
#include "GameLogic/GeomRepositoryItem.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class BasketPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    struct CellPosition {
        int32_t x = 0;
        int32_t y = 0;
    };
    // Ordered by name, byte by byte.
    using Slots = tkx::Map<CStr, CellPosition>;

    // The part's attributes, then the RepositoryDescription element.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
    // The part's fields, then the parent's slots and size in place of these.
    void CopyFrom(const PrototypeInfo& parent) override;

    // The cells the slot's part covers: its position and the geomsize of the part name's
    // resource type, one cell wider on every side with the border. Empty for a slot it does not
    // have; a name without resource type logs an error line and gives the empty rectangle.
    GridRect GetSlotBounds(const CStr& name, bool withBorder) const;

    const Slots& GetSlots() const { return m_slots; }
    int GetRepositoryWidth() const { return m_repositoryWidth; }
    int GetRepositoryHeight() const { return m_repositoryHeight; }

private:
    void ReadRepositoryDescription(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* description);

    Slots m_slots;
    int32_t m_repositoryWidth = 10;
    int32_t m_repositoryHeight = 10;
};

class Basket : public VehiclePart {
public:
    using VehiclePart::VehiclePart;

    const BasketPrototypeInfo* GetBasketPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
