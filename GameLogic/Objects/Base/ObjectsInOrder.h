// The container's objects of one class, in the container's order (that of addition).
// ObjectsOf<Kind>() is a range walked live, as a loop over the table's records would: each step
// reads the next record only then, so the walk's body may change an object's state, mark it
// removed (the container deletes it later) or add objects, which the walk then meets at the end;
// it must delete none. ObjectsInOrder<Kind>() is the same objects as a list taken at the call,
// for a body that does more. FirstObjectOf<Kind>() is the first of them, null without one. They
// walk all objects; the range walks another table of the container (its updating or its server
// objects) when given one. Without a container there are none.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

namespace ai {

template <class Kind> class ObjectsOf {
public:
    class Iterator {
    public:
        Iterator(const ObjIdTable* table, int32_t slot) : m_table(table), m_slot(slot) { SkipOthers(); }
        Kind* operator*() const { return m_obj; }
        Iterator& operator++()
        {
            m_slot = m_table->GetRecord(m_slot).next;
            SkipOthers();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_slot != other.m_slot; }

    private:
        void SkipOthers()
        {
            for (; m_slot >= 0; m_slot = m_table->GetRecord(m_slot).next)
                if ((m_obj = dynamic_cast<Kind*>(m_table->GetRecord(m_slot).obj)))
                    return;
        }

        const ObjIdTable* m_table;
        int32_t m_slot;
        Kind* m_obj = nullptr;
    };

    ObjectsOf() : m_table(theObjects ? &theObjects->GetAllObjects() : nullptr) {}
    explicit ObjectsOf(const ObjIdTable& table) : m_table(&table) {}

    Iterator begin() const { return Iterator(m_table, m_table ? m_table->GetHead() : -1); }
    Iterator end() const { return Iterator(m_table, -1); }

private:
    const ObjIdTable* m_table;
};

template <class Kind> tkx::Vector<Kind*> ObjectsInOrder()
{
    tkx::Vector<Kind*> found;
    for (Kind* obj : ObjectsOf<Kind>())
        found.push_back(obj);
    return found;
}

template <class Kind> Kind* FirstObjectOf()
{
    for (Kind* obj : ObjectsOf<Kind>())
        return obj;
    return nullptr;
}

}  // namespace ai
