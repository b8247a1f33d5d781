// The live world's objects of one kind in the container's order, as a list taken at the call:
// what the walk's callers do to the objects (a status change, a removal) does not disturb it.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

namespace ai {

template <class Kind> tkx::Vector<Kind*> ObjectsInOrder()
{
    tkx::Vector<Kind*> found;
    if (!theObjects)
        return found;
    const ObjIdTable& objects = theObjects->GetAllObjects();
    for (int32_t slot = objects.GetHead(); slot >= 0; slot = objects.GetRecord(slot).next)
        if (auto* obj = dynamic_cast<Kind*>(objects.GetRecord(slot).obj))
            found.push_back(obj);
    return found;
}

}  // namespace ai
