// A render device on the recording backend at 1024 x 768 with a font manager, and a temporary
// folder for fonts files and their pages (loaded by absolute path).
#pragma once
#include "dxrender9/RecordingDeviceFixture.h"
#include "Engine/ui/Font.h"
#include "Engine/ui/FontManager.h"
#include "support/TempFolder.h"
#include "tools/texgen/DdsWriter.h"

#include <memory>
#include <string>
#include <vector>

class FontManagerTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        m_screenWidth = Set(CVAR(r_width), "1024");
        m_screenHeight = Set(CVAR(r_height), "768");
        ASSERT_TRUE(Bring());
        m_fonts = std::make_unique<tkx::FontManager>(m_device);
    }
    void TearDown() override { m_fonts.reset(); }

    int System(float height, unsigned codePage = 1252)
    {
        return m_fonts->GetFont("DejaVu Sans", height, false, 0, codePage);
    }

    // An 8 x 8 A8R8G8B8 page in the folder; its absolute path.
    std::string WritePage(const std::string& name)
    {
        texgen::DdsLayout layout;
        layout.width = layout.height = 8;
        return m_folder.Write(name, texgen::MakeDds(layout, std::vector<uint8_t>(8 * 8 * 4, 0xFF)));
    }
    // Writes a fonts file holding the items and points ui_pathToFonts at it.
    void WriteFontsFile(const std::string& items)
    {
        m_fontsPath.reset();
        const std::string path = m_folder.Write("fonts.xml", "<Fonts>\n" + items + "</Fonts>\n");
        m_fontsPath = Set(CVAR(ui_pathToFonts), path.c_str());
    }
    // An item of one page (page.dds) with one glyph for 'A'.
    std::string Item(const std::string& name, float height, float heightVirtual)
    {
        return "<Item name=\"" + name + "\" height=\"" + std::to_string(height) + "\" heightVirtual=\"" +
               std::to_string(heightVirtual) + "\" file=\"" + WritePage("page.dds") +
               "\"><Symbol value=\"A\" abc=\"1 6 1\" tcs=\"0 0 0 0.5 0.5\"/></Item>\n";
    }

    test::TempFolder m_folder;
    std::unique_ptr<test::CVarOverride> m_screenWidth, m_screenHeight, m_fontsPath;
    std::unique_ptr<tkx::FontManager> m_fonts;
};
