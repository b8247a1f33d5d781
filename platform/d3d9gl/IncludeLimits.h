// The bounds on the #include lines of one shader or effect source, however its includes fan out.
#pragma once

namespace d3d9gl {

inline constexpr int kMaxIncludeDepth = 16;
// One source opens at most this many include files in all.
inline constexpr int kMaxIncludedFiles = 256;

}  // namespace d3d9gl
