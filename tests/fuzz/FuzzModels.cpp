/*
 * Reads a model from the input, plays it and sends it through a write and a second read. An input
 * that is refused, or a model that cannot be written, just ends the run; only a written file that
 * does not read back counts as a failure.
 */
#include "FuzzModels.h"

#include "FuzzFiles.h"

#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"

#include <cstdlib>
#include <string>

namespace fuzz {

namespace {

// Steps of 40 ms, enough to pass a few frames of the demo animations and to loop them.
constexpr int kSteps = 12;
// 12 steps of 40 ms cover 480 ms of each animation.
constexpr int kStepMilliseconds = 40;

void PlayEveryAnimation(tkx::AnimatedModel& model)
{
    for (int animation = 0; animation < int(model.m_Animations.size()); ++animation) {
        // A new instance for each animation, so no playing state passes from one to the next.
        tkx::AnimatedModelInstance instance;
        instance.SetModel(&model);
        if (!instance.SetAnimation(animation))
            continue;
        for (int step = 0; step < kSteps; ++step) {
            instance.Update(kStepMilliseconds);
            model.Animate(instance, false, nullptr);
        }
        // Also evaluates a position set directly, not reached by stepping.
        instance.SetAnimationPosition(0.5f);
        model.Animate(instance, false, nullptr);
    }
}

}  // namespace

void RunModelFile(const uint8_t* data, size_t size, const char* extension, ModelReader read, ModelWriter write)
{
    StartFileRun();
    tkx::AnimatedModel model;
    // The path's temporary string lives until the read returns. With ".sam" the input is fuzz.sam
    // and the copy written.sam, so the copy does not overwrite the input.
    if (!(model.*read)(WriteInputFile(data, size, (std::string("fuzz") + extension).c_str()).c_str(), true))
        return;
    PlayEveryAnimation(model);
    const std::string written = RunFile((std::string("written") + extension).c_str());
    if (!(model.*write)(written.c_str()))
        return;
    // An empty model, so the result rests on the written file alone.
    tkx::AnimatedModel again;
    if (!(again.*read)(written.c_str(), true))
        std::abort();
}

}  // namespace fuzz
