/*
 * Orders draw entries so that those sharing device state become neighbours, and turns a camera
 * distance into a detail level. The sorts share one helper, which compares a key built from each
 * entry and then the entry's index. Keys are rebuilt for every comparison, so entries must not
 * change during a sort, and the order array must already hold valid entry indices.
 */
#include "Engine/scene/servers/ModelDrawLists.h"

#include "Engine/scene/nodes/SgNode.h"
#include "Engine/skelModel/MeshMaterial.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// Entries without a material share the null key and so end up side by side.
const void* PlainEffectOf(const MeshDrawEntry& entry)
{
    return entry.material ? entry.material->passes[tkx::MaterialPass::PLAIN].effect : nullptr;
}

const void* BindingsOf(const MeshDrawEntry& entry)
{
    return entry.material ? entry.material->bindings.data() : nullptr;
}

// Addresses are ordered through std::less, which is a total order over all pointers.
struct AddressKey {
    const void* address;
    bool operator<(const AddressKey& other) const { return std::less<const void*>()(address, other.address); }
    bool operator==(const AddressKey& other) const { return address == other.address; }
};

// The tuple compares left to right, so the border band matters only between entries of the same
// mesh and material. The node is dereferenced and must not be null.
auto InstancingKey(const MeshDrawEntry& entry)
{
    return std::make_tuple(AddressKey{PlainEffectOf(entry)}, AddressKey{BindingsOf(entry)}, AddressKey{entry.material},
                           AddressKey{entry.mesh}, entry.node->GetBorderBand());
}

auto PlainKey(const MeshDrawEntry& entry)
{
    return std::make_tuple(AddressKey{PlainEffectOf(entry)}, AddressKey{BindingsOf(entry)});
}

// The index breaks ties, which makes the unstable sort stable without a buffer.
template <class Entry, class Key> void SortIndices(const Entry* entries, int32_t* order, int count, Key key)
{
    // Entries 7 and 3 with equal keys come out as 3, 7, wherever they stood before.
    std::sort(order, order + count, [entries, key](int32_t a, int32_t b) {
        const auto keyA = key(entries[a]);
        const auto keyB = key(entries[b]);
        if (keyA < keyB)
            return true;
        if (keyB < keyA)
            return false;
        return a < b;
    });
}

}  // namespace

void SortByInstancingKey(const MeshDrawEntry* entries, int32_t* order, int count)
{
    SortIndices(entries, order, count, [](const MeshDrawEntry& entry) { return InstancingKey(entry); });
}

void SortByPlainKey(const MeshDrawEntry* entries, int32_t* order, int count)
{
    SortIndices(entries, order, count, [](const MeshDrawEntry& entry) { return PlainKey(entry); });
}

void SortImpostors(const ImpostorEntry* entries, int32_t* order, int count)
{
    SortIndices(entries, order, count, [](const ImpostorEntry& entry) {
        return std::make_tuple(entry.node->GetServerItem(), entry.node->GetBorderBand());
    });
}

// Takes the square to spare a root: 150 units arrive as 22500 and give level 1, while exactly 100
// units, 10000, still give 0.
int DetailLevelForDistance(float squaredDistance)
{
    if (squaredDistance > 90000.0f)
        return 3;
    if (squaredDistance > 40000.0f)
        return 2;
    return squaredDistance > 10000.0f ? 1 : 0;
}
