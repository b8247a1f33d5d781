// Loading a level's landscape in its fixed order, the flat landscape without files, and the
// raw height-field writer.
//
// Height field (the level's HIGHMAP): N x N samples, rows by z then x. A file of exactly
// N x N x 2 bytes holds unsigned 16-bit samples in steps of 0.12 units; any other size is read
// as 32-bit floats, no further than the file's data (missing samples are 0). Column N copies
// column N-1 and the last three rows repeat row N-3.
//
// Water map (DETMAP): a file of exactly (4L)^2 x 2 bytes is the map itself (signed 16-bit); any
// other size is a mask of one byte per water cell, where 255 sets the level's water height.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/LogTrace.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/ChunkFile.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/file/ReplacingFile.h"
#include "Core/math/MathUtil.h"
#include "Core/scoped_ptr.h"
#include "Core/timer/Timer.h"
#include "Engine/KernelTime.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr uint8_t kWetMask = 255;

void LogLoaded(const char* step, uint32_t start)
{
    tkx::LogF(tkx::LOG_INFO, "----------------------- %s loaded in: %u", step, tkx::KernelTime() - start);
}

tkx::IFile* OpenForReading(const CStr& path)
{
    tkx::IFile* file = tkx::g_Kernel->GetFileServer()->CreateFile();
    if (file->Open(path.c_str(), tkx::FILE_READ))
        return file;
    delete file;
    return nullptr;
}

// Reads at most count items of T from the file's start into items (cleared to 0 first).
template <class T> void ReadItems(tkx::IFile& file, tkx::Vector<T>& items, size_t count)
{
    items.assign(count, T());
    const size_t available = std::min<size_t>(count, file.GetSize() / sizeof(T));
    if (available)
        file.Read(items.data(), uint32_t(available * sizeof(T)));
}

int16_t ToWaterSteps(float height)
{
    const int steps = tkx::TruncateToInt(double(height * Landscape::kStepsPerUnit));
    return int16_t(std::clamp<int>(steps, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

bool Landscape::Load()
{
    const tkx::FunctionTrace trace("Landscape::Load()");
    const Level& level = m_world->GetLevel();
    m_size = kHeightCellsPerCell * level.m_levelSize;
    LoadBeachWaves();
    m_heights.assign(size_t(m_size + 1) * size_t(m_size + 1), 0.0f);
    if (!LoadHeightField(level.MakePath(level.m_highMap)))
        return false;
    LoadWaterMap(level.MakePath(level.m_detMap));

    uint32_t start = tkx::KernelTime();
    AllocateNormals();
    if (!LoadNormalMap(level.MakePath(level.m_normalMap)))
        ComputeNormals(0, 0, m_size, m_size);
    LogLoaded("Normal map", start);

    start = tkx::KernelTime();
    {
        // A tiles file that does not open has no chunks: the land types get their defaults.
        tkx::ChunkFile tiles;
        tiles.Open(level.MakePath(level.m_tiles).c_str(), tkx::ChunkFile::MODE_READ_2);
        ReadTiles(tiles);
        ReloadDetailTextures();
        tiles.Close();
    }
    LogLoaded("Tiles", start);

    ComputeCellBounds();
    InitWater();
    m_skyFrame = 0;
    m_visibleCellRadius = GetViewCellRadius(CVAR(lsViewDistanceDivider).GetF());

    start = tkx::KernelTime();
    if (!LoadShoreLines(level.MakePath(level.m_shoreLine)))
        BuildShoreLines();
    LogLoaded("ShoreLine", start);

    LoadGrassShaders();
    LoadGrass(level.MakePath("grass.xml"));
    CreateSolidBuffers();
    UpdateBorderFog();
    BuildCollisionCells();
    return true;
}

bool Landscape::LoadHeightField(const CStr& path)
{
    tkx::IFile* opened = OpenForReading(path);
    if (!opened) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Cannot read heightfield: ") + path);
        return false;
    }
    scoped_ptr<tkx::IFile> file(opened);
    const size_t n = size_t(m_size);
    const size_t stride = n + 1;
    if (file->GetSize() == n * n * sizeof(uint16_t)) {
        tkx::Vector<uint16_t> samples;
        ReadItems(*file, samples, n * n);
        for (size_t z = 0; z < n; ++z)
            for (size_t x = 0; x < n; ++x)
                m_heights[z * stride + x] = float(samples[z * n + x]) * kHeightStep;
    } else {
        const size_t wanted = n * n * sizeof(float);
        if (file->GetSize() < wanted)
            tkx::LogF(tkx::LOG_ERROR, "Heightfield %s is short: %u of %u bytes; the heights it lacks are 0", path.c_str(),
                      file->GetSize(), static_cast<unsigned>(wanted));
        tkx::Vector<float> samples;
        ReadItems(*file, samples, n * n);
        for (size_t z = 0; z < n; ++z)
            std::copy_n(samples.data() + z * n, n, m_heights.data() + z * stride);
    }
    file->Close();
    if (n < kHeightCellsPerCell)
        return true;
    for (size_t z = 0; z < n; ++z)
        m_heights[z * stride + n] = m_heights[z * stride + n - 1];
    for (size_t row = n - 2; row <= n; ++row)
        std::copy_n(m_heights.data() + (row - 1) * stride, stride, m_heights.data() + row * stride);
    return true;
}

void Landscape::LoadWaterMap(const CStr& path)
{
    const size_t side = size_t(GetCollisionGridSize());
    const size_t cells = side * side;
    m_waterMap.assign(cells, 0);
    tkx::IFile* opened = OpenForReading(path);
    if (!opened) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Cannot open watermap: ") + path + " using empty waterfield");
        return;
    }
    scoped_ptr<tkx::IFile> file(opened);
    if (file->GetSize() == cells * sizeof(int16_t)) {
        ReadItems(*file, m_waterMap, cells);
    } else {
        tkx::Vector<uint8_t> mask;
        ReadItems(*file, mask, cells);
        const int16_t level = ToWaterSteps(m_world->GetLevel().m_waterLevel);
        for (size_t i = 0; i < cells; ++i)
            if (mask[i] == kWetMask)
                m_waterMap[i] = level;
    }
    file->Close();
}

void Landscape::AllocateNormals()
{
    // Rows and columns that the normal computation leaves alone point straight up.
    m_normals.assign(size_t(m_size + 1) * size_t(m_size + 1), CVector(0.0f, 0.0f, 1.0f));
}

bool Landscape::CreateFlat(float height)
{
    m_size = kHeightCellsPerCell * m_world->GetLevel().m_levelSize;
    m_heights.assign(size_t(m_size + 1) * size_t(m_size + 1), height);
    const size_t side = size_t(GetCollisionGridSize());
    m_waterMap.assign(side * side, 0);
    ComputeCellBounds();
    AllocateNormals();
    ComputeNormals(0, 0, m_size, m_size);
    {
        tkx::ChunkFile noTiles;
        ReadTiles(noTiles);
    }
    ReloadDetailTextures();
    CreateSolidBuffers();
    ReleaseWaterResources();
    InitWater();
    LoadGrassShaders();
    UpdateBorderFog();
    BuildCollisionCells();
    return true;
}

bool Landscape::SaveHeights(const CStr& path, int border)
{
    if (m_heights.empty())
        return false;
    tkx::ReplacingFile out(path.c_str());
    if (!out.IsOpen()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Couldn't save height map to file:") + path);
        return false;
    }
    const int offset = 16 * border;
    const int side = m_size + 2 * offset;
    const int stride = m_size + 1;
    tkx::Vector<float> row(size_t(std::max(side, 0)));
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const bool inside = x >= offset && x < offset + m_size && z >= offset && z < offset + m_size;
            row[size_t(x)] = inside ? m_heights[size_t((z - offset) * stride + x - offset)] : m_heights[0];
        }
        out.File().Write(row.data(), uint32_t(row.size() * sizeof(float)));
    }
    return out.Commit() == tkx::ReplacingFile::Result::Replaced;
}
