/*
 * Creates a World from value-initialised WorldServices and deletes it with the wrapper, its sole
 * owner.
 */
#include "support/world/EmptyWorld.h"

#include "Engine/world/World.h"

namespace test {

EmptyWorld::EmptyWorld() : m_world(new World(WorldServices{})) {}

EmptyWorld::~EmptyWorld()
{
    delete m_world;
}

Level& EmptyWorld::level() const
{
    return m_world->GetLevel();
}

}  // namespace test
