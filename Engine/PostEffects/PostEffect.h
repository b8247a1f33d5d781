// One running step of a post-effect sequence. The manager makes it when the step starts (which
// applies the model's start values, Save and Restore), updates it once per frame on the render
// side (which moves the model's parameters and tests its exit conditions) and destroys it at the
// frame after it finished or was killed. A finished step starts the next one of its sequence.
#pragma once
#include "Core/Allocate.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

class PostEffectManager;
class PostEffectModel;

class PostEffect : public KernelHeap {
public:
    PostEffect(PostEffectModel& model, float value, PostEffectManager& manager, int step, const CStr& name);

    void Update();
    // Schedules this step's removal and starts the next step with the value 0.
    void Finish();

    const CStr& GetName() const { return m_name; }
    int GetStep() const { return m_step; }
    const PostEffectModel& GetModel() const { return m_model; }

private:
    void AdvanceUnits();
    bool AllConditionsHold() const;
    bool AnyConditionHolds() const;

    uint32_t m_lastTime;
    PostEffectManager& m_manager;
    PostEffectModel& m_model;
    int m_step;
    CStr m_name;
};

}  // namespace tkx
