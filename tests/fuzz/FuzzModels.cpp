#include "FuzzModels.h"

#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"

#include <cstdlib>

namespace fuzz {

namespace {

// Steps of 40 ms, enough to pass a few frames of the demo animations and to loop them.
constexpr int kSteps = 12;
constexpr int kStepMilliseconds = 40;

}  // namespace

void PlayEveryAnimation(tkx::AnimatedModel& model)
{
    for (int animation = 0; animation < int(model.m_Animations.size()); ++animation) {
        tkx::AnimatedModelInstance instance;
        instance.SetModel(&model);
        if (!instance.SetAnimation(animation))
            continue;
        for (int step = 0; step < kSteps; ++step) {
            instance.Update(kStepMilliseconds);
            model.Animate(instance, false, nullptr);
        }
        instance.SetAnimationPosition(0.5f);
        model.Animate(instance, false, nullptr);
    }
}

void CheckWrittenModelReads(const tkx::AnimatedModel& model, ModelWriter write, ModelReader read, const std::string& path)
{
    if (!(model.*write)(path.c_str()))
        return;
    tkx::AnimatedModel again;
    if (!(again.*read)(path.c_str(), true))
        std::abort();
}

}  // namespace fuzz
