/*
 * Keeps the object tree, the reference count and the default names. Siblings form a doubly linked
 * list, with its two ends and its length held by the parent. AddChild and AddChildFront first
 * unlink a child from a former parent through UnlinkChild, so an object sits in one list at a
 * time. Unlinking never deletes: that happens in Release, or in RemoveAllChildren for children
 * with no count.
 */
#include "Core/Object.h"

#include "Core/Assert.h"
#include "Core/script/ScriptTables.h"

#include <climits>

namespace {
int g_nameCounter = 0;

CStr DefaultName()
{
    return FormatStr("Object%d", Object::TakeNameNumber());
}
}  // namespace

tkx::Class Object::s_class = {"Object", sizeof(Object), &Object::CreateInstance, nullptr, 0, tkx::g_objectScriptMethods};

Object::Object() : m_name(DefaultName()) {}

Object::Object(const Object& other) : KernelHeap(other), m_name(DefaultName())
{
    m_name = other.m_name;
    m_saveWithParent = other.m_saveWithParent;
    m_subtreeChanged = other.m_subtreeChanged;
    // Clone is virtual, so a child of a class that overrides it is copied as that class. AddChild
    // is not dispatched further down here: during this constructor the call runs Object's own
    // version, even when a derived object is being built.
    for (const Object* child = other.m_firstChild; child; child = child->m_nextSibling)
        AddChild(child->Clone());
}

Object::~Object()
{
    ReleaseScriptTable();
}

// A class with members of its own must override this, since the copy made here is a plain Object.
Object* Object::Clone() const { return new Object(*this); }

bool Object::SetParam(int, const void*) { return false; }
bool Object::GetParam(int, void*) { return false; }
bool Object::GetParamIds(tkx::Set<int>&) { return true; }

bool Object::AddChild(Object* child)
{
    if (!tkx::Assert(child != nullptr, "node"))
        return false;
    // A child sits in one list only: adding it again changes nothing, and a child of another
    // parent leaves that parent's list first.
    if (child->m_parent == this)
        return true;
    // This must come before the links below are overwritten, because UnlinkChild finds the
    // neighbours through the child's own sibling pointers.
    if (child->m_parent)
        child->m_parent->UnlinkChild(child);
    child->m_prevSibling = m_lastChild;
    child->m_nextSibling = nullptr;
    child->m_parent = this;
    if (m_lastChild)
        m_lastChild->m_nextSibling = child;
    else
        m_firstChild = child;
    m_lastChild = child;
    ++m_childCount;
    // The climb starts at the parent, not at this object, and ends at the first ancestor already
    // marked; ancestors above that one keep the flag they had.
    for (Object* ancestor = m_parent; ancestor && !ancestor->m_subtreeChanged; ancestor = ancestor->m_parent)
        ancestor->m_subtreeChanged = true;
    return true;
}

int Object::AddChildFront(Object* child)
{
    if (!tkx::Assert(child != nullptr, "node"))
        return m_childCount;
    // Unlike AddChild, a child already in this list is moved: with A, B, C, adding C drops the
    // count to 2, gives C, A, B and returns 3. No ancestor is marked as changed.
    if (child->m_parent)
        child->m_parent->UnlinkChild(child);
    child->m_prevSibling = nullptr;
    child->m_nextSibling = m_firstChild;
    child->m_parent = this;
    if (m_firstChild)
        m_firstChild->m_prevSibling = child;
    else
        m_lastChild = child;
    m_firstChild = child;
    return ++m_childCount;
}

bool Object::RemoveChild(Object* child)
{
    if (!tkx::Assert(child != nullptr, "node"))
        return false;
    // Read before the unlink, which clears m_parent. For a child of another parent UnlinkChild
    // asserts and changes nothing, and the result is false.
    const bool isOurs = child->m_parent == this;
    UnlinkChild(child);
    return isOurs;
}

int Object::ReservedQuery10() { return 0; }
int Object::ReservedQuery11() { return 0; }
int Object::ReservedQuery12() { return 0; }

tkx::Class* Object::GetClass() const { return &s_class; }
const char* Object::GetClassName() const { return GetClass()->m_name; }

Object* Object::CreateInstance() { return new Object(); }

int Object::TakeNameNumber()
{
    const int number = g_nameCounter < 0 ? 0 : g_nameCounter;
    // Past the largest int the numbering starts again at 0.
    g_nameCounter = number == INT_MAX ? 0 : number + 1;
    return number;
}

int Object::AddRef() { return ++m_refCount; }

int Object::Release()
{
    // The count is kept in a local because the member is gone after the delete. An object that was
    // never referenced goes from 0 to -1 and is deleted too.
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

Object* Object::FindChild(const char* name) const
{
    for (Object* child = m_firstChild; child; child = child->m_nextSibling)
        if (CStr::Compare(child->m_name.c_str(), name) == 0)
            return child;
    return nullptr;
}

bool Object::IsDirectChild(const Object* object) const
{
    if (!tkx::Assert(object != nullptr, "w"))
        return false;
    for (const Object* child = m_firstChild; child; child = child->m_nextSibling)
        if (child == object)
            return true;
    return false;
}

bool Object::IsDescendantOf(const Object* object) const
{
    if (!tkx::Assert(object != nullptr, "wnd"))
        return false;
    for (const Object* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
        if (ancestor == object)
            return true;
    return false;
}

bool Object::RemoveAllChildren()
{
    // The head is read afresh on each pass. RemoveChild is virtual, and an override must still
    // unlink the child, or the loop would meet the same head again.
    while (Object* child = m_firstChild) {
        RemoveChild(child);
        // Deleting comes after the unlink, since the destructor does not take the object out of
        // its parent's list.
        if (child->m_refCount <= 0)
            delete child;
    }
    return true;
}

int Object::UnlinkChild(Object* child)
{
    // An object of another parent is left alone: unlinking it here would corrupt both lists.
    if (!tkx::Assert(child != nullptr && child->m_parent == this, "child->GetParent() == this"))
        return m_childCount;
    // An only child is both first and last; this branch handles it by clearing m_lastChild as
    // well. The next branch can therefore count on a previous sibling, and the final one on both
    // neighbours.
    if (child == m_firstChild) {
        m_firstChild = child->m_nextSibling;
        if (m_firstChild)
            m_firstChild->m_prevSibling = nullptr;
        else
            m_lastChild = nullptr;
    } else if (child == m_lastChild) {
        m_lastChild = child->m_prevSibling;
        m_lastChild->m_nextSibling = nullptr;
    } else {
        child->m_prevSibling->m_nextSibling = child->m_nextSibling;
        child->m_nextSibling->m_prevSibling = child->m_prevSibling;
    }
    child->m_parent = nullptr;
    child->m_nextSibling = nullptr;
    child->m_prevSibling = nullptr;
    return --m_childCount;
}
