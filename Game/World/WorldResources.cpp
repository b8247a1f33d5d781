/*
 * Owns the level's prefab list and lends it to the application, and passes cube map and pass map
 * requests on to the engine.
 */
#include "Game/World/WorldResources.h"

#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/PlayerPassMap.h"
#include "Engine/tkxapp.h"

WorldResources::~WorldResources()
{
    ReleasePrefabs();
}

bool WorldResources::CreatePrefabsFromFile(const CStr& path)
{
    const bool created = ::CreatePrefabsFromFile(m_prefabs, path);
    if (tkx::APP0 && m_prefabs.GetPrefabCount() > 0)
        tkx::APP0->SetPrefabList(&m_prefabs);
    return created;
}

void WorldResources::ReleasePrefabs()
{
    // The application drops its pointer before the list is emptied, and the destructor takes the
    // same path.
    if (tkx::APP0)
        tkx::APP0->SetPrefabList(nullptr);
    m_prefabs.Clear();
}

void WorldResources::SetGlobalCubeMap(const CStr& path)
{
    tkx::SetGlobalCubeMap(path);
}

std::unique_ptr<IPlayerPassMap> WorldResources::LoadPlayerPassMap(const CStr& path)
{
    auto map = std::make_unique<PlayerPassMap>();
    if (!map->Load(path) || map->IsEmpty())
        return nullptr;
    return map;
}
