// What the projected shadow textures are laid over: the landscape cells, the roads on them and
// their grass. The landscape of the current world implements it; each call draws with the
// caller's effect or programs and states.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx {
class IEffect;
class IHlslShader;
}  // namespace tkx

class ISceneShadowReceivers {
public:
    // The fog band of the frame in world units.
    virtual void GetFogRange(float& start, float& end) const = 0;
    // One landscape cell with the effect.
    virtual void RenderCell(int cellCol, int cellRow, tkx::IEffect* effect) = 0;
    // The road pieces of the cells (keys column + row x 65536) in the road pass of the kind.
    virtual void RenderCellRoads(const tkx::Vector<int32_t>& cells, int kind) = 0;
    // The grass of one cell through the programs applied now: the cell's lightmap (stage 1) and
    // diffuse (stage 2) textures bound and their transforms set on the vertex program as
    // "lightmapTexParams" and "diffuseTexParams".
    virtual void RenderCellGrass(int cellCol, int cellRow, tkx::IHlslShader* vertexProgram) = 0;

protected:
    virtual ~ISceneShadowReceivers() = default;
};
