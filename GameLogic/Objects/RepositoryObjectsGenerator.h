// A repository objects generator stocks a grid inventory with guns and gadgets drawn at random
// from the prototypes it lists, until the inventory holds a wanted number of items. A town's
// workshop fills its "GunsAndGadgets" with the generator its town names
// (Workshop::FillGunsAndGadgets). One call adds each prototype at most twice, gives up after the
// third draw of a prototype already added twice, and stops at the first object that does not
// fit. It is prototype data only: no object is made of it.
//
// Prototype XML: any number of children "Object" with the attribute "PrototypeName", the name of
// a gun or gadget prototype; a name listed twice is drawn twice as often. After loading, an entry
// that names no prototype, or one that is neither a gun nor a gadget, is a critical data error
// and is left out.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <cstdint>

namespace ai {

class GeomRepository;

struct RepositoryObjectEntry {
    CStr prototypeName;
    int32_t prototypeId = -1;
};

class RepositoryObjectsGeneratorPrototypeInfo : public PrototypeInfo {
public:
    // The base attributes, then the named "Object" children; an empty name is logged and skipped.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The base step, then the entries' prototypes.
    int ResolveParent() override;
    // Gives null: generators make no objects.
    Obj* CreateObject() const override { return nullptr; }

    // Objects of the listed prototypes into the repository until it holds wanted items.
    void Generate(uint32_t wanted, GeomRepository* repository) const;

    const tkx::Vector<RepositoryObjectEntry>& GetObjects() const { return m_objects; }

private:
    // A known prototype of a gun or a gadget; otherwise the error line and the critical error.
    bool ResolveEntry(RepositoryObjectEntry& entry) const;

    tkx::Vector<RepositoryObjectEntry> m_objects;
};

}  // namespace ai
