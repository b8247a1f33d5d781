/*
 * Owns the level's prefab list and lends it to the application by pointer, from
 * CreatePrefabsFromFile until ReleasePrefabs or destruction.
 */
#include "Engine/world/ApplicationWorldResources.h"

#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/PlayerPassMap.h"
#include "Engine/tkxapp.h"

ApplicationWorldResources::ApplicationWorldResources(tkx::tkxApplication& application) : m_application(application) {}

ApplicationWorldResources::~ApplicationWorldResources()
{
    ReleasePrefabs();
}

bool ApplicationWorldResources::CreatePrefabsFromFile(const CStr& path)
{
    const bool read = ::CreatePrefabsFromFile(m_prefabs, path);
    m_prefabs.RebuildIndex();
    // The list is handed over with its index rebuilt, even when reading failed; the caller learns
    // of that only through the result.
    m_application.SetPrefabList(&m_prefabs);
    return read;
}

void ApplicationWorldResources::ReleasePrefabs()
{
    // The application lets go of the list before it is emptied.
    m_application.SetPrefabList(nullptr);
    m_prefabs.Clear();
}

void ApplicationWorldResources::SetGlobalCubeMap(const CStr& path)
{
    tkx::SetGlobalCubeMap(path);
}

std::unique_ptr<IPlayerPassMap> ApplicationWorldResources::LoadPlayerPassMap(const CStr& path)
{
    auto map = std::make_unique<PlayerPassMap>();
    if (!map->Load(path))
        return nullptr;
    return map;
}
