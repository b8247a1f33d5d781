// What the model file targets do with a model that loaded: every animation played on an instance
// and evaluated over its frames, then the model written in the reader's own format and read back,
// which must succeed (the writer and the reader keep the same limits).
#pragma once
#include <string>

namespace tkx {
class AnimatedModel;
}

namespace fuzz {

using ModelReader = bool (tkx::AnimatedModel::*)(const char* path, bool useNextActions);
using ModelWriter = bool (tkx::AnimatedModel::*)(const char* path) const;

void PlayEveryAnimation(tkx::AnimatedModel& model);
// Aborts when the model's own file, written to path, does not read back.
void CheckWrittenModelReads(const tkx::AnimatedModel& model, ModelWriter write, ModelReader read, const std::string& path);

}  // namespace fuzz
