// Range is a pair of float bounds, the interval that data files give where a value is drawn at
// random (particle lifetimes, spawn delays, modifier operands). AIParam holds one as its range
// kind. The bounds may come in either order.
#pragma once

namespace tkx {

struct Range {
    float minimum, maximum;

    // A uniform value between the two bounds, from the project's random generator.
    float GetRandom() const;
};

}  // namespace tkx
