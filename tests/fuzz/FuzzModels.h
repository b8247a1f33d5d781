// What the model file targets do with their input: the model file read into a model; when it
// loads, every animation played on an instance and evaluated over its frames, then the model
// written in the reader's own format and read back, which must succeed (the writer and the reader
// keep the same limits).
#pragma once
#include <cstddef>
#include <cstdint>

namespace tkx {
class AnimatedModel;
}

namespace fuzz {

using ModelReader = bool (tkx::AnimatedModel::*)(const char* path, bool useNextActions);
using ModelWriter = bool (tkx::AnimatedModel::*)(const char* path) const;

// Aborts when the model's own file, written again, does not read back. The extension names the
// input's file and the written one.
void RunModelFile(const uint8_t* data, size_t size, const char* extension, ModelReader read, ModelWriter write);

}  // namespace fuzz
