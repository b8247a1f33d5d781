// A window's part of a saved game: the base keeps nothing and answers true; a window that keeps
// state writes and reads it through the base's slots.
#include "Engine/ui/Wnd.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Saves its value as a Counter child element with a val attribute and reads it back from there.
// The test calls both overrides through Wnd references, after checking that a plain Wnd adds
// nothing to the same node.
class CounterWnd final : public Wnd {
public:
    bool WriteStateToXml(XmlFile* file, XmlNode* node) override
    {
        auto counter = test::Hold(file->CreateNode(tkx::cmn::XML_ELEMENT, "Counter"));
        counter->SetAttribute("val", std::to_string(value).c_str());
        return node->AppendChild(counter.get());
    }
    bool ReadStateFromXml(XmlFile* file, XmlNode* node) override
    {
        auto counter = test::NewHandle(*file);
        // Without a Counter element the read fails and value keeps what it had.
        if (!node->FirstChild(counter.get(), "Counter"))
            return false;
        value = std::atoi(counter->GetAttribute("val"));
        return true;
    }
    int value = 0;
};

TEST(WndState, TheBaseKeepsNothingAndAWindowKeepsItsStateThroughTheSlots)
{
    auto document = test::ParseDocument("<Save><Gui/></Save>");
    auto gui = test::NewHandle(*document);
    auto root = test::NewHandle(*document);
    // The order matters: root has to be found before gui can be looked up inside it.
    ASSERT_TRUE(document->FirstChild(root.get(), "Save") && root->FirstChild(gui.get(), "Gui"));

    Wnd plain;
    EXPECT_TRUE(plain.WriteStateToXml(document.get(), gui.get()));
    EXPECT_TRUE(plain.ReadStateFromXml(document.get(), gui.get()));
    // Checked before the counter window writes, while the node should still be empty.
    EXPECT_FALSE(gui->HasContent());

    CounterWnd saved;
    saved.value = 7;
    Wnd& savedWindow = saved;
    ASSERT_TRUE(savedWindow.WriteStateToXml(document.get(), gui.get()));
    // Starts at 0, so the 7 can only come from the document.
    CounterWnd loaded;
    Wnd& loadedWindow = loaded;
    ASSERT_TRUE(loadedWindow.ReadStateFromXml(document.get(), gui.get()));
    EXPECT_EQ(loaded.value, 7);
}

}  // namespace
