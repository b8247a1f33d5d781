// Helpers of the physics tests: a world that is destroyed with the test, a counter of kernel
// allocations, and recorders of the body callbacks.
#pragma once
#include "Core/Kernel.h"
#include "Physics/Body.h"
#include "Physics/World.h"

#include <ode/ode.h>

#include <vector>

namespace physicstest {

class TestWorld {
public:
    TestWorld() : world(phys::WorldCreate()) {}
    ~TestWorld() { phys::WorldDestroy(world); }
    // A copy would destroy the same world a second time.
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // A body of mass 1 at the position.
    dBodyID Body(dReal x = 0, dReal y = 0, dReal z = 0) const
    {
        const dBodyID body = phys::BodyCreate(world);
        dMass mass;
        dMassSetSphereTotal(&mass, 1, 0.5);
        dBodySetMass(body, &mass);
        dBodySetPosition(body, x, y, z);
        return body;
    }

    // The first body must not be null, as its position becomes the anchor; a null second body ties
    // the first to the static environment. Attaching comes before the anchor and axis because ODE
    // stores those relative to the attached bodies.
    dJointID Hinge(dBodyID first, dBodyID second) const
    {
        const dJointID joint = dJointCreateHinge(world, nullptr);
        dJointAttach(joint, first, second);
        const dReal* at = dBodyGetPosition(first);
        dJointSetHingeAnchor(joint, at[0], at[1], at[2]);
        dJointSetHingeAxis(joint, 1, 0, 0);
        return joint;
    }

    // The contact lies at the origin with its normal along +y; all else, depth and friction
    // included, is zero. Without a group the joint is not touched by emptying one.
    dJointID Contact(dBodyID first, dBodyID second, dJointGroupID group = nullptr) const
    {
        dContact contact = {};
        contact.surface.mode = 0;
        contact.geom.pos[0] = 0;
        contact.geom.normal[1] = 1;
        const dJointID joint = dJointCreateContact(world, group, &contact);
        dJointAttach(joint, first, second);
        return joint;
    }

    const dWorldID world;
};

// Counts the kernel allocations and the blocks still held while it lives.
class AllocationCounter {
public:
    // Previous is filled before the kernel pointers are switched, since the hooks forward through
    // it. The hooks are plain functions without an object, so their state is static and only one
    // counter may live at a time.
    AllocationCounter()
        : m_allocate(tkx::g_Kernel->m_allocate), m_reallocate(tkx::g_Kernel->m_reallocate),
          m_release(tkx::g_Kernel->m_release)
    {
        Previous() = {m_allocate, m_reallocate, m_release};
        Counts() = {};
        tkx::g_Kernel->m_allocate = Allocate;
        tkx::g_Kernel->m_reallocate = Reallocate;
        tkx::g_Kernel->m_release = Release;
    }
    ~AllocationCounter()
    {
        tkx::g_Kernel->m_allocate = m_allocate;
        tkx::g_Kernel->m_reallocate = m_reallocate;
        tkx::g_Kernel->m_release = m_release;
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations and reallocations so far.
    long allocations() const { return Counts().allocations; }
    // Goes below zero if blocks allocated before the counter began are released while it lives.
    long liveBlocks() const { return Counts().live; }

private:
    struct Functions {
        tkx::Kernel::AllocateFn allocate;
        tkx::Kernel::ReallocateFn reallocate;
        tkx::Kernel::ReleaseFn release;
    };
    struct Figures {
        long allocations;
        long live;
    };
    static Functions& Previous()
    {
        static Functions functions;
        return functions;
    }
    static Figures& Counts()
    {
        static Figures figures;
        return figures;
    }
    static void* Allocate(size_t size)
    {
        ++Counts().allocations;
        ++Counts().live;
        return Previous().allocate(size);
    }
    static void* Reallocate(void* block, size_t size)
    {
        ++Counts().allocations;
        // A null block adds one and a size of 0 takes one away: (null, 16) gives +1, (block, 32)
        // gives 0, (block, 0) gives -1 and (null, 0) gives 0.
        Counts().live += (block ? 0 : 1) - (size == 0 ? 1 : 0);
        return Previous().reallocate(block, size);
    }
    static void Release(void* block)
    {
        // Releasing null frees nothing, so it is not counted but still passed on.
        if (block)
            --Counts().live;
        Previous().release(block);
    }

    tkx::Kernel::AllocateFn m_allocate;
    tkx::Kernel::ReallocateFn m_reallocate;
    tkx::Kernel::ReleaseFn m_release;
};

// Bodies passed to a recording callback, in call order.
// The step length of the stepping tests, in seconds.
inline constexpr float kStep = 0.02f;

// One list for the whole program, which outlives each test: clear it before the calls to be
// checked.
inline std::vector<dBodyID>& EnabledCalls()
{
    static std::vector<dBodyID> calls;
    return calls;
}
inline void RecordEnabled(dBodyID body) { EnabledCalls().push_back(body); }

// Kept apart from the enabled record, so that clearing one leaves the other as it was.
inline std::vector<dBodyID>& MovedCalls()
{
    static std::vector<dBodyID> calls;
    return calls;
}
inline void RecordMoved(dBodyID body) { MovedCalls().push_back(body); }

}  // namespace physicstest
