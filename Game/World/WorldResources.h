// The model and scene-resource side of a level load (IWorldResources): the level's prefab list,
// handed to the application while it holds prefabs (tkxApplication::SetPrefabList), the
// environment cube map of the model loader and the player pass map file.
#pragma once
#include "Engine/prefabs/PrefabList.h"
#include "Engine/world/WorldServices.h"

class WorldResources final : public IWorldResources {
public:
    WorldResources() = default;
    // The application forgets the list.
    ~WorldResources() override;
    WorldResources(const WorldResources&) = delete;
    WorldResources& operator=(const WorldResources&) = delete;

    bool CreatePrefabsFromFile(const CStr& path) override;
    void ReleasePrefabs() override;
    void SetGlobalCubeMap(const CStr& path) override;
    // Null for a file that does not load or holds no cells.
    std::unique_ptr<IPlayerPassMap> LoadPlayerPassMap(const CStr& path) override;

    const PrefabList& GetPrefabs() const { return m_prefabs; }

private:
    PrefabList m_prefabs;
};
