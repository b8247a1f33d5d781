/*
 * Chooses the function that handles a contact from the classes of the two objects.
 * InitContactHandlers takes a snapshot of the kernel's classes, RegisterContactHandler expands a
 * pair of base classes into one table entry per pair of concrete class ids, and GetContactHandler
 * then needs a single lookup per pair. Registration does nothing before the init, and a pair
 * without an entry is accepted.
 */
#include "GameLogic/Colliders/ContactHandlers.h"

#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/KernelAllocator.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <unordered_map>

namespace ai {
namespace {

using Table = std::unordered_map<uint32_t, ContactHandlerEntry, std::hash<uint32_t>, std::equal_to<uint32_t>,
                                 tkx::KernelAllocator<std::pair<const uint32_t, ContactHandlerEntry>>>;

struct Registry {
    Table table;
    tkx::Vector<tkx::Class*> classes;
    // The unregistered classes whose objects met something, reported once each.
    tkx::Set<const tkx::Class*> reported;
};

// Owned here: created by InitContactHandlers, destroyed by ClearContactHandlers, null outside that
// span.
Registry* g_registry = nullptr;

// An object of a class the kernel never registered (class id -1) dispatches as no object.
uint32_t IdOf(const Object* object)
{
    if (!object)
        return kNoClassId;
    const tkx::Class* cl = object->GetClass();
    if (cl->m_classId >= 0)
        return uint32_t(cl->m_classId);
    // insert reports whether the class was new to the set, which limits the log to one line per
    // class.
    if (g_registry && g_registry->reported.insert(cl).second)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: contacts of the unregistered class ") + cl->m_name +
                                         " dispatch as no object");
    return kNoClassId;
}

// The registered classes of that kind; "none" for a null class.
tkx::Vector<uint32_t> KindsOf(const tkx::Class* cl)
{
    tkx::Vector<uint32_t> ids;
    if (!cl) {
        ids.push_back(kNoClassId);
        return ids;
    }
    // Base classes are resolved now, not at lookup, so a class registered with the kernel after
    // the init gets no entries.
    for (tkx::Class* registered : g_registry->classes)
        if (registered->IsKindOf(cl))
            ids.push_back(uint32_t(registered->m_classId));
    return ids;
}

// An object passing to another map awaits its post-build on the new map too.
bool IsAwaitingPostBuild(Object* object)
{
    return object && object->IsKindOf(Obj::StaticClass()) && static_cast<Obj*>(object)->IsPostBuildPending();
}

}  // namespace

void InitContactHandlers()
{
    ClearContactHandlers();
    g_registry = new (tkx::Allocate(sizeof(Registry))) Registry();
    tkx::Class** classes = nullptr;
    int count = 0;
    tkx::g_Kernel->GetClasses(classes, count);
    g_registry->classes.assign(classes, classes + count);
    // The array from GetClasses is released here; the registry holds its own copy of the pointers.
    tkx::Release(classes);
}

void RegisterContactHandler(tkx::Class* first, tkx::Class* second, ContactHandler handler)
{
    if (!g_registry)
        return;
    const tkx::Vector<uint32_t> firstIds = KindsOf(first);
    const tkx::Vector<uint32_t> secondIds = KindsOf(second);
    for (const uint32_t x : firstIds)
        for (const uint32_t y : secondIds) {
            // The first object's id sits in the low 16 bits, the second's in the high ones. Ids 3
            // and 7 give key 0x00070003 unswapped and 0x00030007 swapped, so either order of the
            // objects finds the handler. A later registration overwrites an earlier one, so a
            // handler for a derived class must be registered after that of its base.
            g_registry->table[x | (y << 16)] = {handler, false};
            g_registry->table[(x << 16) | y] = {handler, true};
        }
}

void ClearContactHandlers()
{
    if (!g_registry)
        return;
    // The registry was built by placement new in memory from tkx::Allocate, so it needs an
    // explicit destructor call and then tkx::Release.
    g_registry->~Registry();
    tkx::Release(g_registry);
    g_registry = nullptr;
}

ContactHandlerEntry GetContactHandler(Object* a, Object* b)
{
    // Tested before the table, so a pending post-build overrides any registered handler.
    if (IsAwaitingPostBuild(a) || IsAwaitingPostBuild(b))
        return {&IgnoreContact, false};
    if (g_registry) {
        const auto found = g_registry->table.find(IdOf(a) | (IdOf(b) << 16));
        if (found != g_registry->table.end())
            return found->second;
    }
    return {&AcceptContact, false};
}

bool CanCollide(Object* a, Object* b)
{
    // Compares function addresses and runs no handler: a pair whose handler refuses some contacts
    // by returning 0 still counts as able to collide.
    return GetContactHandler(a, b).handler != &IgnoreContact;
}

void SetContactSurfaces(dContact* contacts, int count, const dSurfaceParameters& surface)
{
    // Replaces the whole surface record, so anything set in it earlier is lost.
    for (int i = 0; i < count; ++i)
        contacts[i].surface = surface;
}

void SetDefaultContactSurface(dContact* contacts, int count)
{
    constexpr dSurfaceParameters kDefault = {
        .mode = kSoftContactMode, .mu = 0.8, .bounce = 0.001, .bounce_vel = 0.01, .soft_erp = 0.8,
        .soft_cfm = 0.000005, .slip1 = 0.00001, .slip2 = 0.00001};
    SetContactSurfaces(contacts, count, kDefault);
}

int AcceptContact(Object*, Object*, dContact*, int*, bool)
{
    return 1;
}

int IgnoreContact(Object*, Object*, dContact*, int*, bool)
{
    return 0;
}

}  // namespace ai
