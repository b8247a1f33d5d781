// Object is the root of every registered class: a reference count, a name, a place in a tree of
// objects and the virtual hooks that the engine's classes override (numbered parameters, tree
// changes, the class descriptor). Instances live on the kernel heap and are shared through
// ref_ptr: a release that brings the count to 0 or below deletes the object.
//
// The tree holds no references: a child is linked into its parent's list without a count, and
// RemoveAllChildren deletes the removed children that nobody else holds. Cloning copies the
// whole tree below an object.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/rtClass.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class Object : public tkx::KernelHeap {
public:
    // Count 0, named "Object" followed by the next number of the shared name counter.
    Object();
    // A deep copy of the tree below other: the name and flags copied, every child cloned; the
    // copy has no parent, a count of 0 and still takes a number of the name counter.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    // Leaves the parent, the children and the count alone.
    virtual ~Object();

    virtual Object* Clone() const;
    // Object trees in XML (Core/clazz/ObjectTree.h). Classes that override these call the base
    // form first and then read or write their own attributes. Reading takes the name and the
    // child "Node" elements; the second pass runs once the object is attached to its parent;
    // writing gives "name", "class" and one "Node" element per saved child.
    virtual bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    virtual bool PostReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    virtual bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // Numbered parameters; true when the object handles the id. Object handles none.
    virtual bool SetParam(int id, const void* value);
    virtual bool GetParam(int id, void* value);
    // Adds the ids the object answers.
    virtual bool GetParamIds(tkx::Set<int>& ids);
    // Appends the child and marks every ancestor above this object as having a changed subtree.
    virtual bool AddChild(Object* child);
    virtual bool RemoveChild(Object* child);
    virtual int ReservedQuery10();
    virtual int ReservedQuery11();
    virtual int ReservedQuery12();
    virtual tkx::Class* GetClass() const;
    virtual const char* GetClassName() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    static Object* CreateInstance();
    // The next number of the counter shared by all default names (negative counts as 0).
    static int TakeNameNumber();

    // Return the new count; Release deletes the object at 0 or below.
    int AddRef();
    int Release();
    int GetRefCount() const { return m_refCount; }

    bool IsKindOf(const tkx::Class* cl) const { return GetClass()->IsKindOf(cl); }
    bool IsKindOf(const char* className) const { return GetClass()->IsKindOfName(className); }

    const CStr& GetName() const { return m_name; }
    void SetName(const CStr& name) { m_name = name; }
    bool GetSaveWithParent() const { return m_saveWithParent; }
    void SetSaveWithParent(bool save) { m_saveWithParent = save; }
    bool IsSubtreeChanged() const { return m_subtreeChanged; }
    void SetSubtreeChanged(bool changed) { m_subtreeChanged = changed; }

    Object* GetParent() const { return m_parent; }
    Object* GetFirstChild() const { return m_firstChild; }
    Object* GetLastChild() const { return m_lastChild; }
    Object* GetNextSibling() const { return m_nextSibling; }
    Object* GetPrevSibling() const { return m_prevSibling; }
    int GetChildCount() const { return m_childCount; }

    // The first direct child of that name, byte for byte; null when none.
    Object* FindChild(const char* name) const;
    bool IsDirectChild(const Object* object) const;
    // Whether object is the parent or a further ancestor.
    bool IsDescendantOf(const Object* object) const;
    // Removes every child, deleting those whose count is 0 or below.
    bool RemoveAllChildren();
    // Takes a child of this object out of the list; returns the new child count.
    int UnlinkChild(Object* child);
    // Links the child in at the front of the list (leaving a former parent first); returns the
    // new child count.
    int AddChildFront(Object* child);

    // The object's script-side table, 0 until scripts first meet the object.
    int GetScriptTableRef() const { return m_scriptTableRef; }
    void SetScriptTableRef(int reference) { m_scriptTableRef = reference; }
    // The registry reference of the object's script-side table, created on first use
    // (Core/script/ScriptTables.h).
    int GetScriptTable();
    // Empties the object's script-side table and drops its reference; called by the destructor.
    void ReleaseScriptTable();

private:
    int m_refCount = 0;
    bool m_saveWithParent = true;
    bool m_subtreeChanged = false;
    CStr m_name;
    Object* m_parent = nullptr;
    Object* m_firstChild = nullptr;
    Object* m_lastChild = nullptr;
    Object* m_nextSibling = nullptr;
    Object* m_prevSibling = nullptr;
    int m_childCount = 0;
    int m_scriptTableRef = 0;
};
