// The model file reader of draft model files (".sam"), for the animated models server while
// loadFromGAM is off: AnimatedModel::LoadFromDraft with the engine's next actions.
#pragma once
#include "Engine/skelModel/IModelFileReader.h"

namespace tkx {

class DraftModelFileReader final : public IModelFileReader {
public:
    bool Load(AnimatedModel& model, const char* file) override;
};

}  // namespace tkx
