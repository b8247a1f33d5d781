// The steps of the landscape that its other parts carry out, called in their fixed places by
// Load, CreateFlat, Unload, the constructor, world loading and the frame. Until a part exists
// its steps do nothing, and a level loads and draws as it does without that part's data:
//
// - water (patch buffers, render targets, water shaders, the visibility probe, the surface):
//   the water is not drawn and its probe never reports it visible;
// - shore lines and shore strips: none;
// - roads and wheel traces: none.
#include "Engine/landscape/Landscape.h"

// Water.
void Landscape::CreateWaterPatchBuffers() {}
void Landscape::ReleaseWaterPatchBuffers() {}
void Landscape::InitWater() {}
void Landscape::ReleaseWaterResources() {}
void Landscape::ProbeWaterVisibility() {}
void Landscape::RenderWater() {}

// Shore lines (traced by TerrainGrid.h's TraceShoreLines once the landscape keeps them) and
// shore strips.
bool Landscape::LoadShoreLines(const CStr&)
{
    return false;
}
void Landscape::BuildShoreLines() {}
void Landscape::ReleaseShoreGeometry() {}
void Landscape::RenderShores() {}

// Roads of the visible cells and the World's wheel traces.
void Landscape::RenderRoadsAndTraces() {}
