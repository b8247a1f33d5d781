// The game logic as the World drives it (IWorldGame over g_GameLogic): the level start, the
// game's step, its render hand-off, the container's queued ids, the live world's debug overlay,
// the static world's physics space, the obstacle shapes of the level's static boxes, the game
// clock and the live world's light objects under the weather's shadows. While it lives the
// application's debug canvas draws the overlay (DebugDrawServices). Without the game logic or
// its live world each call does nothing.
#pragma once
#include "Engine/world/WorldServices.h"
#include "GameLogic/ApplicationDebugCanvas.h"

class WorldGame final : public IWorldGame {
public:
    WorldGame();
    ~WorldGame() override;
    WorldGame(const WorldGame&) = delete;
    WorldGame& operator=(const WorldGame&) = delete;

    void StartLevel(World& world) override;
    void Update(float step, bool flag) override;
    void PrepareDataForRender() override;
    void ProcessQueuedIds() override;
    void RenderDebugInfo() override;
    // The main collision space of the live world.
    dSpaceID GetPhysicsSpace() override;
    // A box shape at the box's centre, owned by the level's root node.
    ICellShape* CreateIntersectionShape(const tkx::OrientedBox& box) override;
    int64_t GetGameTimeMs() override;
    // The live world's light objects, off while the weather casts shadows.
    void ApplyShadowVisibility(bool visible) override;

private:
    ai::ApplicationDebugCanvas m_debugCanvas;
};
