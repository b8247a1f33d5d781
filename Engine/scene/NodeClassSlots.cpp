/*
 * Registers node classes by name and turns a node's class id into a list index, or -1 when no list
 * exists for it.
 */
#include "Engine/scene/NodeClassSlots.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Core/rtClass.h"
#include "Engine/scene/GridCell.h"

void RegisterNodeClass(tkx::Class* nodeClass)
{
    tkx::Class* registered = tkx::g_Kernel->FindClass(nodeClass->m_name);
    if (!registered) {
        tkx::g_Kernel->RegisterClass(nodeClass);
        registered = nodeClass;
    }
    // The class found under the name is checked, which need not be nodeClass itself.
    tkx::Assert(registered->m_classId >= 0 && registered->m_classId < scenegrid::kNodeClassSlots,
                "node class id < 64");
}

int NodeClassSlot(const Object* node)
{
    const int id = node->GetClass()->m_classId;
    return id >= 0 && id < scenegrid::kNodeClassSlots ? id : -1;
}
