// The model file reader of the animated models server: AnimatedModel::Load with the engine's
// next actions, so that loadFromGAM chooses between the tagged and the draft file.
#pragma once
#include "Engine/skelModel/IModelFileReader.h"

namespace tkx {

class ModelFileReader final : public IModelFileReader {
public:
    bool Load(AnimatedModel& model, const char* file) override;
};

}  // namespace tkx
