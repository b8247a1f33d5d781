// The UI server as the application's interface drawing and as the windows' view of it.
#include "Engine/ui/GfxServerUi.h"

#include "Engine/ui/TextLayout.h"
#include "Engine/ui/UiServerFixture.h"

namespace {

// Checks one GfxServerUi through both of its faces: as the drawing interface of the application
// and, bound to an IWndGfx reference, as the one windows measure with. SetUp lets the base fixture
// build the server first, because the adapter is constructed on it. Measuring is checked by
// returned sizes, drawing by reading vertices back from the device's streaming buffer.
class GfxServerUiTest : public UiServerTest {
protected:
    void SetUp() override
    {
        UiServerTest::SetUp();
        ui = std::make_unique<tkx::GfxServerUi>(*server);
    }
    std::unique_ptr<tkx::GfxServerUi> ui;
};

TEST_F(GfxServerUiTest, MeasuresInPixelsForTheApplicationAndInUnitsForWindows)
{
    float size[2] = {-1, -1};
    // The colour code @ff0000ff adds no width. The sizes here fit 10 for a letter and 5 for a
    // space: "ab c" gives 3 * 10 + 5 = 35.
    ui->GetTextExtent(CStr("@ff0000ffab c"), size, -1);
    EXPECT_FLOAT_EQ(35, size[0]);
    EXPECT_FLOAT_EQ(12, size[1]);
    IWndGfx& windows = *ui;
    // Limited to 75, "six" moves to a second line. The width 70 is "one two" with its trailing
    // space, 65 + 5, and two lines of 12 give 24.
    const CVector2 wrapped = windows.GetTextExtent(CStr("one two six"), 0, 2, 75);
    EXPECT_FLOAT_EQ(70, wrapped.x);
    EXPECT_FLOAT_EQ(24, wrapped.y);
    // With format 0 the limit of 75 does not wrap the text, so the full 100 comes back.
    EXPECT_FLOAT_EQ(100, windows.GetTextExtent(CStr("one two six"), 0, 0, 75).x);
    EXPECT_FLOAT_EQ(0, windows.GetPaneFrameSize(CStr("missing")));
    EXPECT_EQ(0, ui->SelectFontByName("", 12, 1, 1, 0));  // no font: 0, the current one stays
    EXPECT_EQ(0, ui->GetCurrentFontId());
    const int scaled = ui->SelectFontByName("Test", 24, 1, 1, 0);
    EXPECT_GE(scaled, 4);
    EXPECT_EQ(scaled, ui->GetCurrentFontId());
    ui->RenderWindows();  // without a station: nothing
}

TEST_F(GfxServerUiTest, StringsAreLaidOutInTheirBoxAndSpritesKeepTheirPixels)
{
    // Font 1, word wrap, left: "aa bb" fits a 60-wide box at (100, 200); "cc" goes below.
    ui->DrawString(CStr("aa bb cc"), 100, 200, 60, 50, 1, 2, 1);
    // A character takes four vertices, spaces included, so index 4 * 6 is the first corner of the
    // seventh character, the first "c". Its y is one line of 12 below 200.5.
    const std::vector<tkx::ScreenVertex> v = BatchVertices(8);
    EXPECT_FLOAT_EQ(100.5f, v[0].x);
    EXPECT_FLOAT_EQ(200.5f, v[0].y);
    EXPECT_FLOAT_EQ(100.5f, v[4 * 6].x);
    EXPECT_FLOAT_EQ(212.5f, v[4 * 6].y);
    EXPECT_EQ(1, server->GetCurrentFontId());

    ui->DrawSpriteRect(10, 20, 110, 220, 0xff00ff00u);
    const int buffer = m_device->GetVbStreaming(tkx::VERTEX_XYZWCT1);
    int start = 0;
    bool wrapped = false;
    // Locking for no vertices just reports the write position, which now stands right behind the
    // sprite's four corners. That is why the quad is read from start - 4.
    m_device->LockVertexBufferStreaming(buffer, 0, &start, &wrapped);
    m_device->UnlockVertexBuffer(buffer);
    const auto* quad = static_cast<const tkx::ScreenVertex*>(m_device->LockVertexBuffer(buffer, 4, start - 4, 0));
    EXPECT_FLOAT_EQ(10, quad[0].x);
    EXPECT_FLOAT_EQ(20, quad[0].y);
    EXPECT_FLOAT_EQ(110, quad[2].x);
    EXPECT_FLOAT_EQ(220, quad[2].y);
    EXPECT_EQ(0xff00ff00u, quad[2].colour);
    m_device->UnlockVertexBuffer(buffer);
}

}  // namespace
