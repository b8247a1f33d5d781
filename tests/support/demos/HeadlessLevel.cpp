/*
 * Runs a level with flat terrain and collision cells but no drawing. Load comes first, because
 * Start takes the terrain's side and the cells from the loaded level's size; Step follows Start.
 * The destructor undoes what Start set up.
 */
#include "support/demos/HeadlessLevel.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "Physics/Geom.h"
#include "Physics/Terrain.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace testsupport {

namespace {

constexpr int kTerrainNodes = 64;
constexpr float kLevelCellSide = 128.0f;

}  // namespace

HeadlessLevel::HeadlessLevel(ai::GameLogic& logic, World& world) : m_logic(logic), m_world(world) {}

HeadlessLevel::~HeadlessLevel()
{
    // Terrain exists only once Start has run, so a level that was merely loaded has nothing to
    // undo.
    if (!m_terrain)
        return;
    m_logic.EndLevel();
    // The objects go while the cells and the terrain are still there; the cells are then detached,
    // and the terrain goes last.
    ai::theObjects->Clear(true);
    SetCollisionCells(nullptr);
    m_terrain->FreeGeom();
    delete m_terrain;
}

bool HeadlessLevel::Load(const std::string& map, const char* program)
{
    const CStr path = CStr("data\\maps\\") + map.c_str() + ".ssl";
    if (m_world.GetLevel().Load(path, m_camera, true))
        return true;
    std::fprintf(stderr, "%s: level file %s not found\n", program, path.c_str());
    return false;
}

void HeadlessLevel::Start(float terrainHeight)
{
    // A level of size 4 gets terrain 512 on a side, its 64 by 64 nodes all at the one height.
    const float side = static_cast<float>(GetLevel().m_levelSize) * kLevelCellSide;
    const std::vector<float> heights(size_t(kTerrainNodes) * kTerrainNodes, terrainHeight);
    m_terrain = static_cast<GeomObject*>(tkx::g_Kernel->New("GeomObjectLandscape"));
    m_terrain->SetGeom(
        phys::TerrainYCreate(ai::g_MainCollisionSpace, heights.data(), side, kTerrainNodes, true, false));
    phys::GeomEnable(m_terrain->GetGeom());
    m_cells.Build(GetLevel().m_levelSize);
    SetCollisionCells(&m_cells);
    m_logic.StartLevel(&m_world);
    m_logic.LoadServer(nullptr, nullptr, false, ai::SAVE_MODE_LEVEL, true, 15, 100);
}

void HeadlessLevel::Step(float dt)
{
    // The clock's step is in whole milliseconds and must be set before the kernel updates. A frame
    // of 1/60 second is rounded from 16.67 to 17, while the game logic below gets the exact dt.
    CVAR(timer_timestepvalue).SetInt(int32_t(std::lround(dt * 1000.0f)), true);
    tkx::g_Kernel->Update();
    m_logic.Update(dt, true);
    // Updated last, so the cells follow the game logic's changes of this frame.
    m_cells.Update();
}

const Level& HeadlessLevel::GetLevel() const
{
    return m_world.GetLevel();
}

}  // namespace testsupport
