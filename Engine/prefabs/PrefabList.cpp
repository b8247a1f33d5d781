/*
 * Keeps templates and names in two parallel vectors, where the position is the prefab's index,
 * plus a map from name to position. Append fills only the vectors, so a lookup by name needs
 * RebuildIndex first. The destructor destroys the templates through Clear.
 */
#include "Engine/prefabs/PrefabList.h"

#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"

PrefabList::~PrefabList()
{
    Clear();
}

int PrefabList::GetPrefabIndex(const CStr& name) const
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? -1 : found->second;
}

// The index must be within the list; a single without a template counts as 0.
int PrefabList::GetVariantCount(int index) const
{
    const Entry& entry = m_entries[size_t(index)];
    if (entry.single)
        return entry.node ? 1 : 0;
    return int(entry.alternatives.size());
}

const SgNode* PrefabList::GetVariant(int index, int variant) const
{
    const Entry& entry = m_entries[size_t(index)];
    // A single returns its template whatever the variant number.
    if (entry.single)
        return entry.node;
    return variant >= 0 && variant < int(entry.alternatives.size()) ? entry.alternatives[size_t(variant)] : nullptr;
}

void PrefabList::Append(const CStr& name, Entry entry)
{
    m_entries.push_back(std::move(entry));
    m_names.push_back(name);
}

void PrefabList::RebuildIndex()
{
    m_index.clear();
    // The names lamp, fire, lamp give lamp 2 and fire 1.
    for (size_t i = 0; i < m_names.size(); ++i)
        m_index[m_names[i]] = int(i);
}

void PrefabList::Clear()
{
    SceneGraph* graph = GetSceneGraph();
    const auto destroy = [graph](SgNode* node) {
        if (!node)
            return;
        if (graph)
            graph->DestroyNode(&node);
        else
            delete node;
    };
    for (Entry& entry : m_entries) {
        // An entry uses either node or alternatives; the unused one is null or empty.
        destroy(entry.node);
        for (SgNode* alternative : entry.alternatives)
            destroy(alternative);
    }
    m_entries.clear();
    m_names.clear();
    m_index.clear();
}
