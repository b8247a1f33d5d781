// The binding of a model's animations to the model actions and the action queries.
#include "Engine/skelModel/AnimatedModel.h"

#include "Engine/skelModel/ModelActions.h"

namespace tkx {

// Works in two passes. The action table must be complete before any next animation is looked up,
// because an action's default successor may come later in the table.
void AnimatedModel::BindAnimationsToActions(bool defaultNextActions)
{
    for (int action = 0; action < kActionCount; ++action) {
        m_ActionAnimations[size_t(action)] = -1;
        for (size_t k = 0; k < m_Animations.size(); ++k) {
            if (FixedName(m_Animations[k].name) == g_ModelActions[action].name) {
                m_ActionAnimations[size_t(action)] = int16_t(k);
                m_Animations[k].actionId = action;
                // Stops at the first match, so a later animation of the same name stays unbound;
                // with default next actions it then gets -1 as its next.
                break;
            }
        }
    }
    for (size_t k = 0; k < m_Animations.size(); ++k) {
        // An animation that names itself as next loops.
        int16_t next = int16_t(k);
        if (defaultNextActions) {
            next = -1;
            for (int action = 0; action < kActionCount; ++action) {
                if (m_ActionAnimations[size_t(action)] != int(k))
                    continue;
                const int defaultNext = g_ModelActions[action].defaultNext;
                // Translates an action into an animation: if animation 4 belongs to an action
                // whose default successor is bound to animation 7, next becomes 7. An unbound
                // successor hands on its -1.
                next = defaultNext < 0 ? int16_t(-1) : m_ActionAnimations[size_t(defaultNext)];
                break;
            }
        }
        m_Animations[k].next = next;
    }
}

const ModelAnimation* AnimatedModel::GetActionAnimation(int action) const
{
    if (action < 0 || action >= kActionCount)
        return nullptr;
    const int index = m_ActionAnimations[size_t(action)];
    // Checks against the current vector, so -1 and indices left in the table after Clear both give
    // null.
    return index >= 0 && index < int(m_Animations.size()) ? &m_Animations[size_t(index)] : nullptr;
}

void AnimatedModel::SetNextAction(int action, int nextAction)
{
    if (m_Animations.empty() || action < 0 || action >= kActionCount)
        return;
    const int index = m_ActionAnimations[size_t(action)];
    if (index < 0 || index >= int(m_Animations.size()))
        return;
    const bool known = nextAction >= 0 && nextAction < kActionCount;
    // Stores the animation bound at this moment; binding the successor again later does not update
    // it. An unknown or unbound successor gives -1.
    m_Animations[size_t(index)].next = known ? m_ActionAnimations[size_t(nextAction)] : int16_t(-1);
}

int AnimatedModel::GetActionLastFrame(int action, bool wanted) const
{
    const ModelAnimation* animation = wanted ? GetActionAnimation(action) : nullptr;
    // 30 frames give 29; an empty animation gives 0 instead of -1.
    return animation && animation->frameCount > 0 ? animation->frameCount - 1 : 0;
}

int AnimatedModel::GetActionFrameTime(int action) const
{
    const ModelAnimation* animation = GetActionAnimation(action);
    return animation ? animation->frameTime : 0;
}

}  // namespace tkx
