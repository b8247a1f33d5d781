/*
 * Connects the debug overlay to the running application, its device, cinematic and scene graph,
 * fetching them when a call needs them. The ring walk is the exception: StartRingWalk stores the
 * graph and NextRingCell takes cells from that stored graph, so the start must come first.
 */
#include "GameLogic/ApplicationOverlayView.h"

#include "Core/math/CVector2.h"
#include "Engine/CameraParams.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/DebugLineStates.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/tkxapp.h"

namespace ai {

namespace {

constexpr float kPickRayLength = 20000.0f;

tkx::IDevice* OverlayDevice()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

Cinematic* GetApplicationCinematic()
{
    return tkx::APP0 ? tkx::APP0->GetCinematic() : nullptr;
}

}  // namespace

ApplicationOverlayView& ApplicationOverlayView::Get()
{
    // Built on the first call; everyone who uses Get shares this one object and so its single ring
    // walk.
    static ApplicationOverlayView view;
    return view;
}

void ApplicationOverlayView::SetDebugLineStates()
{
    if (tkx::IDevice* device = OverlayDevice())
        tkx::SetDebugLineStates(*device);
}

void ApplicationOverlayView::RestoreDebugLineStates()
{
    if (tkx::IDevice* device = OverlayDevice())
        tkx::RestoreDebugLineStates(*device);
}

void ApplicationOverlayView::StartRingWalk(int rings)
{
    // Kept so that a walk stays on one graph even if the current one changes. The pointer does not
    // own the graph, which must live until the walk ends. A null graph makes NextRingCell return
    // false at once.
    m_walkedGraph = GetSceneGraph();
    if (m_walkedGraph)
        m_walkedGraph->StartRingWalk(rings);
}

bool ApplicationOverlayView::NextRingCell(int& x, int& z, bool& visible)
{
    int ring = 0;
    return m_walkedGraph && m_walkedGraph->NextRingCell(&x, &z, &visible, &ring);
}

bool ApplicationOverlayView::TracePickRay(CVector& hit)
{
    tkx::tkxApplication* application = tkx::APP0;
    SceneGraph* graph = GetSceneGraph();
    // On this early return hit keeps whatever value the caller gave it.
    if (!application || !graph)
        return false;
    const CVector start = application->GetCamera().WorldOrigin;
    const CVector2 cursor{float(application->GetMouseX()), float(application->GetMouseY())};
    const CVector end = start + application->ScreenToRay(cursor) * kPickRayLength;
    const SceneGraph::KindList kinds{SgGameUnitNode::StaticClass(), Landscape::StaticClass()};
    return graph->TraceLine(hit, start, end, kinds, 0) != nullptr;
}

bool ApplicationOverlayView::IsCinematicDebugMode()
{
    const Cinematic* cinematic = GetApplicationCinematic();
    return cinematic && cinematic->IsDebugMode();
}

void ApplicationOverlayView::DrawCinematicDebug()
{
    if (Cinematic* cinematic = GetApplicationCinematic())
        cinematic->DrawDebug();
}

}  // namespace ai
