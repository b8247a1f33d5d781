// Class descriptors. Every class that the engine creates by name, stores in object trees or hands
// to scripts derives from Object and has one static tkx::Class record: its name, instance size,
// create function (none for an abstract class), parent and, once registered with the kernel, its
// class id. The kernel keeps the registry by name (Kernel::RegisterClass, Kernel::New); IsKindOf
// walks the chain of parents.
//
// A registered class declares, next to its Object base:
//     static tkx::Class s_class;
//     static tkx::Class* StaticClass() { return &s_class; }
//     tkx::Class* GetClass() const override { return &s_class; }
// and defines the record in its source file:
//     tkx::Class Truck::s_class = {"Truck", sizeof(Truck), tkx::CreateInstanceOf<Truck>, &Vehicle::StaticClass};
#pragma once

class Object;
struct ScriptMethod;
struct lua_State;

namespace tkx {

struct Class {
    using CreateFn = Object* (*)();
    using ParentFn = Class* (*)();

    const char* m_name;
    int m_objectSize;
    CreateFn m_fnCreateObject;  // null for an abstract class
    ParentFn m_fnGetParent;     // null only for Object
    int m_classId = -1;         // set at registration: the number of classes registered before
    // The class's own script methods; inherited ones are reached through the parent.
    const ScriptMethod* m_scriptMethods = nullptr;
    // The class's script-side method table, set when scripts first meet the class.
    int m_scriptTableRef = 0;

    // A new instance; an abstract class asserts "m_fnCreateObject" and gives null.
    Object* CreateObject() const;
    Class* GetParent() const { return m_fnGetParent ? m_fnGetParent() : nullptr; }
    // Whether this class is the given one or derives from it.
    bool IsKindOf(const Class* other) const;
    // The same by class name, compared byte for byte.
    bool IsKindOfName(const char* name) const;

    // Creates the class's script-side table, stores its reference and returns it
    // (Core/script/ScriptTables.h).
    int CreateScriptTable();
    // Adds the script methods of the parents, then the class's own, to the table on the top of
    // the Lua stack.
    void FillScriptTable(lua_State* L) const;
};

// The create function of a concrete class: a new instance on the kernel heap.
template <class T> Object* CreateInstanceOf() { return new T(); }

}  // namespace tkx
