// The diffuse and lightmap grids of the level: loading per time of day with fallbacks and
// insets, the lookups every caller makes per cell, and the tool operation that writes the
// diffuse grid back.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/TexGridLayout.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

namespace {

constexpr int kGridTextureLoad = 2;
constexpr const char* kDiffuseFallback = "data/tiles/diff.dds";
constexpr const char* kLightmapFallback = "data/tiles/atten.dds";
// CreateTexture: kind 8 with a full mip chain.
constexpr int kSaveCopyKind = 0x8000 | 8;
constexpr int kDdsFileFormat = 4;
// In cells, on each side of a texture: GetDiffuseTexWorldSize multiplies it by the cell size.
constexpr float kTexMargin = 0.3f;

// The grid is indexed by column first, then by row. An empty layout or a row index beyond the
// stored vector gives -1, the handle for no texture.
tkx::TexHandle TextureAt(const Landscape::TexGrid& grid, const TexGridLayout& layout, int cellCol, int cellRow)
{
    if (layout.IsEmpty())
        return -1;
    const auto& row = grid[size_t(layout.IndexOfCell(cellCol))];
    const size_t column = size_t(layout.IndexOfCell(cellRow));
    return column < row.size() ? row[column] : -1;
}

// With inCells, a and b are landscape cells and are first turned into texture indices; otherwise
// they are texture indices already.
std::array<float, 4> ParamsAt(const TexGridLayout& layout, int a, int b, bool inCells)
{
    if (inCells) {
        a = layout.IndexOfCell(a);
        b = layout.IndexOfCell(b);
    }
    return layout.WorldParams(a, b);
}

}  // namespace

// The layout is made anew on each call from the level size, the grid's current size and its inset,
// so there is no cached copy to refresh after a reload.
TexGridLayout Landscape::DiffuseLayout() const
{
    return TexGridLayout(LevelSize(), int(m_diffuseTextures.size()), m_diffuseTexInset);
}

TexGridLayout Landscape::LightmapLayout() const
{
    return TexGridLayout(LevelSize(), int(m_lightmapTextures.size()), m_lightmapTexInset);
}

void Landscape::LoadTileTextures(const CStr& timeOfDay)
{
    tkx::IDevice* device = Device();
    if (!device || !m_world)
        return;
    // The textures both grids share with the new ones (by file name) must not go in between.
    tkx::Vector<tkx::TexHandle> previous;
    // Each slot takes its own reference, so a fallback used in five slots is listed five times and
    // released five times at the end. Only handles whose AddRefTexture gave a positive count are
    // listed, which keeps the two calls paired.
    for (const TexGrid* grid : {&m_diffuseTextures, &m_lightmapTextures})
        for (const auto& row : *grid)
            for (tkx::TexHandle texture : row)
                if (texture >= 0 && device->AddRefTexture(texture) > 0)
                    previous.push_back(texture);

    const Level& level = m_world->GetLevel();
    const CStr folder = level.m_path + "/textures/";
    ReleaseDiffuseTextures();
    LoadTexGrid(m_diffuseTextures, level.m_diffTexsNum, folder + "diff", kDiffuseFallback);
    ReleaseLightmapTextures();
    // The time of day is part of the lightmap names only; the diffuse grid loads the same files at
    // any hour.
    LoadTexGrid(m_lightmapTextures, level.m_lightTexsNum, folder + "atten" + timeOfDay, kLightmapFallback);
    // The layouts combine these insets with the grid sizes, so both have to change together; a
    // lookup between the loads and these lines would mix new grids with old insets.
    m_diffuseTexInset = TexGridInset(level.m_levelSize, level.m_diffTexsNum);
    m_lightmapTexInset = TexGridInset(level.m_levelSize, level.m_lightTexsNum);

    // Only now, with the new grids holding their own references, can the old ones go; textures
    // used by neither grid lose their last landscape reference here.
    for (tkx::TexHandle texture : previous)
        device->ReleaseTexture(texture);
}

// Missing files are not handed to the device, which would log each one: the grid logs them once.
// A fallback that fails is not tried again for the rest of the grid.
void Landscape::LoadTexGrid(TexGrid& grid, int rows, const CStr& prefix, const char* fallback)
{
    tkx::IDevice* device = Device();
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    const int count = rows > 0 ? rows : 0;
    // Every slot starts at -1, so one that nothing could be loaded into reads as no texture. A
    // zero or negative count gives an empty grid.
    grid.assign(size_t(count), tkx::Vector<tkx::TexHandle>(size_t(count), -1));
    int missing = 0;
    bool fallbackFailed = false;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            tkx::TexHandle& texture = grid[size_t(i)][size_t(j)];
            // The column comes first in the name: i = 0, j = 1 with the diffuse prefix reads
            // diff01.dds.
            const CStr name = prefix + FormatStr("%d%d.dds", i, j);
            if (files->FileExists(name.c_str()))
                device->LoadTexture(&texture, name, kGridTextureLoad);
            else
                ++missing;
            // This covers both a missing file and one that exists but left no valid handle; only
            // the first kind is counted in missing.
            if (texture < 0 && !fallbackFailed)
                fallbackFailed = device->LoadTexture(&texture, CStr(fallback), kGridTextureLoad) < 0;
            if (texture < 0)
                continue;
            // Clamping stops filtering at a texture's border from blending in its opposite edge,
            // which would show as seams between neighbouring textures.
            device->SetTextureParam(texture, tkx::kAddressU, tkx::kClamp);
            device->SetTextureParam(texture, tkx::kAddressV, tkx::kClamp);
        }
    if (missing > 0)
        tkx::LogF(tkx::LOG_INFO, "Landscape: %d of the %d textures %sNN.dds are missing, %s takes their place", missing,
                  count * count, prefix.c_str(), fallback);
}

// Releases once per slot, matching the one load per slot, even where several slots hold the same
// fallback. The swap also frees the rows' memory and leaves the grid with size 0.
void Landscape::ReleaseTexGrid(TexGrid& grid)
{
    if (tkx::IDevice* device = Device())
        for (auto& row : grid)
            for (tkx::TexHandle& texture : row)
                if (texture >= 0)
                    device->ReleaseTexture(texture);
    TexGrid().swap(grid);
}

void Landscape::ReleaseDiffuseTextures()
{
    ReleaseTexGrid(m_diffuseTextures);
}

void Landscape::ReleaseLightmapTextures()
{
    ReleaseTexGrid(m_lightmapTextures);
}

void Landscape::ReleaseTileTextures()
{
    ReleaseDiffuseTextures();
    ReleaseLightmapTextures();
}

tkx::TexHandle Landscape::GetDiffuseTexture(int cellCol, int cellRow) const
{
    return TextureAt(m_diffuseTextures, DiffuseLayout(), cellCol, cellRow);
}

tkx::TexHandle Landscape::GetLightmapTexture(int cellCol, int cellRow) const
{
    return TextureAt(m_lightmapTextures, LightmapLayout(), cellCol, cellRow);
}

// The key is computed from the layout alone, so it does not depend on whether the slot's texture
// was loaded.
int Landscape::GetDiffuseTexKey(int cellCol, int cellRow) const
{
    return DiffuseLayout().KeyOfCell(cellCol, cellRow);
}

int Landscape::GetLightmapTexKey(int cellCol, int cellRow) const
{
    return LightmapLayout().KeyOfCell(cellCol, cellRow);
}

std::array<float, 4> Landscape::GetDiffuseTexParams(int a, int b, bool inCells) const
{
    return ParamsAt(DiffuseLayout(), a, b, inCells);
}

std::array<float, 4> Landscape::GetLightmapTexParams(int a, int b, bool inCells) const
{
    return ParamsAt(LightmapLayout(), a, b, inCells);
}

// A single texture has no neighbours and gets no margin. In a larger grid with 8 cells per texture
// the size is (2 x 0.3 + 8) = 8.6 cells, times kCellSize.
float Landscape::GetDiffuseTexWorldSize() const
{
    const float margin = m_diffuseTextures.size() == 1 ? 0.0f : kTexMargin;
    return (2.0f * margin + float(DiffuseLayout().cellsPerTexture)) * kCellSize;
}

// Writes each texture under the name LoadTexGrid reads it by. A failure makes the result false but
// does not stop the loop, so the remaining textures are still written; an empty grid counts as
// saved.
bool Landscape::SaveDiffuseTextures()
{
    tkx::IDevice* device = Device();
    if (!device || !m_world)
        return false;
    const CStr folder = m_world->GetLevel().m_path + "/textures/";
    bool saved = true;
    for (size_t i = 0; i < m_diffuseTextures.size(); ++i)
        for (size_t j = 0; j < m_diffuseTextures[i].size(); ++j) {
            const tkx::TexHandle texture = m_diffuseTextures[i][j];
            const CStr file = folder + FormatStr("diff%zu%zu.dds", i, j);
            int width = 0, height = 0;
            device->GetTextureSize(texture, &width, &height);
            tkx::TexHandle copy = device->CreateTexture(nullptr, "tmp", width, height, kSaveCopyKind);
            if (copy < 0) {
                saved = false;
                continue;
            }
            // The work goes through a temporary copy with a full mip chain: the top image is
            // copied in, the smaller levels are generated from it, and the file is written from
            // the copy.
            device->CopyTexture(copy, texture, false);
            device->GenerateTextureMips(copy);
            if (!device->SaveTextureToFile(copy, file.c_str(), kDdsFileFormat))
                saved = false;
            // The copy goes back into the live texture, even after a failed save, before the
            // temporary one is released.
            device->CopyTexture(texture, copy, false);
            device->ReleaseTexture(copy);
        }
    return saved;
}
