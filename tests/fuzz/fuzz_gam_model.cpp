// A tagged model file (the input) read into a model, its animations played, and the model
// written as a tagged file again, which must read back.
#include "FuzzFiles.h"
#include "FuzzModels.h"

#include "Engine/skelModel/AnimatedModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartFileRun();
    tkx::AnimatedModel model;
    if (!model.LoadGAM(fuzz::WriteInputFile(data, size, "fuzz.gam").c_str(), true))
        return 0;
    fuzz::PlayEveryAnimation(model);
    fuzz::CheckWrittenModelReads(model, &tkx::AnimatedModel::SaveGAM, &tkx::AnimatedModel::LoadGAM,
                                 fuzz::RunFile("written.gam"));
    return 0;
}
