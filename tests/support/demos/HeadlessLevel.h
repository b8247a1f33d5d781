// A level of the game folder brought up on the game side only, as the headless demonstrations and
// checks step it: the level descriptor data\maps\<map>.ssl in the world (no landscape is loaded),
// a flat collision terrain under the whole level at a height the caller chooses, the collision
// cells, then the game logic's level start and server load. The level ends, its objects go and
// the terrain and cells are released when it goes.
#pragma once
#include "Engine/CameraParams.h"
#include "Engine/landscape/CollisionCells.h"

#include <string>

class GeomObject;
class Level;
class World;

namespace ai {
class GameLogic;
}

namespace testsupport {

class HeadlessLevel {
public:
    HeadlessLevel(ai::GameLogic& logic, World& world);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    // The level file into the world; false with a line on stderr when it is missing.
    bool Load(const std::string& map, const char* program);
    // The terrain at the height, the cells, the level start and the server load.
    void Start(float terrainHeight);
    // The collision cells' frame update.
    void UpdateCells() { m_cells.Update(); }
    // One frame of dt: the kernel's update, the game logic's and the collision cells'. The kernel's
    // clock steps by dt where it runs on a fixed step (the headless checks', RunHeadlessGameLogic),
    // else by the real time that passed (the net bed's processes).
    void Step(float dt);

    const Level& GetLevel() const;
    const CameraPose& GetCamera() const { return m_camera; }

private:
    ai::GameLogic& m_logic;
    World& m_world;
    CameraPose m_camera;
    CollisionCells m_cells;
    GeomObject* m_terrain = nullptr;
};

}  // namespace testsupport
