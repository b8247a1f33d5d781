/*
 * Files an object's id by walking from its own class up through the parents, stopping at the first
 * class that fails IsTrackedClass. Init has to run before objects arrive: with m_classes empty,
 * OnObjectAdded stores nothing. GetObjectIds hands out a pointer into m_objects, which is good
 * only until Clear; a set whose last id was erased stays in the map, so readers may get an empty
 * set as well as null.
 */
#include "Game/UiMisc/TrackedObjects.h"

#include "Core/Kernel.h"
#include "Core/rtClass.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <algorithm>

void TrackedObjects::Init()
{
    m_classes.clear();
    for (const char* name : {"Vehicle", "DynamicQuest", "Town", "Location", "StaticAutoGun", "BossMetalArm", "Boss02",
                             "Boss03", "Boss05"})
        if (const tkx::Class* cl = tkx::g_Kernel->FindClass(name))
            m_classes.push_back(cl);
}

bool TrackedObjects::IsTrackedClass(const tkx::Class* cl) const
{
    return cl && std::any_of(m_classes.begin(), m_classes.end(), [cl](const tkx::Class* tracked) {
               return cl->IsKindOf(tracked);
           });
}

bool TrackedObjects::OnObjectAdded(const ai::Obj* object)
{
    const tkx::Class* cl = object ? object->GetClass() : nullptr;
    if (!cl)
        return false;
    // An object of a class directly below Vehicle goes into two sets, its own class's and
    // Vehicle's.
    for (; IsTrackedClass(cl); cl = cl->GetParent())
        m_objects[cl].insert(object->GetId());
    // True means only that the object had a class; an untracked one also ends here, with nothing
    // stored.
    return true;
}

bool TrackedObjects::OnObjectRemoved(const ai::Obj* object)
{
    const tkx::Class* cl = object ? object->GetClass() : nullptr;
    if (!cl)
        return false;
    for (; IsTrackedClass(cl); cl = cl->GetParent())
        if (const auto found = m_objects.find(cl); found != m_objects.end())
            return found->second.erase(object->GetId()) != 0;
    return true;
}

const std::set<int>* TrackedObjects::GetObjectIds(const tkx::Class* cl) const
{
    const auto found = m_objects.find(cl);
    return found == m_objects.end() ? nullptr : &found->second;
}
