// The resource types: one tree of named types read from the resource types file, each with a
// small id and a size in grid cells, and the map from vehicle part (slot) names to types read
// from the vehicle part types file. Everything carried, traded, mounted or held in a grid
// inventory names its type; prototypes resolve their ResourceType through it, inventories take
// an item's footprint from it, and traders select goods by ancestry (IsKindOf, GetKindsOf).
//
// Ids follow a depth-first walk of the file, a parent before its children, dense from 0; a type
// without its own geomsize takes its parent's. The game logic makes the one manager in Init,
// right after the global properties, installs it as the objects' resource types and deletes it
// in Done; scripts never reach it. Read-only once loaded; main thread only.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "GameLogic/GameManagers.h"

#include <deque>

namespace ai {

class ResourceManager final : public IResourceManager, public tkx::KernelHeap {
public:
    ResourceManager() = default;
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The types first: the part file names them.
    void Load(const CStr& resourceTypesPath, const CStr& vehiclePartTypesPath) override;
    // Root "ResourceTypes"; a file that does not read logs "Error: No Resource file: " with the
    // path and the reader's text and changes nothing. A name met a second time logs "Error:
    // duplicate resource name" and is skipped with every type inside it.
    void LoadResourceTypes(const CStr& path);
    // Root "VehiclePartTypes", whose entries replace the part map. An unknown type or a part
    // named twice is a critical data error; the first entry of a name stays.
    void LoadVehiclePartTypes(const CStr& path);
    void Clear() override;

    // Names are compared byte for byte, with case.
    int GetResourceId(const char* name) override;
    CStr GetResourceName(int id) override;
    const ResourceType* GetResourceType(int id) override;
    bool IsKindOf(int resourceType, int ancestor) override;
    void GetKindsOf(int ancestor, tkx::Vector<int32_t>& ids) override;
    int GetPartResourceId(const char* partName) override;
    int GetCount() const { return int(m_types.size()); }

private:
    // The element's type below the parent (none for a top-level type), then its inner types.
    void AddResourceType(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* element, const ResourceType* parent);

    // Indexed by id; a deque keeps the records where they are while the list grows.
    std::deque<ResourceType, tkx::KernelAllocator<ResourceType>> m_types;
    tkx::Map<CStr, int32_t> m_ids;
    tkx::Map<CStr, int32_t> m_partTypes;
};

}  // namespace ai
