// The steps of the landscape that its other parts carry out, called in their fixed places by
// Load, CreateFlat, Unload, the constructor, world loading and the frame. Until a part exists
// its steps do nothing, and a level loads as it does without that part's data:
//
// - water (patch buffers, render targets, water shaders): the water is not drawn;
// - shore lines and shore strips: none;
// - grass: none;
// - the frame's passes other than the far pass (LandscapeFrame.cpp).
#include "Engine/landscape/Landscape.h"

// Water.
void Landscape::CreateWaterPatchBuffers() {}
void Landscape::ReleaseWaterPatchBuffers() {}
void Landscape::InitWater() {}
void Landscape::ReleaseWaterResources() {}

// Shore lines (traced by TerrainGrid.h's TraceShoreLines once the landscape keeps them) and
// shore strips.
bool Landscape::LoadShoreLines(const CStr&)
{
    return false;
}
void Landscape::BuildShoreLines() {}
void Landscape::ReleaseShoreGeometry() {}

// Grass.
void Landscape::LoadGrassShaders() {}
void Landscape::LoadGrass(const CStr&) {}
void Landscape::ReleaseGrass() {}

