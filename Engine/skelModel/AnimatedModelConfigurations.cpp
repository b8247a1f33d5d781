// The model's side of mesh configurations: the variants of its groups, the number of
// configurations, and the mesh lists of the selectors (ModelConfiguration.h).
#include "Engine/skelModel/AnimatedModel.h"

#include "Engine/ThreadChecks.h"
#include "Engine/skelModel/ModelConfiguration.h"

#include <algorithm>
#include <limits>

namespace tkx {

namespace {

// Every combination of size of the positions 0..n-1, in lexicographic order.
void AppendCombinations(int n, int size, Vector<Vector<int32_t>>& variants)
{
    // Needs 1 <= size <= n, which the caller's clamp and loop ensure. The first combination is 0,
    // 1, ... size-1.
    Vector<int32_t> v(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        v[size_t(i)] = i;
    for (;;) {
        variants.push_back(v);
        int i = size - 1;
        // Finds the rightmost position that can still grow; position i tops out at n - size + i.
        // With n = 4 and size = 2, after 0 3 the second place is at its limit 3, so the first
        // becomes 1 and the second restarts just above it, giving 1 2.
        while (i >= 0 && v[size_t(i)] == n - size + i)
            --i;
        // Every position is at its limit, so the combination just added was the last.
        if (i < 0)
            return;
        ++v[size_t(i)];
        for (int j = i + 1; j < size; ++j)
            v[size_t(j)] = v[size_t(j - 1)] + 1;
    }
}

// A group without variants counts as one empty choice, so no digit divides by zero.
uint32_t VariantCount(const ConfigurationGroup& group)
{
    return std::max<uint32_t>(uint32_t(std::min<size_t>(group.variants.size(), std::numeric_limits<uint32_t>::max())), 1);
}

}  // namespace

// All combinations of largest meshes, then of one fewer, down to smallest; the empty variant last
// when smallest is 0. Largest is taken at most as the group's mesh count.
void AnimatedModel::GenerateConfigurationVariants()
{
    for (ConfigurationGroup& group : m_ConfigurationGroups) {
        group.variants.clear();
        const int n = int(group.meshes.size());
        const int largest = std::clamp(group.largest, 0, n);
        // Three meshes with largest 2 and smallest 1 give 01, 02, 12, 0, 1, 2; smallest 0 adds the
        // empty variant as a seventh. If smallest exceeds largest, just the largest size is
        // produced.
        for (int size = largest; size > 0; --size) {
            AppendCombinations(n, size, group.variants);
            if (group.smallest >= size)
                break;
        }
        if (group.smallest == 0)
            group.variants.emplace_back();
    }
}

void AnimatedModel::AssignMeshConfigurationGroups()
{
    // A mesh listed in several groups ends up with the last of them.
    for (size_t i = 0; i < m_ConfigurationGroups.size(); ++i)
        for (const int32_t mesh : m_ConfigurationGroups[i].meshes)
            if (mesh >= 0 && mesh < int(m_Meshes.size()))
                m_Meshes[size_t(mesh)].configurationGroup = int32_t(i);
}

void AnimatedModel::CountConfigurations()
{
    uint64_t count = 1;
    // Capped at every step, so the 64-bit product cannot overflow and the result fits the signed
    // field.
    for (const ConfigurationGroup& group : m_ConfigurationGroups)
        count = std::min<uint64_t>(count * VariantCount(group), std::numeric_limits<int32_t>::max());
    m_ConfigurationCount = int32_t(count);
}

uint32_t AnimatedModel::ConfigurationCount() const
{
    // Never 0, so the count - 1 used for clamping cannot wrap around.
    return m_ConfigurationCount > 0 ? uint32_t(m_ConfigurationCount) : 1;
}

void AnimatedModel::ApplyConfiguration(ModelConfiguration& selector) const
{
    AssertMainThread();
    const uint32_t count = ConfigurationCount();
    selector.m_Number = std::min(selector.m_Number, count - 1);
    selector.m_Choices.resize(m_ConfigurationGroups.size());
    // Reads the number as digits with one base per group, the first group being the most
    // significant. With 3 and 2 variants the count is 6; number 5 gives d = 2, choice 2, remainder
    // 1, then d = 1, choice 1.
    uint32_t d = count;
    uint32_t c = selector.m_Number;
    for (size_t i = 0; i < m_ConfigurationGroups.size(); ++i) {
        d = std::max<uint32_t>(d / VariantCount(m_ConfigurationGroups[i]), 1);
        selector.m_Choices[i] = uint8_t(c / d);
        c %= d;
    }
    BuildVisibleMeshes(selector);
}

void AnimatedModel::SetConfigurationMask(ModelConfiguration& selector, const Vector<uint8_t>& choices) const
{
    AssertMainThread();
    // Surplus choices are ignored.
    const size_t groups = std::min(choices.size(), m_ConfigurationGroups.size());
    selector.m_Choices.assign(choices.begin(), choices.begin() + ptrdiff_t(groups));
    uint64_t number = 0;
    for (size_t i = 0; i < groups; ++i) {
        const uint32_t variants = VariantCount(m_ConfigurationGroups[i]);
        uint8_t& choice = selector.m_Choices[i];
        choice = uint8_t(std::min<uint32_t>(choice, variants - 1));
        // The reverse of the split in ApplyConfiguration: choices 2 and 1 with 3 and 2 variants
        // give 0 * 3 + 2 = 2, then 2 * 2 + 1 = 5.
        number = std::min<uint64_t>(number * variants + choice, std::numeric_limits<uint32_t>::max());
    }
    // Groups without a given choice count as digit 0, which keeps the earlier digits at their
    // proper weight: choice 2 alone gives 2 * 2 = 4.
    for (size_t i = groups; i < m_ConfigurationGroups.size(); ++i)
        number = std::min<uint64_t>(number * VariantCount(m_ConfigurationGroups[i]), std::numeric_limits<uint32_t>::max());
    selector.m_Number = uint32_t(std::min<uint64_t>(number, ConfigurationCount() - 1));
    BuildVisibleMeshes(selector);
}

void AnimatedModel::BuildVisibleMeshes(ModelConfiguration& selector) const
{
    AssertMainThread();
    selector.m_MeshList.clear();
    const size_t groups = std::min(selector.m_Choices.size(), m_ConfigurationGroups.size());
    for (size_t i = 0; i < groups; ++i) {
        const ConfigurationGroup& group = m_ConfigurationGroups[i];
        const size_t choice = selector.m_Choices[i];
        // Also skips a group without variants, whose choice is 0.
        if (choice >= group.variants.size())
            continue;
        // Variant entries are positions in the group's mesh list, which in turn holds model mesh
        // indices, so both steps are range-checked. The list stores pointers into m_Meshes and
        // must be rebuilt if that vector is reallocated.
        for (const int32_t entry : group.variants[choice]) {
            if (entry < 0 || entry >= int(group.meshes.size()))
                continue;
            const int32_t mesh = group.meshes[size_t(entry)];
            if (mesh >= 0 && mesh < int(m_Meshes.size()))
                selector.m_MeshList.push_back(&m_Meshes[size_t(mesh)]);
        }
    }
    // Called after the list is filled, and also when it came out empty or the same as before.
    selector.MarkChanged();
}

}  // namespace tkx
