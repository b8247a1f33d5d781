// A World without services, whose level descriptor a test fills in, for game-side code that
// takes the World of a level (the level start). Its header keeps the engine's World and its
// landscape out of the test files that include it.
#pragma once

class Level;
class World;

namespace test {

class EmptyWorld {
public:
    EmptyWorld();
    ~EmptyWorld();
    EmptyWorld(const EmptyWorld&) = delete;
    EmptyWorld& operator=(const EmptyWorld&) = delete;

    World* get() const { return m_world; }
    Level& level() const;

private:
    World* m_world;
};

}  // namespace test
