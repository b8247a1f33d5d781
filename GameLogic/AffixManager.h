// The affix manager holds every affix of the game and their groups, read once from the affixes
// file that the global properties name (CommonPaths "Affixes"). The game logic makes it by the
// class name "AffixManager" at its initialisation, loads the file and installs it as the
// objects' affix registry (ObjServices.h); it is read-only afterwards and cleared at shutdown.
//
// Affix ids and group indices are positions in the file's load order and are never reused, so
// saved games refer to affixes by name and resource type. The file (AffixFile.cpp):
//
//   <Affixes>
//     <ForResource Name="GUN">                 a resource type; it covers its descendants
//       <Prefixes>                             then <Suffixes>; either may be missing
//         <AffixGroup Name="Quick" order="1">
//           <Affix Name="Quick" modifications="FiringRate(10, 25); Damage(5)"/>
//
// Every affix needs the interface texts "<Name>_localizedform_<i>", i below loc_formsQuantity for
// a prefix and 0 for a suffix; a missing one is logged and the affix loads.
#pragma once
#include "Core/Object.h"
#include "GameLogic/Affix.h"
#include "GameLogic/GameManagers.h"

namespace ai {

class AffixManager final : public Object, public IAffixRegistry, public IDataFileManager {
public:
    AffixManager() = default;
    ~AffixManager() override;
    AffixManager(const AffixManager&) = delete;
    AffixManager& operator=(const AffixManager&) = delete;

    // Reads the file; true when the whole file was read. A file that does not read leaves the
    // manager as it was; an unknown resource name stops the reading, keeping what was read.
    bool Load(const CStr& path);
    void Clear() override;
    // Takes the affix; a name its resource type already has is reported and added all the
    // same (lookups keep finding the first).
    void AddAffix(Affix* affix);
    // Takes the group and gives it its index.
    void AddGroup(AffixGroup* group);

    Affix* GetAffix(int id) override;
    AffixGroup* GetAffixGroup(int index) const;
    int GetAffixCount() const { return int(m_affixes.size()); }
    int GetGroupCount() const { return int(m_groups.size()); }
    // The first affix of the name whose group's resource type is the type or an ancestor of it.
    int FindAffixId(const char* name, int resourceType) override;
    void GetGroupsForResource(int resourceType, tkx::Vector<int32_t>& groups) override;
    int GetRandomAffixId(int group) override;

    // IDataFileManager: the game logic's name of Load.
    void LoadFromFile(const CStr& path) override { Load(path); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // Reads one ForResource element; false for an unknown resource name.
    bool ReadResource(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void ReadGroups(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, const char* tag, int kind, int resourceType);
    void ReadAffixes(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, AffixGroup* group);

    tkx::Vector<AffixGroup*> m_groups;
    tkx::Vector<Affix*> m_affixes;
};

}  // namespace ai
