// One id space of the object container: 16384 slot records with generations, a stack of free
// slots (the most recently released slot is taken first) and the used records linked in order of
// addition, which is the order of every walk over the objects. The container keeps three of
// them: all objects (owning), the updating objects and the objects known to a network game.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace ai {

class Obj;

class ObjIdTable {
public:
    struct Record {
        int32_t index = 0;
        int32_t prev = -1;
        int32_t next = -1;
        Obj* obj = nullptr;
        bool used = false;
        int32_t m_totalObjects = 0;  // the slot's generation
    };

    ObjIdTable();
    ObjIdTable(const ObjIdTable&) = delete;
    ObjIdTable& operator=(const ObjIdTable&) = delete;

    // A new id for the object; a full table writes the critical report and gives INVALID_ID,
    // leaving the table as it was.
    ObjId Add(Obj* obj);
    // Takes the given id: false when it is live already (no message) or cannot be taken (a
    // negative id, or a slot used under another generation: reported); the table stays as it was.
    bool AddAt(Obj* obj, ObjId id);
    // Releases a used record, destroying its object when told to.
    void Remove(Record& record, bool deleteObject);
    // All records free with generation 0.
    void Reset();

    // The object of a live id, else null.
    Obj* Get(ObjId id) const
    {
        if (id < 0)
            return nullptr;
        const Record& record = m_records[ObjIdSlot(id)];
        return record.used && record.m_totalObjects == ObjIdGeneration(id) ? record.obj : nullptr;
    }
    // AddAt can take the id: a valid id whose slot is free.
    bool CanAddAt(ObjId id) const
    {
        return id >= 0 && ObjIdGeneration(id) <= MAX_OBJ_GENERATION && !m_records[ObjIdSlot(id)].used;
    }
    // The live id of a used slot.
    ObjId IdOf(const Record& record) const { return MakeObjId(record.index, record.m_totalObjects); }

    Record& GetRecord(int32_t slot) { return m_records[slot]; }
    const Record& GetRecord(int32_t slot) const { return m_records[slot]; }
    int32_t GetCount() const { return m_count; }
    int32_t GetHead() const { return m_head; }
    int32_t GetTail() const { return m_tail; }
    size_t GetFreeSlotCount() const { return m_freeSlots.size(); }

private:
    void Link(Record& record, Obj* obj);

    tkx::Vector<Record> m_records;
    tkx::Vector<int32_t> m_freeSlots;
    int32_t m_count = 0;
    int32_t m_head = -1;
    int32_t m_tail = -1;
};

}  // namespace ai
