// The UI server on a render device over the recording backend: schema, themes and the
// rectangle primitives, with schema and themes files written by the test.
#include "Engine/ui/GfxServer.h"

#include "Engine/renderHelpers.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/UiServerFixture.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/VertexTypes.h"
#include "support/TempFolder.h"

namespace {

// The two items called "twice" give one half of a pane each, which shows whether a repeated name
// replaces or merges. Load puts the scroll and button sections in place of the marker, or nothing
// at all.
constexpr const char* kThemes = R"(<Themes>
<Frames><Item name="f1" barTexWidth="4" cornerSize="32" bar_l="l.dds" bar_t="t.dds" corner_tl="c.dds"/></Frames>
<Backgrounds><Item name="b1" file="bg.dds"/></Backgrounds>
<Panes><Item name="defaultWnd" frameOut="f1" bgOut="b1"/><Item name="twice" frameOut="f1"/><Item name="twice" bgOut="b1"/></Panes>
%SCROLLS%
</Themes>
)";

// Runs a real UI server on the recording device. SetUp stops short of reading a schema, so a test
// can look at the empty server first; Load or a direct Create call then brings in the schema and
// the themes. The results are read from the server's getters, the recorded device calls and the
// vertices left in the streaming buffer.
class GfxServerTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        m_screenWidth = Set(CVAR(r_width), "1024");
        m_screenHeight = Set(CVAR(r_height), "768");
        ASSERT_TRUE(Bring());
        app = std::make_unique<UiApplication>(m_device);
        // This file is not written, so no file fonts take up ids. The path has to be set before
        // the server is created and used.
        fontsPath = Set(CVAR(ui_pathToFonts), (m_folder / "none.xml").c_str());
        server = std::make_unique<tkx::GfxServer>(m_device);
        server->SetReady();
    }
    void TearDown() override
    {
        // The server goes first, while the application and the device it was built on still exist.
        server.reset();
        app.reset();
    }
    bool Load(const std::string& schemaAttributes, bool withScrolls = true)
    {
        std::string themes = kThemes;
        const std::string scrolls = withScrolls ? "<Scrolls><Item name=\"Scroll1\"/><Item name=\"s2\"/></Scrolls>"
                                                  "<GlyphButtons><Item name=\"ok\" file=\"ok.dds\"/></GlyphButtons>"
                                                : "";
        // 9 is the length of the marker %SCROLLS%.
        themes.replace(themes.find("%SCROLLS%"), 9, scrolls);
        // The themes path must be set before Create, which reads the themes along with the schema.
        framesPath = Set(CVAR(ui_pathToFrames), m_folder.Write("frames.xml", themes).c_str());
        const std::string schema = "<resource><schema " + schemaAttributes + "/></resource>";
        return server->Create(CStr(m_folder.Write("schema.xml", schema).c_str()));
    }
    // Copies the first vertices of the streaming buffer, counted from its start and not from the
    // last draw. A test that draws twice must therefore skip what the first draw wrote. The copy
    // is made before the unlock, after which the pointer may no longer be used.
    std::vector<tkx::ScreenVertex> Drawn(int count)
    {
        const int handle = m_device->GetVbStreaming(tkx::VERTEX_XYZWCT1);
        const auto* data = static_cast<const tkx::ScreenVertex*>(m_device->LockVertexBuffer(handle, count, 0, 0));
        std::vector<tkx::ScreenVertex> vertices(data, data + count);
        m_device->UnlockVertexBuffer(handle);
        return vertices;
    }

    test::TempFolder m_folder;
    std::unique_ptr<test::CVarOverride> m_screenWidth, m_screenHeight, fontsPath, framesPath;
    std::unique_ptr<UiApplication> app;
    std::unique_ptr<tkx::GfxServer> server;
};

TEST_F(GfxServerTest, ColoursFollowTheIndexRuleAndTheSchemaDefaults)
{
    EXPECT_EQ(0u, server->GetColor(5));  // nothing read yet
    ASSERT_TRUE(Load("clrTextDefault=\"ff102030\""));
    // Small values are indices into the scheme, and index 5 is the default text colour given in
    // the schema. Index 1 is not given and takes its built-in value.
    EXPECT_EQ(0xff102030u, server->GetColor(5));
    EXPECT_EQ(0x90f0f0f0u, server->GetColor(1));
    // 300 is past the index range, so it is returned as a colour in its own right.
    EXPECT_EQ(300u, server->GetColor(300));
    EXPECT_EQ(0xff7f7f7fu, server->GetColor(0xff7f7f7fu));
    // 255 is already outside the index range: setting it has no effect on what GetColor returns
    // for it.
    server->SetColor(255, 0x12345678u);
    EXPECT_EQ(255u, server->GetColor(255));
    EXPECT_EQ(140, server->GetBtnHeight());
    EXPECT_EQ(32, server->GetCornerSize());
    EXPECT_EQ(15.0f, server->GetGlyphHeight());
    // Four standard fonts at ids 0..3, the first current.
    for (int id = 0; id < 4; ++id)
        EXPECT_NE(nullptr, server->GetFontById(id)) << id;
    EXPECT_EQ(0, server->GetCurrentFontId());
}

TEST_F(GfxServerTest, SchemaErrorsAreLogged)
{
    test::LogCapture log;
    EXPECT_FALSE(server->Create(CStr("")));
    // The XML is well formed but lacks the resource root, so Create fails and names the path in
    // the log.
    const std::string path = m_folder.Write("bad.xml", "<other/>");
    EXPECT_FALSE(server->Create(CStr(path.c_str())));
    EXPECT_TRUE(Logged(log, "GfxServer:: Create cannot find resources in " + path));
}

TEST_F(GfxServerTest, ThemesResolvePanesScrollsAndGlyphs)
{
    ASSERT_TRUE(Load(""));
    const tkx::PaneSkin* twice = server->GetPane("twice");
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(nullptr, twice->frames[0]);  // the later item
    EXPECT_NE(nullptr, twice->backgrounds[0]);
    ASSERT_NE(nullptr, server->GetScroll("s2"));
    EXPECT_EQ(CStr("s2"), server->GetScroll("s2")->name);
    // An unknown name gives Scroll1 instead of null, whereas an unknown glyph button gives -1.
    EXPECT_EQ(CStr("Scroll1"), server->GetScroll("unknown")->name);
    EXPECT_EQ(20.0f, server->GetScroll("s2")->GetWidth());
    EXPECT_EQ(-1, server->GetGlyphButtonTexture("cancel"));
}

TEST_F(GfxServerTest, ThemesWithoutScrollsKeepWhatWasRead)
{
    test::LogCapture log;
    // The missing sections do not make Create fail. What came before them, such as the panes, is
    // kept, and the scroll lookup returns null because even the fallback Scroll1 is absent.
    ASSERT_TRUE(Load("", false));
    EXPECT_TRUE(Logged(log, "cannot parse " + std::string(CVAR(ui_pathToFrames).GetS().c_str()) + " err: "));
    EXPECT_NE(nullptr, server->GetPane("defaultWnd"));
    EXPECT_EQ(nullptr, server->GetScroll("Scroll1"));
}

TEST_F(GfxServerTest, AClippedRectangleCutsItsTextureCoordinates)
{
    UiDrawContext context;
    context.rect = {0, 0, 200, 200};
    context.visibleRect = {20, 0, 200, 200};
    server->DrawQuad(context, {0, 10, 100, 50}, 0xffffffffu, 0, 0, 1, 1);
    const std::vector<tkx::ScreenVertex> quad = Drawn(4);
    // The quad runs from x 0 to 100 and is visible from 20, so its left side moves to 20 and u
    // starts at 20 / 100 = 0.2. The right side is not cut and keeps x 100 and u 1.
    EXPECT_FLOAT_EQ(20.0f, quad[0].x);
    EXPECT_FLOAT_EQ(0.2f, quad[0].u);
    EXPECT_FLOAT_EQ(1.0f, quad[1].u);
    EXPECT_FLOAT_EQ(100.0f, quad[1].x);
}

TEST_F(GfxServerTest, FillsDrawOpaqueWithoutAlphaAndTakeSchemeColours)
{
    ASSERT_TRUE(Load(""));
    UiDrawContext context;
    context.rect = context.visibleRect = {0, 0, 1024, 768};
    // Colour is the value passed in and drawn the one expected in the vertex. They differ for 3, a
    // scheme index that resolves to 0x80808080 and is blended because of that colour's alpha.
    struct Case {
        uint32_t colour;
        bool blended;
        uint32_t drawn;
    };
    const Case cases[] = {
        {0x00ff0000u, false, 0x00ff0000u},
        {0x80ff0000u, true, 0x80ff0000u},
        {3u, true, 0x80808080u},
    };
    m_device->SetBlendMode(2, true);
    for (const Case& c : cases) {
        // Drops the calls of the earlier fills, so the scan below sees this fill alone.
        Calls().Clear();
        server->FillRect(context, {10, 10, 10, 10}, c.colour);
        const std::vector<std::string> calls = Calls().Texts();
        // Blending is on before each fill (the pop restores mode 2); the state at the draw counts.
        bool blended = true;
        // Follows render state 27, the alpha blend switch of Direct3D 9, up to the first draw
        // call. Later changes belong to the restore and would hide the state that was used.
        for (const std::string& call : calls) {
            if (call.rfind("DrawPrimitive", 0) == 0)
                break;
            if (call.rfind("SetRenderState(27,", 0) == 0)
                blended = call == "SetRenderState(27,1)";
        }
        EXPECT_EQ(c.blended, blended) << c.colour;
        int start = 0;
        bool wrapped = false;
        // A streaming lock of zero vertices reserves nothing but reports where the next write
        // would go. The quad just drawn is the four vertices before that point, hence start - 4
        // below.
        m_device->LockVertexBufferStreaming(m_device->GetVbStreaming(tkx::VERTEX_XYZWCT1), 0, &start, &wrapped);
        m_device->UnlockVertexBuffer(m_device->GetVbStreaming(tkx::VERTEX_XYZWCT1));
        const int handle = m_device->GetVbStreaming(tkx::VERTEX_XYZWCT1);
        const auto* v = static_cast<const tkx::ScreenVertex*>(m_device->LockVertexBuffer(handle, 1, start - 4, 0));
        EXPECT_EQ(c.drawn, v->colour);
        m_device->UnlockVertexBuffer(handle);
    }
}

TEST_F(GfxServerTest, UnknownPanesFallBackToTheDefaultWindowThenToNothing)
{
    UiDrawContext context;
    context.rect = context.visibleRect = {0, 0, 1024, 768};
    server->DrawPane(context, {0, 0, 100, 100}, 0xffffffffu, 7, "missing", 0);
    // Before Create there is no default window pane to fall back to, so nothing is drawn and
    // nothing fails.
    EXPECT_EQ(0u, Calls().Count("DrawPrimitive"));
    ASSERT_TRUE(Load(""));
    Calls().Clear();
    // 20 wide with corner 32: no corners; the frame's two edge textures failed to load.
    server->DrawPane(context, {0, 0, 20, 100}, 0xffffffffu, 7, "missing", 0);
    EXPECT_EQ(0u, Calls().Count("DrawPrimitive"));
}

TEST_F(GfxServerTest, PanesDrawEdgesAndCornersMirroredWhereTheFrameHasOneSide)
{
    // The textures must really load here, because a piece whose texture is missing is not drawn.
    texgen::DdsLayout layout;
    layout.width = layout.height = 8;
    const std::string texture = m_folder.Write("edge.dds", texgen::MakeDds(layout, std::vector<uint8_t>(8 * 8 * 4, 0xFF)));
    // The theme gives one side of each kind: left bar, top bar and top left corner. The empty
    // Scrolls and GlyphButtons sections are needed to avoid the parse error of a themes file
    // without them.
    const std::string themes = "<Themes><Frames><Item name=\"f\" barTexWidth=\"4\" cornerSize=\"32\" bar_l=\"" + texture +
                               "\" bar_t=\"" + texture + "\" corner_tl=\"" + texture +
                               "\"/></Frames><Backgrounds/><Panes><Item name=\"p\" frameOut=\"f\"/></Panes>"
                               "<Scrolls/><GlyphButtons/></Themes>";
    framesPath = Set(CVAR(ui_pathToFrames), m_folder.Write("frames.xml", themes).c_str());
    ASSERT_TRUE(server->Create(CStr(m_folder.Write("schema.xml", "<resource><schema/></resource>").c_str())));
    UiDrawContext context;
    context.rect = context.visibleRect = {0, 0, 1024, 768};
    // Position and texture coordinates of two opposite corners of a quad, its vertices 0 and 2. A
    // mirrored piece has its u or v running from 1 to 0.
    struct Piece {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    // 20 wide with corner 32: no corners, the edges span the full height and width; the right
    // edge mirrors the left one and the bottom the top.
    server->DrawPane(context, {0, 0, 20, 100}, 0xffffffffu, 7, "p", 0);
    const Piece narrow[] = {
        {0, 0, 4, 100, 0, 0, 1, 1},
        {16, 0, 20, 100, 1, 0, 0, 1},
        {0, 0, 20, 4, 0, 0, 1, 1},
        {0, 96, 20, 100, 0, 1, 1, 0},
    };
    // Each piece is a quad of four vertices. Only the first 16 of those read belong to this pane
    // and are compared.
    std::vector<tkx::ScreenVertex> v = Drawn(4 * 8);
    for (size_t i = 0; i < std::size(narrow); ++i) {
        const Piece& p = narrow[i];
        const tkx::ScreenVertex& a = v[4 * i];
        const tkx::ScreenVertex& b = v[4 * i + 2];
        EXPECT_EQ((std::vector<float>{p.x0, p.y0, p.x1, p.y1, p.u0, p.v0, p.u1, p.v1}),
                  (std::vector<float>{a.x, a.y, b.x, b.y, a.u, a.v, b.u, b.v}))
            << "piece " << i;
    }
    // 100 x 100: edges between the corners, then the four corners from corner_tl mirrored.
    server->DrawPane(context, {0, 0, 100, 100}, 0xffffffffu, 7, "p", 0);
    const Piece wide[] = {
        {0, 32, 4, 68, 0, 0, 1, 1},          {96, 32, 100, 68, 1, 0, 0, 1}, {32, 0, 68, 4, 0, 0, 1, 1},
        {32, 96, 68, 100, 0, 1, 1, 0},       {0, 0, 32, 32, 0, 0, 1, 1},    {68, 0, 100, 32, 1, 0, 0, 1},
        {0, 68, 32, 100, 0, 1, 1, 0},        {68, 68, 100, 100, 1, 1, 0, 0},
    };
    // The narrow pane's four quads fill vertices 0 to 15, so this pane starts at 16 and its eight
    // quads end at 48. Its edges run from 32 to 68, which is 100 less a corner of 32 at each end.
    v = Drawn(4 * 12);
    for (size_t i = 0; i < std::size(wide); ++i) {
        const Piece& p = wide[i];
        const tkx::ScreenVertex& a = v[16 + 4 * i];
        const tkx::ScreenVertex& b = v[16 + 4 * i + 2];
        EXPECT_EQ((std::vector<float>{p.x0, p.y0, p.x1, p.y1, p.u0, p.v0, p.u1, p.v1}),
                  (std::vector<float>{a.x, a.y, b.x, b.y, a.u, a.v, b.u, b.v}))
            << "piece " << i;
    }
}

TEST_F(GfxServerTest, TabStripsLeaveTheSelectedTabOpenToTheContent)
{
    texgen::DdsLayout layout;
    layout.width = layout.height = 8;
    const std::string texture = m_folder.Write("edge.dds", texgen::MakeDds(layout, std::vector<uint8_t>(8 * 8 * 4, 0xFF)));
    // The pane is named defaultTab because the unknown name passed to the draw call falls back to
    // it. The frame has no corners, so the tabs are made of edges alone.
    const std::string themes = "<Themes><Frames><Item name=\"f\" barTexWidth=\"4\" bar_l=\"" + texture +
                               "\" bar_t=\"" + texture + "\"/></Frames><Backgrounds/><Panes><Item name=\"defaultTab\" "
                               "frameOut=\"f\"/></Panes><Scrolls/><GlyphButtons/></Themes>";
    framesPath = Set(CVAR(ui_pathToFrames), m_folder.Write("frames.xml", themes).c_str());
    ASSERT_TRUE(server->Create(CStr(m_folder.Write("schema.xml", "<resource><schema/></resource>").c_str())));
    UiDrawContext context;
    context.rect = context.visibleRect = {0, 0, 1024, 768};
    // The second tab, index 1, is the selected one and spans x from 100 to 180; both tabs end at y
    // 30, where the content begins.
    const tkx::Vector<UiRect> tabs = {{10, 0, 80, 30}, {100, 0, 80, 30}};
    // Edges only: the joint is -barUsedWidth, so the content's top edge stops 4 units inside
    // the selected tab on either side.
    Calls().Clear();
    server->DrawTabButtons(context, {0, 0, 300, 200}, 0xffffffffu, 30, tabs, 1, 2, "missing", 0);
    // Colour and alpha come from the texture alone, never from the vertices.
    const std::vector<std::string> calls = Calls().Texts();
    // Tells whether exactly this stage 0 setting was recorded since the calls were cleared. With
    // SELECTARG1 the first argument passes through unmodified, so it is enough that this argument
    // is not the vertex colour.
    const auto stageZero = [&](uint32_t type, uint32_t value) {
        const std::string text = "SetTextureStageState(0," + std::to_string(type) + "," + std::to_string(value) + ")";
        return std::find(calls.begin(), calls.end(), text) != calls.end();
    };
    for (const D3DTEXTURESTAGESTATETYPE type : {D3DTSS_COLOROP, D3DTSS_ALPHAOP})
        EXPECT_TRUE(stageZero(type, D3DTOP_SELECTARG1)) << type;
    for (const D3DTEXTURESTAGESTATETYPE type : {D3DTSS_COLORARG1, D3DTSS_ALPHAARG1})
        EXPECT_FALSE(stageZero(type, D3DTA_DIFFUSE)) << type;
    const std::vector<tkx::ScreenVertex> v = Drawn(4 * 4);
    // Quads 0 and 1 are the content's sides, 2 and 3 the two pieces of its top. The left piece
    // ends at 100 + 4 = 104 and the right one starts at 180 - 4 = 176, leaving the gap under the
    // selected tab.
    EXPECT_FLOAT_EQ(0, v[4 * 2].x);
    EXPECT_FLOAT_EQ(30, v[4 * 2].y);
    EXPECT_FLOAT_EQ(104, v[4 * 2 + 2].x);
    EXPECT_FLOAT_EQ(176, v[4 * 3].x);
    EXPECT_FLOAT_EQ(300, v[4 * 3 + 2].x);
    // The content's sides, its top in two pieces and its bottom (the top mirrored); 3 edges a tab.
    EXPECT_EQ(11u, Calls().Count("DrawPrimitive"));
}

}  // namespace
