// An affix generator gives objects random affixes (Affix.h) from the names its prototype lists:
// applying it picks up to a given number, at most one of each affix group, among the listed
// affixes that exist for the object's resource type and that the object accepts, and then marks
// the object so that it never gets generated affixes again. The vehicles generator arms its guns
// with one, and a town's workshops give their guns, cabins and baskets affixes with theirs
// (Workshop::ApplyGeneratorToRepository). It is prototype data only: no object is made of it.
//
// Prototype XML: any number of children "Affix" with the attribute "AffixName". A prototype that
// names a parent inherits its names and appends its own.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <cstdint>

namespace ai {

class AffixGeneratorPrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Gives null: affix generators make no objects.
    Obj* CreateObject() const override { return nullptr; }
    void CopyFrom(const PrototypeInfo& parent) override;

    // Nothing for an object whose prototype refuses affixes or that had its affixes; otherwise
    // from 0 to most affixes, and the object's affixes count as applied.
    void Apply(Obj* obj, uint32_t most) const;

    const tkx::Vector<CStr>& GetAffixNames() const { return m_affixNames; }

private:
    tkx::Vector<CStr> m_affixNames;
};

}  // namespace ai
