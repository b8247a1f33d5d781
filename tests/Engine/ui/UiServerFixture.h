// A UI server on the recording device whose four standard fonts are the test font
// (UiTestFont.h). The application (not started) owns the quad batch the text drawer fills.
#pragma once
#include "Engine/renderHelpers.h"
#include "Engine/ui/FontFixture.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/UiTestFont.h"

#include <string>
#include <vector>

class UiServerTest : public FontManagerTest {
protected:
    void SetUp() override
    {
        FontManagerTest::SetUp();
        app = std::make_unique<UiApplication>(m_device);
        WriteFontsFile(TestFontItem(m_folder));
        framesPath = Set(CVAR(ui_pathToFrames), m_folder.Write("frames.xml", "<Themes/>").c_str());
        server = std::make_unique<tkx::GfxServer>(m_device);
        server->SetReady();
        ASSERT_TRUE(server->Create(CStr(m_folder.Write("schema.xml", TestFontSchema()).c_str())));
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
