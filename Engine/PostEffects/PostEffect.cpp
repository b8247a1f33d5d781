/*
 * Plays one step: the constructor puts the model's parameters into their starting state, and each
 * Update moves them by the time passed and then tests the exit conditions. Parameters and models
 * are shared with the manager, so what a step writes outlasts it. A finished step asks the manager
 * to remove it and to start its successor, but the object stays alive until the manager's next
 * removal pass.
 */
#include "Engine/PostEffects/PostEffect.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/PostEffects/PostEffectModel.h"
#include "Engine/PostEffects/PostEffectParam.h"
#include "Engine/ThreadChecks.h"

#include <cmath>

namespace tkx {

namespace posteffect {

uint32_t FrameStamp()
{
    return g_Kernel->GetTimer()->GetCurrentTime();
}

// The limit of a condition: -1 stands for the parameter's saved value.
float LimitOf(const PostEffectExitCondition& condition)
{
    // A real limit of -1 therefore cannot be expressed.
    return condition.limit == -1.0f ? condition.param->GetSaved() : condition.limit;
}

bool Holds(const PostEffectExitCondition& condition, float limit)
{
    const float value = condition.param->Get();
    return condition.rising ? value >= limit : limit >= value;
}

}  // namespace posteffect

PostEffect::PostEffect(PostEffectModel& model, float value, PostEffectManager& manager, int step, const CStr& name)
    : m_lastTime(posteffect::FrameStamp()), m_manager(manager), m_model(model), m_step(step), m_name(name)
{
    // The value stays in the shared model until another start writes it.
    if (float* target = m_model.GetStartValue())
        *target = value;
    // The order within a unit matters: Save must read the parameter before the initial value
    // overwrites it, and Restore comes after that value and so wins over it. The direction is
    // taken last, from the value the step really starts with: limit 1 and value 0.2 give rising.
    // When both are equal it is not rising, and the condition holds at once.
    for (PostEffectUnit& unit : m_model.Units()) {
        PostEffectParam& param = *unit.param;
        if (unit.action == PostEffectUnit::kSave && !param.IsSaved())
            param.Save(param.Get());
        if (unit.initVal != -1.0f)
            param.Set(unit.initVal);
        if (unit.action == PostEffectUnit::kRestore) {
            param.ClearSaved();
            param.Set(param.GetSaved());
        }
        if (unit.exitCondition)
            unit.exitCondition->rising = posteffect::LimitOf(*unit.exitCondition) > param.Get();
    }
}

void PostEffect::Update()
{
    AdvanceUnits();
    // With no conditions, the "all" test is true and the step ends on its first update, while the
    // "any" test is false and only a static model or a kill ends it.
    const bool over = m_model.AllConditionsNeeded() ? AllConditionsHold() : AnyConditionHolds();
    if (over || m_model.IsStatic())
        Finish();
}

void PostEffect::Finish()
{
    AssertRenderSide();
    m_manager.ScheduleRemoval(this);
    // A step number above 0 keeps StartEffect from treating this as a restart and killing the
    // sequence. Past the last step, that call either wraps round or marks the sequence as stopped.
    m_manager.StartEffect(m_name, 0.0f, m_step + 1);
}

void PostEffect::AdvanceUnits()
{
    const uint32_t now = posteffect::FrameStamp();
    const float dt = float(now - m_lastTime) * 0.001f;
    m_lastTime = now;
    Vector<PostEffectUnit>& units = m_model.Units();
    for (const int index : m_model.ActiveUnits()) {
        const PostEffectUnit& unit = units[size_t(index)];
        const float v = unit.param->Get();
        float next;
        if (unit.exitCondition) {
            // Only the size of param2 counts here; its sign follows the direction of the limit.
            // With param1 1, param2 -2, param4 0 and a rising condition, 0.5 becomes 0.532 after
            // 16 ms.
            const float rate = unit.exitCondition->rising ? std::fabs(unit.param2) : -std::fabs(unit.param2);
            next = v * unit.param1 + rate * dt + unit.param4;
        } else if (unit.param3 == 0.0f) {
            next = v * unit.param1 + unit.param2 * dt + unit.param4;
        } else {
            next = v * unit.param1 + unit.param3 * dt * dt + unit.param2 * dt + unit.param4;
        }
        unit.param->Set(next);
    }
}

bool PostEffect::AllConditionsHold() const
{
    // There is no early exit: a parameter that has reached its limit is set back to it on each
    // update while others are still on their way, so 1.03 against a rising limit of 1 becomes 1.
    bool all = true;
    for (const PostEffectExitCondition& condition : m_model.Conditions()) {
        const float limit = posteffect::LimitOf(condition);
        if (posteffect::Holds(condition, limit))
            condition.param->Set(limit);
        else
            all = false;
    }
    return all;
}

bool PostEffect::AnyConditionHolds() const
{
    for (const PostEffectExitCondition& condition : m_model.Conditions())
        if (posteffect::Holds(condition, posteffect::LimitOf(condition)))
            return true;
    return false;
}

}  // namespace tkx
