// The test font of the UI server's tests, as a fonts-file item: 12 units high (12 pixels at a
// viewport 1024 wide), every letter, digit and code character 10 wide with a 10 x 12 quad, the
// space 5 wide, on one opaque white page. A schema that makes it the four standard fonts, and
// an application (not started) over a given device that owns the quad batch.
#pragma once
#include "Engine/tkxapp.h"
#include "support/TempFolder.h"
#include "tools/texgen/DdsWriter.h"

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

// The fonts-file item of the test font, its page written into the folder.
inline std::string TestFontItem(test::TempFolder& folder)
{
    texgen::DdsLayout layout;
    layout.width = layout.height = 64;
    const std::string page = folder.Write("glyphs.dds", texgen::MakeDds(layout, std::vector<uint8_t>(64 * 64 * 4, 0xFF)));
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

// A schema whose four standard fonts are the test font.
inline std::string TestFontSchema()
{
    std::string schema = "<resource><schema";
    for (const char* font : {"title", "wnd", "tooltip", "misc"})
        schema += std::string(" ") + font + "FontFace=\"Test\" " + font + "FontType=\"1\"";
    return schema + "/></resource>";
}
