/*
 * Decides by class, shooter and id which objects a ray may hit, looking classes up by name in the
 * kernel.
 */
#include "GameLogic/RayFilter.h"

#include "Core/Kernel.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <algorithm>

namespace ai {
namespace {

bool IsOfClassNamed(const Obj* object, const char* name)
{
    // A class name the kernel does not know counts as no match.
    const tkx::Class* cl = tkx::g_Kernel->FindClass(name);
    return cl && object->IsKindOf(cl);
}

}  // namespace

bool BulletRayFilter::AcceptObject(Obj* object)
{
    // Mines are tested first, so the shooter's own are hit even if their class derives from Shell.
    if (IsOfClassNamed(object, "Mine") || !IsOfClassNamed(object, "Shell"))
        return true;
    const IShell* shell = dynamic_cast<const IShell*>(object);
    return !shell || shell->GetShooterId() != m_shooterId;
}

bool ObjectExclusionFilter::AcceptId(ObjId id)
{
    return std::find(m_excluded.begin(), m_excluded.end(), id) == m_excluded.end();
}

bool ObjectExclusionFilter::AcceptObject(Obj* object)
{
    // A null object passes, having no id to exclude.
    return !object || AcceptId(object->GetId());
}

}  // namespace ai
