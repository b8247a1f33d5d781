/*
 * Exercises the object tree: default names, kind checks, deep cloning, the child list and
 * reference counts. The helpers build trees of heap objects, read the child list back as names and
 * delete cloned trees. Being a child adds no reference, so tests that use stack objects unlink
 * them by hand before they go out of scope. Deletions are checked through the count of living test
 * objects, and refused calls through the recorded assert texts.
 */
#include "Core/Object.h"

#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/script/ScriptServer.h"
#include "support/AssertRecorder.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using test::Boat;
using test::Truck;
using test::Vehicle;

namespace {
// Made during static initialisation, before any test runs: the program's first object.
const CStr g_firstObjectName = Object().GetName();

// Skips the six letters of "Object" and reads the digits after them, so "Object12" gives 12. It
// works on default names, so call it before the object is renamed.
int NumberOf(const Object& object)
{
    return std::atoi(object.GetName().c_str() + 6);
}

// Follows the sibling links from the first child, so the result shows the order of the list as
// well as its members.
std::vector<std::string> ChildNames(const Object& parent)
{
    std::vector<std::string> names;
    for (Object* child = parent.GetFirstChild(); child; child = child->GetNextSibling())
        names.emplace_back(child->GetName().c_str());
    return names;
}

// An owned tree of heap objects, released child-first at the end of a test.
struct Tree {
    // Deletes in reverse order of adding. A parent has to exist before a child can be added to it,
    // so children go before their parents.
    ~Tree()
    {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            delete *it;
    }
    // A null parent makes a root. The tree keeps the pointer and deletes the node itself, so a
    // test must not delete it as well.
    Object* Add(Object* parent, const char* name)
    {
        Object* node = new Vehicle();
        node->SetName(CStr(name));
        if (parent)
            parent->AddChild(node);
        nodes.push_back(node);
        return node;
    }
    std::vector<Object*> nodes;
};

// Takes the first child off until none is left and deletes each subtree before its root. Unlinking
// comes first so that root's list does not point to a deleted child, and because the loop ends
// when the list is empty.
void DeleteTree(Object* root)
{
    while (Object* child = root->GetFirstChild()) {
        root->UnlinkChild(child);
        DeleteTree(child);
    }
    delete root;
}
}  // namespace

TEST(Object, NamesCountOnAcrossCloneAndRename)
{
    // The kernel's script server is the program's first object.
    EXPECT_STREQ(tkx::g_Kernel->GetScriptServer()->GetName().c_str(), "Object0");
    // Number 1 went to the temporary made during static initialisation, so the script server must
    // have been created before it.
    EXPECT_STREQ(g_firstObjectName.c_str(), "Object1");
    Object first;
    const int n = NumberOf(first);
    first.SetName(CStr("renamed"));
    Object second;
    // Renaming first neither used up a number nor gave one back.
    EXPECT_STREQ(second.GetName().c_str(), FormatStr("Object%d", n + 1).c_str());
    Object* copy = second.Clone();
    EXPECT_STREQ(copy->GetName().c_str(), second.GetName().c_str());
    delete copy;
    Object third;
    // The clone uses up a number although it ends with the name of its source: first has n, second
    // n + 1, the clone n + 2, third n + 3.
    EXPECT_EQ(NumberOf(third), n + 3);
    EXPECT_EQ(third.GetRefCount(), 0);
    EXPECT_TRUE(third.GetSaveWithParent());
    EXPECT_FALSE(third.IsSubtreeChanged());
}

TEST(Object, IsKindOfWalksTheParents)
{
    Truck truck;
    EXPECT_TRUE(truck.IsKindOf(Truck::StaticClass()));
    EXPECT_TRUE(truck.IsKindOf(Vehicle::StaticClass()));
    EXPECT_TRUE(truck.IsKindOf(Object::StaticClass()));
    EXPECT_FALSE(truck.IsKindOf(Boat::StaticClass()));
    // The overload that takes a name walks the parents too, and it compares case: "Object" matches
    // and "object" does not.
    EXPECT_TRUE(truck.IsKindOf("Vehicle"));
    EXPECT_TRUE(truck.IsKindOf("Object"));
    EXPECT_FALSE(truck.IsKindOf("object"));
    EXPECT_FALSE(truck.IsKindOf("Boat"));
    EXPECT_STREQ(truck.GetClassName(), "Truck");
}

TEST(Object, CloneCopiesTheTreeDeeply)
{
    Truck root;
    root.SetName(CStr("root"));
    // Declared after root and therefore destroyed before it, while root still exists.
    Tree tree;
    Object* a = tree.Add(&root, "a");
    tree.Add(&root, "b");
    tree.Add(a, "a1");
    tree.Add(a, "a2");
    // New objects have this flag set, so clearing it on one node shows that the clone carries the
    // flag over instead of starting from the default.
    a->SetSaveWithParent(false);

    Object* copy = root.Clone();
    EXPECT_STREQ(copy->GetClassName(), "Truck");
    EXPECT_STREQ(copy->GetName().c_str(), "root");
    EXPECT_EQ(ChildNames(*copy), (std::vector<std::string> {"a", "b"}));
    Object* copyA = copy->GetFirstChild();
    EXPECT_NE(copyA, a);
    EXPECT_EQ(copyA->GetParent(), copy);
    EXPECT_FALSE(copyA->GetSaveWithParent());
    EXPECT_EQ(ChildNames(*copyA), (std::vector<std::string> {"a1", "a2"}));
    EXPECT_EQ(copyA->GetFirstChild()->GetParent(), copyA);
    // Being linked to a parent does not count as a reference, so a cloned child stands at zero.
    EXPECT_EQ(copyA->GetLastChild()->GetRefCount(), 0);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetRefCount(), 0);
    // The clone belongs to the caller, and the tree helper does not know its nodes.
    DeleteTree(copy);
    // Called twice with the first child: once a is off the list, b is the first.
    root.UnlinkChild(root.GetFirstChild());
    root.UnlinkChild(root.GetFirstChild());
}

TEST(Object, AddChildMarksTheAncestorsAboveTheReceiver)
{
    Tree tree;
    Object* root = tree.Add(nullptr, "root");
    Object* a = tree.Add(root, "a");
    Object* b = tree.Add(a, "b");
    // Marking starts at the parent of the node that receives the child, so neither a nor b is
    // marked.
    EXPECT_TRUE(root->IsSubtreeChanged());  // a received b
    EXPECT_FALSE(a->IsSubtreeChanged());
    EXPECT_FALSE(b->IsSubtreeChanged());

    root->SetSubtreeChanged(false);
    // Root is cleared and a is set by hand, a state that makes the early stop visible: if the walk
    // went on past a, root would be marked again.
    a->SetSubtreeChanged(true);
    tree.Add(b, "c");  // stops at a, whose flag is already set
    EXPECT_FALSE(root->IsSubtreeChanged());
    EXPECT_FALSE(b->IsSubtreeChanged());

    root->SetSubtreeChanged(false);
    tree.Add(root, "d");  // a root has no ancestors
    EXPECT_FALSE(root->IsSubtreeChanged());
    // Takes each node off its parent before the tree deletes the nodes.
    for (Object* node : tree.nodes)
        if (node->GetParent())
            node->GetParent()->UnlinkChild(node);
}

TEST(Object, UnlinkKeepsTheListConsistent)
{
    Object parent, first, middle, last;
    parent.AddChild(&first);
    // The result is 0 here and also for a foreign child, so the pointers and the count are what
    // show that the child came off.
    EXPECT_EQ(parent.UnlinkChild(&first), 0);
    EXPECT_EQ(parent.GetFirstChild(), nullptr);
    EXPECT_EQ(parent.GetLastChild(), nullptr);
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(first.GetParent(), nullptr);

    parent.AddChild(&first);
    parent.AddChild(&middle);
    parent.AddChild(&last);
    // The child is a stack object and is read again below, so RemoveChild must detach it without
    // deleting it.
    EXPECT_TRUE(parent.RemoveChild(&middle));
    // Taking out the middle joins its neighbours in both directions; the removed child keeps no
    // link into the list.
    EXPECT_EQ(first.GetNextSibling(), &last);
    EXPECT_EQ(last.GetPrevSibling(), &first);
    EXPECT_EQ(middle.GetNextSibling(), nullptr);
    EXPECT_TRUE(parent.RemoveChild(&last));
    // Removing the tail must move the last pointer back, or the next child would be appended
    // behind an object that is no longer in the list.
    EXPECT_EQ(parent.GetLastChild(), &first);
    EXPECT_EQ(first.GetNextSibling(), nullptr);
    EXPECT_EQ(parent.GetChildCount(), 1);
    parent.UnlinkChild(&first);
}

TEST(Object, ForeignChildIsLeftAlone)
{
    test::AssertRecorder asserts;
    Object parent, other, child, sibling;
    other.AddChild(&child);
    other.AddChild(&sibling);
    EXPECT_EQ(parent.UnlinkChild(&child), 0);
    EXPECT_FALSE(parent.RemoveChild(&child));
    // Both calls check the parent first and raise the same assert, one text for each call.
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"child->GetParent() == this", "child->GetParent() == this"}));
    EXPECT_EQ(child.GetParent(), &other);
    EXPECT_EQ(other.GetChildCount(), 2);
    EXPECT_EQ(child.GetNextSibling(), &sibling);
    other.UnlinkChild(&child);
    other.UnlinkChild(&sibling);
}

TEST(Object, AddChildMovesAChildFromItsOldParentAndNeverTwice)
{
    test::AssertRecorder asserts;
    Object parent, other, child, sibling;
    other.AddChild(&child);
    other.AddChild(&sibling);
    // No unlinking is needed beforehand: AddChild takes the child out of the old parent's list,
    // where sibling becomes the first.
    EXPECT_TRUE(parent.AddChild(&child));
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(ChildNames(other), std::vector<std::string> {sibling.GetName().c_str()});
    EXPECT_EQ(sibling.GetPrevSibling(), nullptr);

    // Adding a child to the parent it already has must not link it to itself or count it twice.
    EXPECT_TRUE(parent.AddChild(&child));
    EXPECT_EQ(parent.GetChildCount(), 1);
    EXPECT_EQ(child.GetNextSibling(), nullptr);
    EXPECT_EQ(child.GetPrevSibling(), nullptr);
    EXPECT_TRUE(asserts.texts().empty());
    parent.UnlinkChild(&child);
    other.UnlinkChild(&sibling);
}

TEST(Object, RemoveAllChildrenAfterAChildWasAddedTwice)
{
    // The tests compare against this starting count, so objects that live elsewhere do not disturb
    // the result.
    const int aliveBefore = test::Alive();
    Object first, second;
    Vehicle* child = new Vehicle();
    first.AddChild(child);
    first.AddChild(child);
    second.AddChild(child);
    EXPECT_EQ(first.GetChildCount(), 0);
    // If first still held a link to the child, it would delete an object that second also deletes.
    // The child must die exactly once.
    EXPECT_TRUE(first.RemoveAllChildren());
    EXPECT_TRUE(second.RemoveAllChildren());
    EXPECT_EQ(test::Alive(), aliveBefore);
}

TEST(Object, NullArgumentsAssert)
{
    test::AssertRecorder asserts;
    Object object;
    EXPECT_FALSE(object.AddChild(nullptr));
    EXPECT_FALSE(object.RemoveChild(nullptr));
    EXPECT_FALSE(object.IsDirectChild(nullptr));
    EXPECT_FALSE(object.IsDescendantOf(nullptr));
    // The texts are the checked expressions in call order: AddChild and RemoveChild check "node",
    // IsDirectChild "w" and IsDescendantOf "wnd".
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"node", "node", "w", "wnd"}));
    EXPECT_EQ(object.GetChildCount(), 0);
}

TEST(Object, RemoveAllChildrenDeletesOnlyUnheldChildren)
{
    const int aliveBefore = test::Alive();
    Object parent;
    parent.AddChild(new Vehicle());
    Vehicle* held = new Vehicle();
    // The holder brings the count to 1, and that is what keeps this child alive when the parent
    // drops its children.
    ref_ptr<Vehicle> holder(held);
    parent.AddChild(held);
    parent.AddChild(new Vehicle());
    EXPECT_EQ(test::Alive(), aliveBefore + 3);

    EXPECT_TRUE(parent.RemoveAllChildren());
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(parent.GetFirstChild(), nullptr);
    // Of the three children the two without a reference are deleted; the held one is merely
    // detached.
    EXPECT_EQ(test::Alive(), aliveBefore + 1);
    EXPECT_EQ(held->GetParent(), nullptr);
    EXPECT_EQ(held->GetRefCount(), 1);
    // Drops the last reference, which deletes the object; held dangles from here on.
    holder.reset();
    EXPECT_EQ(test::Alive(), aliveBefore);
}

TEST(Object, TreeQueries)
{
    Object root, child, grandchild;
    child.SetName(CStr("wheel"));
    root.AddChild(&child);
    child.AddChild(&grandchild);
    EXPECT_EQ(root.FindChild("wheel"), &child);
    EXPECT_EQ(root.FindChild("Wheel"), nullptr);
    EXPECT_TRUE(root.IsDirectChild(&child));
    // One level counts as direct. IsDescendantOf climbs through any number of parents, so the
    // grandchild passes there.
    EXPECT_FALSE(root.IsDirectChild(&grandchild));
    EXPECT_TRUE(grandchild.IsDescendantOf(&root));
    EXPECT_FALSE(root.IsDescendantOf(&grandchild));
    child.UnlinkChild(&grandchild);
    root.UnlinkChild(&child);
}

TEST(Object, ReleaseDeletesAtZero)
{
    const int aliveBefore = test::Alive();
    Vehicle* vehicle = new Vehicle();
    EXPECT_EQ(vehicle->AddRef(), 1);
    EXPECT_EQ(vehicle->AddRef(), 2);
    EXPECT_EQ(vehicle->Release(), 1);
    EXPECT_EQ(test::Alive(), aliveBefore + 1);
    // Release returns the remaining count. At 0 the object is gone and the pointer must not be
    // used again.
    EXPECT_EQ(vehicle->Release(), 0);
    EXPECT_EQ(test::Alive(), aliveBefore);
}

TEST(Object, DefaultHooksHandleNothing)
{
    Object object;
    int value = 7;
    EXPECT_FALSE(object.SetParam(4360, &value));
    EXPECT_FALSE(object.GetParam(4360, &value));
    EXPECT_EQ(value, 7);
    tkx::Set<int> ids;
    // Succeeds with an empty set: having no parameters is not an error, while reading or writing
    // an unknown one returns false.
    EXPECT_TRUE(object.GetParamIds(ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(object.ReservedQuery10() + object.ReservedQuery11() + object.ReservedQuery12(), 0);
}
