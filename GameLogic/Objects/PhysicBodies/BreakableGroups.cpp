/*
 * Turns health into the index of a damage variant, where 0 is the intact end and the last index
 * the most damaged, and finds the link points that go dark with hidden meshes. The functions keep
 * no state.
 */
#include "GameLogic/Objects/PhysicBodies/BreakableGroups.h"

#include "Engine/skelModel/AnimatedModel.h"

#include <algorithm>
#include <string_view>

namespace ai {
namespace {

constexpr float kLeastMaximum = 0.01f;

bool IsLinkPoint(const tkx::ModelNode& node)
{
    return tkx::FixedName(node.name).starts_with("LP_");
}

bool HasHiddenMesh(const tkx::AnimatedModel& model, int node, const tkx::Vector<const tkx::ModelMesh*>& visible)
{
    for (const tkx::ModelMesh& mesh : model.m_Meshes)
        if (mesh.node == node && std::find(visible.begin(), visible.end(), &mesh) == visible.end())
            return true;
    return false;
}

}  // namespace

// With 4 variants and a maximum of 100, health 100 gives 3 - int(3.999) = 0, health 50 gives 3 -
// int(2.499) = 1 and health 0 gives 3.
int HitVariant(int variants, float health, float maximum)
{
    if (!(maximum > kLeastMaximum))
        return 0;
    const int k = variants - 1 - int(float(variants - 1) * health / maximum + 1.0f - 0.001f);
    return std::min(k, variants - 1);
}

int RepairVariant(int variants, float health, float maximum)
{
    if (variants <= 0)
        return -1;
    if (maximum == 0.0f)
        return variants - 1;
    // With 4 variants and a maximum of 100, health 50 gives 2, one step worse than HitVariant's 1;
    // health 0 gives 4, which is cut to 3.
    const int k = int((maximum - health) / maximum * float(variants));
    return k >= variants ? variants - 1 : k;
}

tkx::Set<int32_t> DisabledLightPoints(const tkx::AnimatedModel& model,
                                      const tkx::Vector<const tkx::ModelMesh*>& visible)
{
    tkx::Set<int32_t> disabled;
    bool hasLinkPoints = false;
    for (size_t i = 0; i < model.m_Nodes.size(); ++i) {
        const tkx::ModelNode& node = model.m_Nodes[i];
        if (!IsLinkPoint(node))
            continue;
        hasLinkPoints = true;
        if (node.parent >= 0 && HasHiddenMesh(model, node.parent, visible))
            disabled.insert(int32_t(i));
    }
    // This needs the finished set from the first pass: one light still on keeps the projector on.
    for (size_t i = 0; i < model.m_Nodes.size(); ++i)
        if (IsLinkPoint(model.m_Nodes[i]) && tkx::FixedName(model.m_Nodes[i].name).find("LP_LIGHT") != std::string_view::npos &&
            !disabled.contains(int32_t(i)))
            return disabled;
    if (!hasLinkPoints)
        return disabled;
    for (size_t i = 0; i < model.m_Nodes.size(); ++i)
        if (tkx::FixedName(model.m_Nodes[i].name) == "LP_PROJECTOR")
            disabled.insert(int32_t(i));
    return disabled;
}

}  // namespace ai
