/*
 * Keeps the affixes and groups in two vectors of owned pointers, where an entry's position is its
 * id or index. Loading appends through AddAffix and AddGroup, and nothing is removed singly, so
 * ids hold until Clear deletes everything. Lookups walk the vectors in load order and ask the
 * resource type service whether a type falls under a group's type.
 */
#include "GameLogic/AffixManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"

namespace ai {

tkx::Class AffixManager::s_class = {"AffixManager", sizeof(AffixManager), tkx::CreateInstanceOf<AffixManager>,
                                    &Object::StaticClass};

namespace {

// The object's type must be the group's type or a descendant, not the reverse. Without the type
// service no group applies.
bool AppliesTo(const AffixGroup& group, int resourceType)
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    return types && types->IsKindOf(resourceType, group.GetResourceType());
}

}  // namespace

AffixManager::~AffixManager()
{
    Clear();
}

void AffixManager::Clear()
{
    for (Affix* affix : m_affixes)
        delete affix;
    for (AffixGroup* group : m_groups)
        delete group;
    m_affixes.clear();
    m_groups.clear();
}

void AffixManager::AddAffix(Affix* affix)
{
    const int resourceType = affix->GetResourceType();
    // The lookup also finds affixes of ancestor types, so a name already used for an ancestor is
    // reported too.
    if (FindAffixId(affix->GetName(), resourceType) != -1) {
        IResourceTypes* types = GetObjServices().resourceTypes;
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: affix '") + affix->GetName() + "' already exists for resource " +
                                         (types ? types->GetResourceName(resourceType) : CStr()));
        tkx::Assert(false, "0");
    }
    // The count before the push is the position the affix is about to take, which GetAffix relies
    // on.
    affix->SetId(GetAffixCount());
    m_affixes.push_back(affix);
}

void AffixManager::AddGroup(AffixGroup* group)
{
    group->SetIndex(GetGroupCount());
    m_groups.push_back(group);
}

Affix* AffixManager::GetAffix(int id)
{
    return id >= 0 && id < GetAffixCount() ? m_affixes[size_t(id)] : nullptr;
}

AffixGroup* AffixManager::GetAffixGroup(int index) const
{
    return index >= 0 && index < GetGroupCount() ? m_groups[size_t(index)] : nullptr;
}

int AffixManager::FindAffixId(const char* name, int resourceType)
{
    if (!name || resourceType == -1)
        return -1;
    for (const Affix* affix : m_affixes)
        if (affix->GetAffixName() == name && AppliesTo(*affix->GetGroup(), resourceType))
            return affix->GetId();
    return -1;
}

void AffixManager::GetGroupsForResource(int resourceType, tkx::Vector<int32_t>& groups)
{
    groups.clear();
    if (resourceType == -1)
        return;
    for (const AffixGroup* group : m_groups)
        if (AppliesTo(*group, resourceType))
            groups.push_back(group->GetIndex());
}

int AffixManager::GetRandomAffixId(int group)
{
    const AffixGroup* found = GetAffixGroup(group);
    return found ? found->GetRandomAffixId() : -1;
}

}  // namespace ai
