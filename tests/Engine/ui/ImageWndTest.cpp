// The picture window on a station over a recording device: pictures by file and by handle with
// their references, the fill without a picture, the frame over it and the dialog key "image".
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/ImageWnd.h"
#include "tests/Engine/ui/UiDeviceFixture.h"

#include <gtest/gtest.h>

namespace imagewndtest {
namespace {

// Follows the texture references of ImageWnd through creation, replacement, failed loads and
// destruction, then checks what it draws and how its dialog key is read and written. The counts
// come from the device under the fixture, while draws are recorded in ui.gfx and cleared before a
// drawing is examined. The picture that SetUp brings serves both the reference test and the dialog
// test.
class ImageWndTest : public UiDeviceTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // picture being there.
    void SetUp() override { ASSERT_TRUE(BringWithTexture("picture.dds", 8, 8)); }
};

TEST_F(ImageWndTest, PicturesByFileAndHandleHoldOneReferenceEach)
{
    int loaded = -1;
    // This load takes a reference that belongs to the test. It is the baseline of 1 in the counts
    // below and is given back at the end.
    m_device->LoadTexture(&loaded, image.c_str(), 4);
    ASSERT_GE(loaded, 0);
    {
        // The inner block ends the windows' lives before the last count, so their destructors are
        // part of what is checked.
        ImageWnd byFile;
        ASSERT_TRUE(byFile.CreateWithImage({0, 0, 40, 30}, image.c_str()));
        ASSERT_GE(byFile.GetTexture(), 0);
        // A count of 1 while the test still holds its own load shows that the window's load has a
        // separate handle.
        EXPECT_EQ(1, References(byFile.GetTexture())) << "the load's reference only";
        EXPECT_EQ(image, byFile.GetImageName().c_str());
        EXPECT_EQ(uint32_t(WS_VISIBLE | WS_NOPANE), byFile.GetStyle());
        EXPECT_EQ(4, byFile.GetId());
        EXPECT_EQ(0, byFile.GetPaneFlags());

        ImageWnd byHandle;
        ASSERT_TRUE(byHandle.CreateWithTexture({0, 0, 40, 30}, loaded));
        EXPECT_EQ(2, References(loaded));
        // Setting the handle already held leaves the count at 2: one reference for the test and
        // one for the window.
        EXPECT_TRUE(byHandle.SetTexture(loaded));
        EXPECT_EQ(2, References(loaded)) << "the old reference given back";
        EXPECT_TRUE(byHandle.GetImageName().IsEmpty());
        // A handle of -1 drops the picture and its reference, and the result is false because no
        // picture is left.
        EXPECT_FALSE(byHandle.SetTexture(-1));
        EXPECT_EQ(1, References(loaded));
        // Takes the reference again, so that the window has one to give back when it is destroyed.
        EXPECT_TRUE(byHandle.SetTexture(loaded));

        // A file that does not load: no picture and false.
        EXPECT_FALSE(byFile.SetImage((folder / "absent.dds").c_str()));
        // The failed load does not leave the former picture in place.
        EXPECT_EQ(-1, byFile.GetTexture());
        ImageWnd absent;
        EXPECT_TRUE(absent.CreateWithImage({0, 0, 40, 30}, (folder / "absent.dds").c_str()))
            << "created whether or not the file loads";
        EXPECT_EQ(-1, absent.GetTexture());
    }
    EXPECT_EQ(1, References(loaded)) << "the windows gave their references back";
    m_device->ReleaseTexture(loaded);
}

TEST_F(ImageWndTest, WithoutAPictureTheWindowColourFillsAndTheFrameIsDrawnOver)
{
    ImageWnd window;
    ASSERT_TRUE(window.CreateWithTexture({10, 10, 40, 30}, -1));
    window.SetWndColor(0xff405060u);
    // The edges are left, top, right and bottom. In a 40 x 30 window they leave 40 - 2 - 4 = 34 by
    // 30 - 3 - 5 = 22, starting at (2, 3).
    window.SetClientEdges(2, 3, 4, 5);
    ui.gfx.ClearDraws();
    EXPECT_TRUE(window.Draw({}));
    ASSERT_EQ(1u, ui.gfx.textures.size());
    EXPECT_EQ(-1, ui.gfx.textures[0].texture);
    EXPECT_EQ(0xff405060u, ui.gfx.textures[0].colour);
    EXPECT_EQ((std::vector<float> {2, 3, 34, 22}), dlgtest::RectValues(ui.gfx.textures[0].rect));
    EXPECT_TRUE(ui.gfx.panes.empty()) << "no pane flags, no frame";

    // Pane flags switch the frame on. It covers the whole window from (0, 0), not the area inside
    // the client edges that the picture or fill uses.
    window.SetPaneFlags(7);
    window.SetStyle(window.GetStyle() | WS_DISABLED_LOOK);
    ui.gfx.ClearDraws();
    window.Draw({});
    ASSERT_EQ(1u, ui.gfx.panes.size());
    EXPECT_EQ((std::vector<float> {0, 0, 40, 30}), dlgtest::RectValues(ui.gfx.panes[0].rect));
    EXPECT_EQ(3u, ui.gfx.panes[0].colour) << "the disabled colour";
    EXPECT_TRUE(ui.gfx.strings.empty()) << "no caption";
}

TEST_F(ImageWndTest, TheDialogKeyLoadsThePictureAndIsWrittenByName)
{
    const std::string path = folder.Write(
        "image.xml", "<Prefabs><Node name=\"i\" class=\"ImageWnd\" org=\"0 0 64 32\" image=\"" + image + "\"/></Prefabs>");
    ref_ptr<Object> object = LoadDialog(path.c_str());
    auto* window = dynamic_cast<ImageWnd*>(object.get());
    ASSERT_NE(nullptr, window);
    ASSERT_GE(window->GetTexture(), 0);
    EXPECT_EQ(1, References(window->GetTexture()));
    ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
    ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    // The key gets the file name back, not the handle, so a written dialog can load the picture
    // again.
    ASSERT_TRUE(window->WriteToXmlNode(document.get(), node.get()));
    EXPECT_EQ(image, node->GetAttribute("image"));
}

}  // namespace
}  // namespace imagewndtest
