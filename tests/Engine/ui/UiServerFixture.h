// A UI server on the recording device whose four standard fonts are one test font of the fonts
// file: 12 units high (12 pixels at 1024 x 768), every letter, digit and code character 10
// wide with a 10 x 12 quad, the space 5 wide. The application (not started) owns the quad batch
// the text drawer fills.
#pragma once
#include "Engine/renderHelpers.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/FontFixture.h"
#include "Engine/ui/GfxServer.h"

#include <string>
#include <vector>

class UiApplication final : public tkx::tkxApplication {
public:
    explicit UiApplication(tkx::IDevice* device) : tkxApplication("Skidrail.log") { m_device = device; }
    ~UiApplication() override
    {
        m_device = nullptr;
        m_sound = nullptr;
    }
    void SetSoundManager(tkx::ISoundManager* sound) { m_sound = sound; }
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}
};

class UiServerTest : public FontManagerTest {
protected:
    void SetUp() override
    {
        FontManagerTest::SetUp();
        app = std::make_unique<UiApplication>(m_device);
        WriteFontsFile(TestFontItem());
        framesPath = Set(CVAR(ui_pathToFrames), m_folder.Write("frames.xml", "<Themes/>").c_str());
        server = std::make_unique<tkx::GfxServer>(m_device);
        server->SetReady();
        std::string schema = "<resource><schema";
        for (const char* font : {"title", "wnd", "tooltip", "misc"})
            schema += std::string(" ") + font + "FontFace=\"Test\" " + font + "FontType=\"1\"";
        schema += "/></resource>";
        ASSERT_TRUE(server->Create(CStr(m_folder.Write("schema.xml", schema).c_str())));
        font = server->GetFontById(0);
        ASSERT_NE(nullptr, font);
        ASSERT_STREQ("Test", font->GetName().c_str());
    }
    void TearDown() override
    {
        server.reset();
        app.reset();
        FontManagerTest::TearDown();
    }
    std::string TestFontItem()
    {
        texgen::DdsLayout layout;
        layout.width = layout.height = 64;
        const std::string page =
            m_folder.Write("glyphs.dds", texgen::MakeDds(layout, std::vector<uint8_t>(64 * 64 * 4, 0xFF)));
        std::string item = "<Item name=\"Test\" height=\"12\" heightVirtual=\"12\" file=\"" + page + "\">";
        const auto symbol = [&](const std::string& value, const char* abc) {
            item += "<Symbol value=\"" + value + "\" abc=\"" + abc + "\" tcs=\"0 0 0 0.15625 0.1875\"/>";
        };
        for (char c : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#@|$"))
            symbol(std::string(1, c), "0 10 0");
        symbol("&amp;", "0 10 0");
        symbol(" ", "0 5 0");
        return item + "</Item>\n";
    }
    // The screen quads of the last batch the application drew.
    std::vector<tkx::ScreenVertex> BatchVertices(int quads) const
    {
        const tkx::ScreenVertex* first = app->GetQuadBatch().screenVertices.get();
        return std::vector<tkx::ScreenVertex>(first, first + 4 * quads);
    }

    std::unique_ptr<test::CVarOverride> framesPath;
    std::unique_ptr<UiApplication> app;
    std::unique_ptr<tkx::GfxServer> server;
    const tkx::Font* font = nullptr;
};
