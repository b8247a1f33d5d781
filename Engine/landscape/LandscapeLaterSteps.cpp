// The steps of the landscape that its other parts carry out, called in their fixed places by
// Load, CreateFlat, Unload, the constructor, world loading and the frame. Until a part exists
// its steps do nothing, and a level loads as it does without that part's data:
//
// - the diffuse and lightmap grids: none;
// - water (patch buffers, render targets, water shaders): the water is not drawn;
// - shore lines and shore strips: none;
// - grass: none;
// - cell mesh and border fog: nothing to draw;
// - visibility and drawing: the frame draws no terrain.
#include "Engine/landscape/Landscape.h"

// The texture grids.
void Landscape::ReleaseTileTextures() {}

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

// The cell mesh and the border fog.
void Landscape::CreateSolidBuffers() {}
void Landscape::ReleaseSolidBuffers() {}
void Landscape::UpdateBorderFog() {}
void Landscape::OnDeviceReset() {}

// Visibility and the frame.
void Landscape::PrepareDataForRender() {}
void Landscape::UpdateVisibleCells(bool) {}
void Landscape::Render() {}
