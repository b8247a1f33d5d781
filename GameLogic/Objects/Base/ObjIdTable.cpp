/*
 * Keeps the objects in a fixed array of slots, with a stack of free slots for handing out ids and
 * a linked list through the used slots that preserves the order of adding. Add takes the slot on
 * top of the stack, AddAt the slot named by a given id, and both append to the list through Link.
 * Remove takes the slot out of the list, raises its generation and puts it back on the stack.
 */
#include "GameLogic/Objects/Base/ObjIdTable.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Stackwalker.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

#include <algorithm>
#include <numeric>

namespace ai {

namespace {


// The whole table goes to the log on the first refusal of a run only: a run of refused adds would
// otherwise write it once each.
void DumpAllAndAssert()
{
    static bool dumped = false;
    if (theObjects && !dumped) {
        dumped = true;
        theObjects->Dump();
    }
    tkx::Assert(false, kCriticalError);
}

}  // namespace

ObjIdTable::ObjIdTable()
{
    m_records.resize(MAX_OBJECTS);
    Reset();
}

void ObjIdTable::Reset()
{
    for (int32_t slot = 0; slot < MAX_OBJECTS; ++slot)
        m_records[slot] = Record{slot};
    // Slots are taken from the back: slot 0 first.
    m_freeSlots.resize(MAX_OBJECTS);
    std::iota(m_freeSlots.rbegin(), m_freeSlots.rend(), 0);
    m_count = 0;
    m_head = m_tail = -1;
}

void ObjIdTable::Link(Record& record, Obj* obj)
{
    record.obj = obj;
    record.used = true;
    record.prev = m_tail;
    record.next = -1;
    if (m_tail >= 0)
        m_records[m_tail].next = record.index;
    else
        m_head = record.index;
    m_tail = record.index;
    ++m_count;
}

// A slot released last is reused first, under its raised generation: slot 5 goes from id 5 at
// generation 0 to id 16389 at generation 1.
ObjId ObjIdTable::Add(Obj* obj)
{
    if (m_freeSlots.empty()) {
        tkx::LogLine(tkx::LOG_CRITICAL, FormatStr("Error: maximum objects count exceeded: %d when attempting to add ", MAX_OBJECTS) +
                                            (obj ? obj->Describe() : CStr("null")) + " to ObjContainer");
        tkx::LogCurrentStack();
        DumpAllAndAssert();
        return INVALID_ID;
    }
    Record& record = m_records[m_freeSlots.back()];
    m_freeSlots.pop_back();
    Link(record, obj);
    return IdOf(record);
}

bool ObjIdTable::AddAt(Obj* obj, ObjId id)
{
    if (!tkx::Assert(id >= 0, "id >= 0"))
        return false;
    Record& record = m_records[ObjIdSlot(id)];
    const int32_t generation = ObjIdGeneration(id);
    // The very id is already held by an object, which is refused without a message; other clashes
    // over a slot are logged below.
    if (record.used && record.m_totalObjects == generation && record.obj)
        return false;
    if (record.used) {
        if (record.obj)
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: adding object with own objId: ") + (obj ? obj->Describe() : CStr("null")) +
                                             " but another object is present in the node: " + record.obj->Describe());
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: adding object with own objId %d but node is valid", id));
        DumpAllAndAssert();
        return false;
    }
    record.m_totalObjects = generation;
    // A retired slot is on no stack; taking it by its id is still sound.
    const auto free = std::find(m_freeSlots.begin(), m_freeSlots.end(), record.index);
    if (free != m_freeSlots.end())
        m_freeSlots.erase(free);
    Link(record, obj);
    return true;
}

void ObjIdTable::Remove(Record& record, bool deleteObject)
{
    if (!record.used)
        return;
    // The last generation is not reused: 0x1FFFF in slot 16383 gives 2147483647, the largest
    // ObjId, and one generation more would overflow.
    if (record.m_totalObjects < MAX_OBJ_GENERATION)
        m_freeSlots.push_back(record.index);
    if (record.prev >= 0)
        m_records[record.prev].next = record.next;
    else
        m_head = record.next;
    if (record.next >= 0)
        m_records[record.next].prev = record.prev;
    else
        m_tail = record.prev;
    Obj* obj = record.obj;
    record.obj = nullptr;
    ++record.m_totalObjects;
    record.prev = record.next = -1;
    record.used = false;
    --m_count;
    // Deleted last, when the list, the stack and the count are already in order, so a destructor
    // that reaches the table finds it consistent.
    if (deleteObject)
        delete obj;
}

}  // namespace ai
