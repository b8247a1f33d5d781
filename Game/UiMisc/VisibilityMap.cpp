/*
 * Turns revealed areas of the world into transparent texels in two stages. Init or LoadFromXml
 * builds the grid, the fogged pixels, the texture and the brush; Update and both ShowArea forms
 * then go through RevealCell, which marks cells and queues their indices. FlushPending later
 * subtracts the brush from the alpha of m_pixels and uploads the whole array. IsPositionVisible
 * reads m_pixels and not the grid, so a reveal counts there only after a flush. IsValid guards
 * revealing by area, flushing and saving, and holds only when both texture and brush were made.
 */
#include "Game/UiMisc/VisibilityMap.h"

#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/math/CVector2.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCellSize = 128.0f;
constexpr float kTexelSize = 16.0f;
// Must stay kCellSize / kTexelSize (128 / 16 = 8), or StampCell would place the brush away from
// the cells it reveals.
constexpr int kTexelsPerCell = 8;
constexpr const char* kTextureName = "$VisMapTex";
// CreateTexture's kind of a dynamic ARGB texture, WriteTexturePixels' ARGB source.
constexpr int kDynamicTexture = 1;
constexpr int kFogArgbSource = 4;
constexpr int kFogAddressU = 3, kFogAddressV = 4, kFogAddressClamp = 3;

// In the default rounding mode ties go to the even neighbour: 62.5 gives 62 and 63.5 gives 64.
int RoundToInt(double value) { return int(std::rint(value)); }

}  // namespace

VisibilityMap::VisibilityMap(LevelInfoManager& levels) : m_levels(levels)
{
    // The map holds its own reference to the brush image from here to the destructor. Clear leaves
    // it alone, so the same map can be initialised again for another level.
    m_brushImage = levels.GetBrushImage();
    AddRefUiTexture(m_brushImage);
}

VisibilityMap::~VisibilityMap()
{
    Clear();
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_brushImage);
}

// Starts from Clear, so a failed call leaves no earlier level behind. A level of 1024 units gives
// 8 x 8 cells. When only the texture or the brush fails, the grid stays filled but IsValid is
// false.
bool VisibilityMap::Init(const CStr& levelName)
{
    Clear();
    if (levelName.IsEmpty())
        return false;
    m_levelName = levelName;
    const int cells = RoundToInt(m_levels.GetLevelSize(levelName) / kCellSize);
    if (cells <= 0)
        return false;
    m_gridSize = cells;
    m_cells.assign(size_t(cells) * size_t(cells), kHidden);
    const bool texture = CreateFogTexture();
    const bool brush = LoadBrush();
    return texture && brush;
}

void VisibilityMap::ReleaseTexture()
{
    // The render thread may still be drawing with the texture, so it has to finish before the
    // reference goes.
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_texture);
}

void VisibilityMap::Clear()
{
    m_cells.clear();
    m_pending.clear();
    ReleaseTexture();
    m_pixels.clear();
    m_brush.clear();
    m_stampRows.clear();
    m_levelName = CStr();
    m_textureSize = m_brushSize = m_gridSize = 0;
}

bool VisibilityMap::IsValid() const
{
    return !m_levelName.IsEmpty() && !m_cells.empty() && m_texture >= 0 && !m_pixels.empty() && !m_brush.empty();
}

bool VisibilityMap::CreateFogTexture()
{
    ReleaseTexture();
    m_pixels.clear();
    m_textureSize = 0;
    // A level of 1024 units gives 64 x 64 texels, in step with 8 cells of 8 texels. The size comes
    // from the level and not from m_gridSize, so for odd level sizes the two can differ; StampCell
    // clips to the texture for that reason.
    const float levelSize = m_levelName.IsEmpty() ? 0.0f : m_levels.GetLevelSize(m_levelName);
    const int size = RoundToInt(std::trunc(levelSize) / kTexelSize);
    tkx::IDevice* device = StationDevice();
    if (size <= 0 || !device)
        return false;
    // The pixels are filled before the texture exists: even if its creation fails,
    // IsPositionVisible has an array to read, and finds fog everywhere.
    m_pixels.assign(size_t(size) * size_t(size), kFogColour);
    m_textureSize = size;
    device->CreateTexture(&m_texture, kTextureName, size, size, kDynamicTexture);
    if (m_texture < 0) {
        // Any negative handle becomes -1, the one value the class uses for no texture.
        m_texture = -1;
        return false;
    }
    device->SetTextureParam(m_texture, kFogAddressU, kFogAddressClamp);
    device->SetTextureParam(m_texture, kFogAddressV, kFogAddressClamp);
    return UploadPixels();
}

bool VisibilityMap::LoadBrush()
{
    m_brush.clear();
    m_stampRows.clear();
    // The radius is rounded to texels before it is doubled, so the size is always even and
    // StampCell's halves are exact. A radius of 160 units gives 10 texels and a brush of 20 x 20.
    const int size = RoundToInt(m_levels.GetMinimapVisibilityRadius() / kTexelSize) * 2;
    m_brushSize = size;
    tkx::IDevice* device = StationDevice();
    if (size <= 0 || m_brushImage < 0 || !device)
        return false;
    std::vector<uint32_t> pixels(size_t(size) * size_t(size));
    if (!device->ReadTexturePixelsScaled(pixels.data(), m_brushImage, size, size))
        return false;
    m_brush.resize(pixels.size());
    // The cast keeps the lowest byte of each ARGB pixel, which is blue: 0 leaves the fog as it is,
    // 255 clears it in one stamp.
    std::transform(pixels.begin(), pixels.end(), m_brush.begin(), [](uint32_t pixel) { return uint8_t(pixel); });
    // The brush runs down the texture's columns (brush[(x - xStart) * b + (y - yStart)] at
    // texel (x, y)); its rows along the texture's rows make the stamp a row walk.
    m_stampRows.resize(m_brush.size());
    // With a size of 4, the stamp byte for texel (1, 2) is at 2 * 4 + 1 = 9 and comes from brush
    // byte 1 * 4 + 2 = 6.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            m_stampRows[size_t(y * size + x)] = m_brush[size_t(x * size + y)];
    return true;
}

bool VisibilityMap::UploadPixels()
{
    tkx::IDevice* device = StationDevice();
    return device && m_texture >= 0 &&
           device->WriteTexturePixels(m_texture, m_textureSize, m_textureSize, m_pixels.data(), kFogArgbSource, 0);
}

void VisibilityMap::Update(const CStr& currentLevel, const CVector* vehiclePosition)
{
    if (!IsValid() || !vehiclePosition || !currentLevel.Equals(m_levelName))
        return;
    if (const int index = CellIndexOf(vehiclePosition->x, vehiclePosition->z); index >= 0)
        RevealCell(index);
}

// The range is tested as a float because converting an out-of-range float to int is undefined.
// Truncation goes toward zero, so -50 still lands in cell 0, while -128 gives -1 and is refused.
int VisibilityMap::GridCoordinate(float value) const
{
    if (!std::isfinite(value))
        return -1;
    const float cell = std::trunc(value / kCellSize);
    return cell >= 0.0f && cell < float(m_gridSize) ? int(cell) : -1;
}

int VisibilityMap::CellIndexOf(float x, float z) const
{
    const int column = GridCoordinate(x), row = GridCoordinate(z);
    // Cells are stored row by row. In a grid of 8, the point (300, 140) is column 2, row 1 and so
    // index 10; GetCellCentre(10) gives x 320, z 192.
    return column < 0 || row < 0 ? -1 : column + row * m_gridSize;
}

bool VisibilityMap::RevealCell(int index)
{
    if (index < 0 || size_t(index) >= m_cells.size())
        return false;
    int& state = m_cells[size_t(index)];
    // Only the step from hidden to revealed queues a cell. Stamps subtract alpha, so a cell queued
    // again on every Update would wear the fog around it away further each time. The result is
    // true for a cell that was revealed earlier too, and false for an invalid one.
    if (state == kHidden) {
        state = kRevealed;
        m_pending.insert(index);
    }
    return state == kRevealed;
}

// Both corners are inclusive, and a last column or row below the first reveals nothing. Without a
// centre the whole rectangle is taken; with one, a cell counts only if its centre is within the
// radius, so a small circle that reaches no cell centre reveals nothing.
void VisibilityMap::RevealBetween(int firstColumn, int firstRow, int lastColumn, int lastRow, const CVector* centre,
                                  float radius)
{
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            const int index = column + row * m_gridSize;
            if (centre) {
                const CVector cellCentre = GetCellCentre(index);
                if (radius < std::hypot(cellCentre.x - centre->x, cellCentre.z - centre->z))
                    continue;
            }
            RevealCell(index);
        }
}

bool VisibilityMap::ShowArea(const CVector& centre, float radius)
{
    if (!IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::ShowArea error - visibility map is not valid");
        return false;
    }
    const float size = m_levels.GetLevelSize(m_levelName);
    if (size == 0.0f) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::ShowArea error - cannot find level size for level " + m_levelName);
        return false;
    }
    // From here on true means that the request was handled, not that a cell was revealed: unusable
    // numbers and areas off the level also return true.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.z) || !std::isfinite(radius))
        return true;
    // The square around the circle, clipped to the level on both corners.
    const float x0 = centre.x - radius, z0 = centre.z - radius;
    // One unit is taken off so that an edge lying on a cell border doesn't pull in the next cell.
    // Centre 256 with radius 128 spans 128 to 383, columns 1 and 2; without it 384 would add
    // column 3.
    const float x1 = centre.x + radius - 1.0f, z1 = centre.z + radius - 1.0f;
    if (x1 < 0.0f || z1 < 0.0f || x0 >= size || z0 >= size || x1 < x0 || z1 < z0)
        return true;
    const auto clipped = [&](float value) { return GridCoordinate(std::clamp(value, 0.0f, size - 1.0f)); };
    RevealBetween(clipped(x0), clipped(z0), clipped(x1), clipped(z1), &centre, radius);
    return true;
}

bool VisibilityMap::ShowArea(float x0, float z0, float width, float depth)
{
    if (!IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::ShowArea error - visibility map is not valid");
        return false;
    }
    const float size = m_levels.GetLevelSize(m_levelName);
    if (!std::isfinite(x0) || !std::isfinite(z0) || !std::isfinite(width) || !std::isfinite(depth))
        return true;
    if (size < x0 || x0 + width < 0.0f || size < z0 || z0 + depth < 0.0f)
        return true;
    // Clipped: the far edges stay where they were.
    const float x1 = std::min(size, x0 + width), z1 = std::min(size, z0 + depth);
    // The near edges move only after x1 and z1 are fixed. An x0 of -100 with a width of 300 ends
    // at 200 and covers columns 0 and 1; clamping first would stretch it to 300 and add column 2.
    x0 = std::max(x0, 0.0f);
    z0 = std::max(z0, 0.0f);
    const float w = x1 - x0, d = z1 - z0;
    if (w <= 0.0f || d <= 0.0f)
        return true;
    const int firstColumn = GridCoordinate(x0), firstRow = GridCoordinate(z0);
    const int lastColumn = GridCoordinate(x0 + w - 1.0f), lastRow = GridCoordinate(z0 + d - 1.0f);
    if (firstColumn < 0 || firstRow < 0 || lastColumn < 0 || lastRow < 0)
        return true;
    RevealBetween(firstColumn, firstRow, lastColumn, lastRow, nullptr, 0.0f);
    return true;
}

// Centres the brush on the cell and clips it to the texture. With a brush of 20, cell 0 has its
// centre at texel 4, so xStart is -6: texels 0 to 13 are touched, and the first one reads stamp
// column 6. The sums are 32 bits wide, so overlapping brush bytes add up without wrapping at 255.
VisibilityMap::TexelBox VisibilityMap::StampCell(int index, std::vector<uint32_t>& wear) const
{
    const int x0 = (index % m_gridSize) * kTexelsPerCell, y0 = (index / m_gridSize) * kTexelsPerCell;
    const int xStart = x0 + kTexelsPerCell / 2 - m_brushSize / 2, yStart = y0 + kTexelsPerCell / 2 - m_brushSize / 2;
    const int left = std::max(xStart, 0), right = std::min(xStart + m_brushSize, m_textureSize);
    const int top = std::max(yStart, 0), bottom = std::min(yStart + m_brushSize, m_textureSize);
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = &wear[size_t(y) * size_t(m_textureSize)];
        const uint8_t* stamp = m_stampRows.data() + size_t(y - yStart) * size_t(m_brushSize);
        for (int x = left; x < right; ++x)
            row[x] += stamp[x - xStart];
    }
    return {left, top, right, bottom};
}

void VisibilityMap::FlushPending()
{
    if (!IsValid() || m_pending.empty())
        return;
    // Each stamp lowers the alpha by the brush, down to 0: the stamps of one flush add up, and
    // the texels they touched take their sum at once.
    std::vector<uint32_t> wear(m_pixels.size(), 0);
    // The box starts inside out, so the first stamp sets all four sides; it then grows to enclose
    // every stamp, and untouched texels inside it have a wear of 0.
    int left = m_textureSize, top = m_textureSize, right = 0, bottom = 0;
    for (const int index : m_pending) {
        const TexelBox touched = StampCell(index, wear);
        left = std::min(left, touched.left);
        top = std::min(top, touched.top);
        right = std::max(right, touched.right);
        bottom = std::max(bottom, touched.bottom);
    }
    m_pending.clear();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const size_t i = size_t(x) + size_t(y) * size_t(m_textureSize);
            const uint32_t alpha = m_pixels[i] >> 24;
            // The colour bits stay and the alpha stops at 0 instead of wrapping. An alpha of 255
            // with a wear of 100 becomes 155; with 100 + 200 it becomes 0. Stamping the same cells
            // over several flushes would end at the same alpha.
            m_pixels[i] = (m_pixels[i] & 0x00ffffffu) | ((alpha > wear[i] ? alpha - wear[i] : 0u) << 24);
        }
    // Needed before the write, since the render thread may be reading the texture. The upload
    // always sends the full array, not just the box.
    tkx::WaitForRenderThread();
    UploadPixels();
}

bool VisibilityMap::IsPositionVisible(const CVector& position) const
{
    if (m_pixels.empty() || !std::isfinite(position.x) || !std::isfinite(position.z))
        return false;
    // Goes to the nearest texel index, unlike the truncation used for cells: x 100 is 6.25 and
    // reads column 6, x 110 is 6.875 and reads column 7.
    const double column = std::rint(std::rint(double(position.x)) / kTexelSize);
    const double row = std::rint(std::rint(double(position.z)) / kTexelSize);
    if (column < 0.0 || row < 0.0 || column >= m_textureSize || row >= m_textureSize)
        return false;
    const uint32_t pixel = m_pixels[size_t(column) + size_t(row) * size_t(m_textureSize)];
    // Fog starts at alpha 255, so a texel needs a total wear of at least 55 to count as uncovered.
    return int(pixel >> 24) < kUncoveredAlpha;
}

int VisibilityMap::GetCellState(int index) const
{
    return index >= 0 && size_t(index) < m_cells.size() ? m_cells[size_t(index)] : kInvalid;
}

CVector VisibilityMap::GetCellCentre(int index) const
{
    if (index < 0 || size_t(index) >= m_cells.size())
        return CVector(0.0f, 0.0f, 0.0f);
    return CVector(float(index % m_gridSize) * kCellSize + kCellSize / 2, 0.0f,
                   float(index / m_gridSize) * kCellSize + kCellSize / 2);
}

bool VisibilityMap::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const
{
    if (!file || !element) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::SaveToXml error - invalid params");
        return false;
    }
    if (!IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::SaveToXml error - invalid visibility map");
        return false;
    }
    element->SetAttribute("LevelName", m_levelName.c_str());
    element->SetAttribute("GridSize", FormatStr("%.3f %.3f", double(m_gridSize), double(m_gridSize)).c_str());
    // The grid is written in index order, row after row, the order in which LoadFromXml takes it
    // back. Queued cells need no record of their own, as RevealCell has already marked them in
    // m_cells.
    element->SetAttribute("Grid", tkx::IntListToStr(tkx::Vector<int>(m_cells.begin(), m_cells.end())).c_str());
    return true;
}

bool VisibilityMap::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Clear();
    if (!file || !element) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::LoadFromXml error - invalid params");
        return false;
    }
    CStr levelName;
    tkx::cmn::ReadXmlString(levelName, element, "LevelName");
    if (levelName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::LoadFromXml error - empty level name");
        return false;
    }
    m_levelName = levelName;
    CVector2 gridSize(0.0f, 0.0f);
    tkx::cmn::ReadXmlVector2(gridSize, element, "GridSize");
    const int cells = RoundToInt(m_levels.GetLevelSize(levelName) / kCellSize);
    // The saved grid must match what the level's present size gives, because every index is
    // computed from m_gridSize. A save made for 8 x 8 cells is refused once the level yields 9.
    if (!std::isfinite(gridSize.x) || !std::isfinite(gridSize.y) || cells <= 0 || RoundToInt(gridSize.x) != cells ||
        RoundToInt(gridSize.y) != cells) {
        tkx::LogLine(tkx::LOG_INFO,
                     "VisibilityMap::LoadFromXml error - grid size does not match real level size (level " +
                         levelName + ")");
        return false;
    }
    m_gridSize = cells;
    tkx::Vector<int> grid;
    tkx::ParseIntList(element->GetAttribute("Grid"), grid);
    const size_t expected = size_t(cells) * size_t(cells);
    if (grid.size() != expected) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::LoadFromXml error - grid size param does not match real grid size");
        return false;
    }
    bool valid = true;
    m_cells.reserve(expected);
    for (const int value : grid) {
        const bool legal = value == kHidden || value == kRevealed;
        // The loop goes on after a bad value, so GetCellState can report kInvalid for it. The load
        // still fails before pixels are made, which keeps IsValid false.
        m_cells.push_back(legal ? value : kInvalid);
        valid = valid && legal;
    }
    if (!valid) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::LoadFromXml error - invalid values in grid");
        return false;
    }
    // Queued directly, because RevealCell skips cells that are revealed already. The new texture
    // is all fog until FlushPending stamps these.
    for (size_t index = 0; index < m_cells.size(); ++index)
        if (m_cells[index] == kRevealed)
            m_pending.insert(int(index));
    const bool texture = CreateFogTexture();
    const bool brush = LoadBrush();
    if (!texture || !brush) {
        tkx::LogLine(tkx::LOG_INFO, "VisibilityMap::LoadFromXml error - cannot init structures");
        return false;
    }
    return true;
}
