// The fog of war of one level for the minimap: a grid of cells of 128 x 128 world units (0
// hidden, 1 revealed, 2 invalid from a bad save), world x the column and z the row, and the
// texture "$VisMapTex" of one texel per 16 x 16 units, opaque grey where the fog lies. Reveals
// only flip cells and queue them; FlushPending stamps the queued cells into the pixels with the
// round brush (the blue channel of the "VisibilityCircle" icon, sized by the manager's
// minimapVisibilityRadius) and uploads the texture once. The saved state is the grid, as the
// attributes "LevelName", "GridSize" and "Grid" of a "Level" element. Main thread only; every
// texture change first waits for the render thread.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

#include <cstdint>
#include <set>
#include <vector>

class LevelInfoManager;
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class VisibilityMap {
public:
    static constexpr int kHidden = 0, kRevealed = 1, kInvalid = 2;
    static constexpr uint32_t kFogColour = 0xff808080u;
    // A texel with an alpha below this counts as uncovered.
    static constexpr int kUncoveredAlpha = 201;

    // The manager gives the level sizes, the brush radius and the brush image.
    explicit VisibilityMap(LevelInfoManager& levels);
    ~VisibilityMap();
    VisibilityMap(const VisibilityMap&) = delete;
    VisibilityMap& operator=(const VisibilityMap&) = delete;

    // A hidden map of the level; false for an empty name, a level without size, or when the
    // texture or the brush can't be made.
    bool Init(const CStr& levelName);
    void Clear();
    bool IsValid() const;
    // The frame's reveal of the cell under the player's vehicle, on the map's own level only.
    void Update(const CStr& currentLevel, const CVector* vehiclePosition);
    // The cells whose centres lie within radius of the centre (x and z only).
    bool ShowArea(const CVector& centre, float radius);
    // The cells of the rectangle of world x0, z0 and its extent, clipped to the level.
    bool ShowArea(float x0, float z0, float width, float depth);
    bool RevealCell(int index);
    // Stamps every queued cell and uploads the texture once.
    void FlushPending();
    bool IsPositionVisible(const CVector& position) const;
    int GetTexture() const { return m_texture; }
    int GetCellState(int index) const;
    CVector GetCellCentre(int index) const;
    // The cell of the world point; -1 outside the grid.
    int CellIndexOf(float x, float z) const;
    const CStr& GetLevelName() const { return m_levelName; }
    int GetGridSize() const { return m_gridSize; }
    int GetTextureSize() const { return m_textureSize; }
    int GetBrushSize() const { return m_brushSize; }
    size_t GetPendingCount() const { return m_pending.size(); }
    const std::vector<uint32_t>& GetPixels() const { return m_pixels; }

    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);

private:
    bool CreateFogTexture();
    bool LoadBrush();
    // Texels [left, right) x [top, bottom).
    struct TexelBox {
        int left, top, right, bottom;
    };
    // Adds the brush over the cell to the wear of the texels; the texels it touched.
    TexelBox StampCell(int index, std::vector<uint32_t>& wear) const;
    bool UploadPixels();
    void ReleaseTexture();
    // The column or row of a world coordinate (toward zero); -1 outside the grid.
    int GridCoordinate(float value) const;
    void RevealBetween(int firstColumn, int firstRow, int lastColumn, int lastRow, const CVector* centre,
                       float radius);

    LevelInfoManager& m_levels;
    std::vector<int> m_cells;
    std::set<int> m_pending;
    int m_texture = -1;
    int m_brushImage = -1;
    std::vector<uint32_t> m_pixels;
    std::vector<uint8_t> m_brush;
    // The brush transposed: the stamp's texture rows, b bytes each.
    std::vector<uint8_t> m_stampRows;
    CStr m_levelName;
    int m_textureSize = 0;
    int m_brushSize = 0;
    int m_gridSize = 0;
};
