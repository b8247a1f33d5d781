/*
 * Checks how XML nodes are made, linked, walked and freed, working through handles that navigation
 * calls point at a place in the document's tree. A lookup takes an output handle and returns
 * whether it found a node, and the output may be the very handle the call is made on. Tests change
 * the tree through one handle and then read it back through another or through ChildValues, so the
 * checks see the document and not just the handle that made the change. Ownership is the shared
 * theme: a node outside the tree goes with its handle, a linked one stays with the document.
 */
#include "Core/xml/XmlNode.h"

#include "Core/Allocate.h"
#include "support/AssertRecorder.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tkx::cmn;
using test::Hold;
using test::NewHandle;

namespace {

// Lists the values of the direct children in document order, whatever their kind: an element gives
// its tag, a text its characters, a parsed comment its body. The insertion and removal tests
// compare this list before trusting any single lookup.
std::vector<std::string> ChildValues(const XmlNode& parent, XmlFile& document)
{
    std::vector<std::string> values;
    auto child = NewHandle(document);
    // The handle is both the starting point and the output, so NextSibling replaces it with the
    // following node. The body runs only after a successful step, which matters because an empty
    // handle gives a null value and a std::string must not be built from null.
    for (bool found = parent.FirstChild(child.get()); found; found = child->NextSibling(child.get()))
        values.push_back(child->GetValue());
    return values;
}

// Gives each test a newly parsed tree, so changes made by one test do not reach another. Root has
// six children in this order: Node x, the text, the comment c, Other, Node y, Node z. The handle
// is declared after the document and is therefore destroyed before it.
class XmlNodeTest : public ::testing::Test {
protected:
    test::XmlHeld<XmlFile> document = test::ParseDocument(
        "<Root a=\"1\"><Node name=\"x\"/>text<!--c--><Other/><Node name=\"y\"/><Node name=\"z\"/></Root>");
    test::XmlHeld<XmlNode> root = NewHandle(*document);

    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use root without
    // checking it.
    void SetUp() override { ASSERT_TRUE(document->FirstChild(root.get(), "Root")); }
};

}  // namespace

// Kind 0 yields a handle that exists but is null, kinds 2 to 5 yield real nodes, and 1, 6, 7 and
// -1 yield no object at all.
TEST(XmlNode, CreateNodeKinds)
{
    auto document = test::NewDocument();
    const struct {
        int kind;
        bool made;
        bool null;
    } cases[] = {
        {0, true, true}, {1, false, false}, {2, true, false}, {3, true, false},
        {4, true, false}, {5, true, false}, {6, false, false}, {7, false, false}, {-1, false, false},
    };
    for (const auto& c : cases) {
        auto node = Hold(document->CreateNode(c.kind, "v"));
        ASSERT_EQ(node != nullptr, c.made) << "kind " << c.kind;
        // Refused kinds gave a null pointer, so there is nothing further to ask of them.
        if (!node)
            continue;
        EXPECT_EQ(node->IsNull(), c.null) << "kind " << c.kind;
        // Tries the neighbouring kinds too, so a node must answer to its own kind alone. The null
        // handle of kind 0 must deny even kind 0.
        for (int kind = 0; kind <= 7; ++kind)
            EXPECT_EQ(node->IsType(kind), !c.null && kind == c.kind) << "kind " << c.kind << " as " << kind;
    }
    auto element = NewHandle(*document, XML_ELEMENT, "Tag");
    auto text = NewHandle(*document, XML_TEXT, " spaced ");
    auto comment = NewHandle(*document, XML_COMMENT, "ignored");
    EXPECT_STREQ(element->GetValue(), "Tag");
    EXPECT_STREQ(text->GetValue(), " spaced ");
    // A comment created this way drops the value it is given, whereas a comment read from parsed
    // text keeps its body, as the c in the fixture shows.
    EXPECT_STREQ(comment->GetValue(), "");
}

// Uses a raw pointer so that no holder changes the count behind the test. The count goes 0, 1, 2,
// 1, 0, and the node is not touched after the last Release.
TEST(XmlNode, ReferenceCountStartsAtZero)
{
    auto document = test::NewDocument();
    XmlNode* node = document->CreateNode(XML_ELEMENT, "a");
    EXPECT_EQ(node->Reserved(7), 0);
    EXPECT_EQ(node->AddRef(), 1);
    EXPECT_EQ(node->AddRef(), 2);
    EXPECT_EQ(node->Release(), 1);
    EXPECT_EQ(node->Release(), 0);
}

TEST(XmlNode, LinkedElementOutlivesItsHandle)
{
    auto document = test::NewDocument();
    auto unlinked = NewHandle(*document, XML_ELEMENT, "Lost");
    // The temporary handle of Child dies at the end of this statement, yet the child must live on
    // under Lost.
    unlinked->AppendChild(NewHandle(*document, XML_ELEMENT, "Child").get());
    unlinked.reset();  // takes its subtree with it (checked by the sanitizer build)

    auto root = NewHandle(*document, XML_ELEMENT, "Root");
    ASSERT_TRUE(document->AppendChild(root.get()));
    root->SetAttribute("k", "v");
    // Dropping the handle after linking must leave the element in place; the lookup below finds
    // it, with its attribute, through a handle that had no part in creating it.
    root.reset();

    auto found = NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(found.get(), "Root"));
    EXPECT_STREQ(found->GetAttribute("k"), "v");
}

// The handle that created the element is not the one used to link it. Linking through the second
// handle must still take ownership away from the first, or resetting owner would destroy an
// element that the document holds.
TEST(XmlNode, OwnedNodeLinkedThroughAnotherHandleIsNotDestroyedTwice)
{
    auto document = test::NewDocument();
    auto owner = NewHandle(*document, XML_ELEMENT, "Moved");
    auto child = NewHandle(*document, XML_ELEMENT, "Child");
    owner->AppendChild(child.get());
    auto other = NewHandle(*document);
    // Climbing from the child gives a second handle to the same Moved element.
    ASSERT_TRUE(child->GetParent(other.get()));
    ASSERT_TRUE(document->AppendChild(other.get()));
    owner.reset();
    auto found = NewHandle(*document);
    EXPECT_TRUE(document->FirstChild(found.get(), "Moved"));
    EXPECT_TRUE(found->FirstChild(found.get(), "Child"));
}

TEST_F(XmlNodeTest, TextNodeHasNoAttributes)
{
    auto text = NewHandle(*document);
    // The name filter is matched against a text node's characters here, as it is against an
    // element's tag elsewhere.
    ASSERT_TRUE(root->FirstChild(text.get(), "text"));
    ASSERT_TRUE(text->IsType(XML_TEXT));
    EXPECT_EQ(text->GetAttribute("a"), nullptr);
    EXPECT_FALSE(text->SetAttribute("a", "1"));
    EXPECT_FALSE(text->RemoveAttribute("a"));
    auto attribute = Hold(text->CreateAttributeHandle());
    // With no attribute to visit, the attribute handle must end up null, so a loop over attributes
    // stops before its first pass.
    EXPECT_FALSE(text->FirstAttribute(attribute.get()));
    EXPECT_TRUE(attribute->IsNull());
}

TEST_F(XmlNodeTest, AbsentNameLeavesOutHandleEmpty)
{
    auto child = NewHandle(*document);
    // Points the handle at a real node first, so the failed lookup below has to clear it and not
    // merely leave it as it was.
    ASSERT_TRUE(root->FirstChild(child.get()));
    EXPECT_FALSE(root->FirstChild(child.get(), "Missing"));
    EXPECT_TRUE(child->IsNull());
    EXPECT_FALSE(child->NextSibling(child.get()));
    EXPECT_EQ(child->GetValue(), nullptr);
    EXPECT_FALSE(child->HasContent());
}

// Each step reads its position from the handle before overwriting it. The name filter passes over
// the text, the comment and Other, so both directions visit just the three Node elements.
TEST_F(XmlNodeTest, LoopsReuseOneHandle)
{
    std::vector<std::string> names;
    auto node = NewHandle(*document);
    for (bool found = root->FirstChild(node.get(), "Node"); found; found = node->NextSibling(node.get(), "Node"))
        names.push_back(node->GetAttribute("name"));
    EXPECT_EQ(names, (std::vector<std::string> {"x", "y", "z"}));

    names.clear();
    for (bool found = root->LastChild(node.get(), "Node"); found; found = node->PreviousSibling(node.get(), "Node"))
        names.push_back(node->GetAttribute("name"));
    EXPECT_EQ(names, (std::vector<std::string> {"z", "y", "x"}));

    ASSERT_TRUE(root->FirstChild(node.get(), "Other"));
    // Climbs with the same handle from Other to Root, then to the document, which has no parent,
    // so the last call fails.
    ASSERT_TRUE(node->GetParent(node.get()));
    EXPECT_STREQ(node->GetValue(), "Root");
    ASSERT_TRUE(node->GetParent(node.get()));
    EXPECT_TRUE(node->IsType(XML_DOCUMENT));
    EXPECT_FALSE(node->GetParent(node.get()));
}

// Insertion links the given node with its subtree and makes no copy. An attribute set on Inner
// after the insertion is therefore visible when Inner is looked up again from root.
TEST_F(XmlNodeTest, InsertionLinksTheNodeItself)
{
    auto other = NewHandle(*document);
    ASSERT_TRUE(root->FirstChild(other.get(), "Other"));

    auto before = NewHandle(*document, XML_ELEMENT, "Before");
    auto inner = NewHandle(*document, XML_ELEMENT, "Inner");
    before->AppendChild(inner.get());
    ASSERT_TRUE(root->InsertBefore(other.get(), before.get()));
    inner->SetAttribute("after", "insert");  // the handle still points into the tree

    auto after = NewHandle(*document, XML_ELEMENT, "After");
    ASSERT_TRUE(root->InsertAfter(other.get(), after.get()));
    auto last = NewHandle(*document);
    ASSERT_TRUE(root->LastChild(last.get()));
    auto end = NewHandle(*document, XML_ELEMENT, "End");
    // Inserting after the last child is the boundary case: no following sibling exists, and
    // LastChild must report the new node afterwards.
    ASSERT_TRUE(root->InsertAfter(last.get(), end.get()));

    EXPECT_EQ(ChildValues(*root, *document),
              (std::vector<std::string> {"Node", "text", "c", "Before", "Other", "After", "Node", "Node", "End"}));
    ASSERT_TRUE(root->LastChild(last.get()));
    EXPECT_STREQ(last->GetValue(), "End");
    auto found = NewHandle(*document);
    ASSERT_TRUE(root->FirstChild(found.get(), "Before"));
    ASSERT_TRUE(found->FirstChild(found.get(), "Inner"));
    EXPECT_STREQ(found->GetAttribute("after"), "insert");
}

// The child count stays at six: Other leaves its fourth place and becomes the last child, so
// appending a linked node does not duplicate it.
TEST_F(XmlNodeTest, AppendingALinkedNodeMovesIt)
{
    auto other = NewHandle(*document);
    ASSERT_TRUE(root->FirstChild(other.get(), "Other"));
    ASSERT_TRUE(root->AppendChild(other.get()));
    EXPECT_EQ(ChildValues(*root, *document), (std::vector<std::string> {"Node", "text", "c", "Node", "Node", "Other"}));
}

// Putting Root under its own descendant would close a loop, and Stray is no child of root, so it
// cannot mark a position. Both calls return false, raise one assertion each and leave the child
// list unchanged.
TEST_F(XmlNodeTest, InsertionRefusesCyclesAndForeignReferences)
{
    test::AssertRecorder asserts;
    auto other = NewHandle(*document);
    ASSERT_TRUE(root->FirstChild(other.get(), "Other"));
    EXPECT_FALSE(other->AppendChild(root.get()));
    auto stray = NewHandle(*document, XML_ELEMENT, "Stray");
    auto child = NewHandle(*document, XML_ELEMENT, "Child");
    EXPECT_FALSE(root->InsertBefore(stray.get(), child.get()));
    EXPECT_EQ(asserts.texts().size(), 2u);
    EXPECT_EQ(ChildValues(*root, *document), (std::vector<std::string> {"Node", "text", "c", "Other", "Node", "Node"}));
}

// Removing a node that is not a child fails with an assertion and leaves its handle usable. A
// successful removal empties the handle passed in, so it must not be read as a node afterwards.
TEST_F(XmlNodeTest, RemoveChild)
{
    test::AssertRecorder asserts;
    auto stray = NewHandle(*document, XML_ELEMENT, "Stray");
    EXPECT_FALSE(root->RemoveChild(stray.get()));
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"removeThis->parent == this"}));
    EXPECT_FALSE(stray->IsNull());

    auto other = NewHandle(*document);
    ASSERT_TRUE(root->FirstChild(other.get(), "Other"));
    EXPECT_TRUE(root->RemoveChild(other.get()));
    EXPECT_TRUE(other->IsNull());
    EXPECT_EQ(ChildValues(*root, *document), (std::vector<std::string> {"Node", "text", "c", "Node", "Node"}));
}

TEST_F(XmlNodeTest, Attributes)
{
    EXPECT_TRUE(root->SetAttribute("b", "two"));
    // Setting an existing name replaces its value in place: the walk below still meets a before b,
    // although b was set first.
    EXPECT_TRUE(root->SetAttribute("a", "one"));
    EXPECT_STREQ(root->GetAttribute("a"), "one");
    EXPECT_EQ(root->GetAttribute("missing"), nullptr);

    std::vector<std::string> pairs;
    auto attribute = Hold(root->CreateAttributeHandle());
    for (bool found = root->FirstAttribute(attribute.get()); found; found = attribute->Next(attribute.get()))
        pairs.push_back(std::string(attribute->GetName()) + "=" + attribute->GetValue());
    EXPECT_EQ(pairs, (std::vector<std::string> {"a=one", "b=two"}));

    char* copy = nullptr;
    int length = -1;
    // The copy is a separate buffer that the caller must free with tkx::Release. The length leaves
    // out the terminator, so two gives 3.
    root->GetAttributeCopy("b", &copy, &length);
    EXPECT_STREQ(copy, "two");
    EXPECT_EQ(length, 3);
    tkx::Release(copy);
    // A missing attribute still hands back a buffer, holding an empty string of length 0, and it
    // has to be released just the same.
    root->GetAttributeCopy("missing", &copy, &length);
    EXPECT_STREQ(copy, "");
    EXPECT_EQ(length, 0);
    tkx::Release(copy);

    EXPECT_TRUE(root->RemoveAttribute("a"));
    // Removing an attribute that is already gone also reports success.
    EXPECT_TRUE(root->RemoveAttribute("a"));
    EXPECT_EQ(root->GetAttribute("a"), nullptr);
}

// Children or attributes count as content: Node has an attribute and no children and still
// qualifies, while Other has neither. A text node reports no content despite its characters.
TEST_F(XmlNodeTest, HasContent)
{
    auto node = NewHandle(*document);
    EXPECT_TRUE(root->HasContent());
    ASSERT_TRUE(root->FirstChild(node.get(), "Other"));
    EXPECT_FALSE(node->HasContent());
    ASSERT_TRUE(root->FirstChild(node.get(), "Node"));
    EXPECT_TRUE(node->HasContent());
    ASSERT_TRUE(root->FirstChild(node.get(), "text"));
    EXPECT_FALSE(node->HasContent());
}
