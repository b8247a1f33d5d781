// The texels of the water's reflection and refraction targets that its surface can sample. The
// surface reads both targets at its own projective coordinates (the view-projection times
// water::TextureProjection), shifted by its waves' slope, through a bilinear filter; the passes
// that draw the targets clip their drawing to these texels and leave the rest as cleared. The
// water is given as boxes, each holding the surface of some patches with its swell.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

#include <optional>

namespace water {

struct WaterBox {
    CVector low, high;
};

// In texture units, row 0 at the top; empty (left > right) when there are no samples.
struct SampleBounds {
    float left, top, right, bottom;
};

// In texels, right and bottom exclusive, row 0 at the top; may be empty.
struct TexelRect {
    int left, top, right, bottom;
};

// Where the surface inside the boxes samples through `texture` (the projective texture
// transform of the surface pass), its samples moved by at most `shift` texture units on each
// axis. None when a box reaches to the eye's plane, where its projection has no bound.
std::optional<SampleBounds> SampledBounds(const tkx::Vector<WaterBox>& boxes, const CMatrix& texture, float shift);

// The texels of a size x size target that a bilinear filter reads for samples inside bounds.
TexelRect SampledTexels(const SampleBounds& bounds, int size);

}  // namespace water
