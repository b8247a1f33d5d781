// The live world's debug overlay as the running application serves it: the render device's
// flat line state, the application's debug primitives, the current scene graph's ring walk and
// scene trace, the camera and mouse of the application and its cinematic camera. Without an
// application, a device or a scene graph the parts that need them do nothing.
#pragma once
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "GameLogic/DebugOverlay.h"

class SceneGraph;

namespace ai {

class ApplicationOverlayView final : public IDebugOverlayView {
public:
    static ApplicationOverlayView& Get();

    void SetDebugLineStates() override;
    void RestoreDebugLineStates() override;
    IDebugPrimitives& GetPrimitives() override { return m_primitives; }
    void StartRingWalk(int rings) override;
    bool NextRingCell(int& x, int& z, bool& visible) override;
    // Against nodes of the classes SgGameUnitNode and Landscape only.
    bool TracePickRay(CVector& hit) override;
    bool IsCinematicDebugMode() override;
    void DrawCinematicDebug() override;

private:
    ApplicationDebugPrimitives m_primitives;
    SceneGraph* m_walkedGraph = nullptr;
};

}  // namespace ai
