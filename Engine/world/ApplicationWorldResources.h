// The model and scene-resource side of a level load (IWorldResources) over the engine
// application: the world's prefab list, which the application resolves item names and makes
// nodes through while it is filled (tkxApplication::SetPrefabList), the models' environment cube
// map and the level's player pass map.
#pragma once
#include "Engine/prefabs/PrefabList.h"
#include "Engine/world/WorldServices.h"

namespace tkx {
class tkxApplication;
}

class ApplicationWorldResources final : public IWorldResources {
public:
    explicit ApplicationWorldResources(tkx::tkxApplication& application);
    // The application forgets the prefab list.
    ~ApplicationWorldResources() override;
    ApplicationWorldResources(const ApplicationWorldResources&) = delete;
    ApplicationWorldResources& operator=(const ApplicationWorldResources&) = delete;

    bool CreatePrefabsFromFile(const CStr& path) override;
    void ReleasePrefabs() override;
    void SetGlobalCubeMap(const CStr& path) override;
    std::unique_ptr<IPlayerPassMap> LoadPlayerPassMap(const CStr& path) override;

    const PrefabList& GetPrefabs() const { return m_prefabs; }

private:
    tkx::tkxApplication& m_application;
    PrefabList m_prefabs;
};
