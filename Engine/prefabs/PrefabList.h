// The world's prefab list: ready-made scene-node trees (a lamp with its light, a fire of
// particle systems) kept as detached template nodes and copied each time one is placed. A
// prefab is single (one template) or a multi-effect (alternative templates, one picked at
// random per placement). CreatePrefabsFromFile fills the list from a prefab list file
// (root "PrefabFiles", "Item" elements with "file") and the prefab files it names (root
// "Prefabs", one "Node" element per prefab; a multi has "multi" set and its alternatives as
// child "Node" elements). The application resolves names through IPrefabList; the list owns
// and deletes the templates.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/scene/IPrefabList.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class PrefabList final : public IPrefabList {
public:
    struct Entry {
        bool single = true;
        SgNode* node = nullptr;               // single: the template
        tkx::Vector<SgNode*> alternatives;  // multi: the templates
    };

    PrefabList() = default;
    ~PrefabList() override;
    PrefabList(const PrefabList&) = delete;
    PrefabList& operator=(const PrefabList&) = delete;

    int GetPrefabIndex(const CStr& name) const override;
    int GetPrefabCount() const override { return int(m_entries.size()); }
    const CStr& GetPrefabName(int index) const override { return m_names[size_t(index)]; }
    int GetVariantCount(int index) const override;
    const SgNode* GetVariant(int index, int variant) const override;

    const Entry& GetEntry(int index) const { return m_entries[size_t(index)]; }
    // Takes the templates; the name index is not touched.
    void Append(const CStr& name, Entry entry);
    // Every name to its position, a later duplicate winning.
    void RebuildIndex();
    // Deletes every template and empties the list.
    void Clear();

private:
    tkx::Vector<Entry> m_entries;
    tkx::Vector<CStr> m_names;
    tkx::Map<CStr, int> m_index;
};

// Appends the prefabs of the list file and its prefab files to the list; false when the list
// file cannot be read or parsed (logged) or a prefab file does not parse (a message box; the
// prefabs appended before stay, the index is not rebuilt). Missing prefab files are skipped.
bool CreatePrefabsFromFile(PrefabList& list, const CStr& path);
// The node tree of one prefab element, read and taken out of the scene graph; null, logged,
// when the class is unknown or the tree does not read.
SgNode* LoadPrefabNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
