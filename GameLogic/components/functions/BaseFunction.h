// The hook functors of the value components (HookedValue.h): a hook slot owns at most one
// functor, a binding of an object and one of its member functions, and calls it when the value
// it watches is about to change or has changed. Three kinds of slot exist, by what the hook is
// told:
//
//   PostSetHook  (float oldValue)                       after the stored value changed
//   PreSetHook   (float* newValue) -> refuse            before a plain change; may rewrite it
//   ModifyHook   (const Modifier*, float* newValue) -> refuse   before a modifier's change
//
// A slot is filled once: installing into a filled slot asserts "m_pFunc == 0" and keeps the
// functor already there. An empty slot, or a functor bound to no object, does nothing and
// refuses nothing. Functors live on the kernel heap and die with their slot.
#pragma once
#include "Core/Allocate.h"
#include "Core/Assert.h"

namespace ai {

class Modifier;

template <class Result, class... Arguments> class BaseFunction : public tkx::KernelHeap {
public:
    virtual ~BaseFunction() = default;
    virtual Result Invoke(Arguments... arguments) = 0;
};

// The object's member function; with no object, nothing happens and a flag result is false.
template <class Owner, class Result, class... Arguments>
class MemberFunction final : public BaseFunction<Result, Arguments...> {
public:
    using Member = Result (Owner::*)(Arguments...);
    MemberFunction(Owner* object, Member member) : m_object(object), m_member(member) {}
    Result Invoke(Arguments... arguments) override
    {
        if (!m_object)
            return Result();
        return (m_object->*m_member)(arguments...);
    }

private:
    Owner* m_object;
    Member m_member;
};

template <class Result, class... Arguments> class HookSlot {
public:
    HookSlot() = default;
    ~HookSlot() { delete m_pFunc; }
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;

    template <class Owner> void Install(Owner* object, Result (Owner::*member)(Arguments...))
    {
        if (!tkx::Assert(m_pFunc == nullptr, "m_pFunc == 0"))
            return;
        m_pFunc = new MemberFunction<Owner, Result, Arguments...>(object, member);
    }
    bool IsInstalled() const { return m_pFunc != nullptr; }
    // The functor's answer; nothing (false) when the slot is empty.
    Result Invoke(Arguments... arguments) const
    {
        if (!m_pFunc)
            return Result();
        return m_pFunc->Invoke(arguments...);
    }

private:
    BaseFunction<Result, Arguments...>* m_pFunc = nullptr;
};

using PostSetHook = HookSlot<void, float>;
// True refuses the change.
using PreSetHook = HookSlot<bool, float*>;
using ModifyHook = HookSlot<bool, const Modifier*, float*>;

}  // namespace ai
