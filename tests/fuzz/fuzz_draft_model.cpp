// A draft model file (the input) read into a model, its animations played, and the model written
// as a draft file again, which must read back.
#include "FuzzModels.h"

#include "Engine/skelModel/AnimatedModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::RunModelFile(data, size, ".sam", &tkx::AnimatedModel::LoadFromDraft, &tkx::AnimatedModel::Save);
    return 0;
}
