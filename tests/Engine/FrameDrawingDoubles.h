// Doubles for the frame-drawing tests: a render device that records the drawing operations and
// answers with scripted figures, an interface drawing that records every text and rectangle and
// measures a text as 8 x 12 pixels per character, and an application that is not started but
// holds these doubles as its device, text output, console and sound manager.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IUiDrawing.h"
#include "dxrender9/CDevice.h"
#include "sound/ISoundManager.h"
#include "support/CVarOverride.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace frametest {

// One DrawText call. The font is the id passed by the caller, which can be compared with the
// number SelectFontByName returned; the integer argument before it is not kept.
struct Text {
    float x, y;
    uint32_t colour;
    std::string text;
    int font;
};

// One rectangle from any of the drawing calls, told apart by kind. It holds two corners, not a
// corner and a size; calls without texture coordinates are entered as 0 to 1, and strings as all
// zeros.
struct Rect {
    std::string kind;
    float x0, y0, x1, y1, u0, v0, u1, v1;
    uint32_t colour;
};

// The lists grow in call order and are not cleared here, so a test that looks at a single frame
// has to empty them itself.
class RecordingUi final : public tkx::IUiDrawing {
public:
    void RenderWindows() override { calls.push_back("windows"); }
    // The id is the number of selections so far, so the first is 1 and asking twice for the same
    // font gives two ids. fonts[id - 1] holds its description, cut to 127 characters.
    int SelectFontByName(const char* face, float size, int option0, int option1, int option2) override
    {
        char line[128];
        snprintf(line, sizeof line, "%s %.1f %d %d %d", face, double(size), option0, option1, option2);
        fonts.push_back(line);
        return current = int(fonts.size());
    }
    int GetCurrentFontId() override { return current; }
    // The font is ignored, so expected positions can be worked out by hand: "12345" measures 40 by
    // 12.
    void GetTextExtent(const CStr& text, float size[2], int) override
    {
        size[0] = 8.0f * float(text.Length());
        size[1] = 12.0f;
    }
    bool DrawText(float x, float y, uint32_t colour, const CStr& text, int, int font) override
    {
        texts.push_back({x, y, colour, text.c_str(), font});
        return true;
    }
    void DrawString(const CStr& text, float x, float y, float w, float h, int, int, int) override
    {
        // Width and height become the second corner: x 10 and w 20 are stored as 10 and 30. The
        // text goes into kind after "string ", as Rect has no field for it.
        rects.push_back({std::string("string ") + text.c_str(), x, y, x + w, y + h, 0, 0, 0, 0, 0});
    }
    void DrawTexturedRect(float x, float y, float w, float h, uint32_t colour) override
    {
        rects.push_back({"textured", x, y, x + w, y + h, 0, 0, 1, 1, colour});
    }
    void DrawUiRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    uint32_t colour) override
    {
        rects.push_back({"ui", x0, y0, x1, y1, u0, v0, u1, v1, colour});
    }
    void DrawSpriteRect(float x0, float y0, float x1, float y1, uint32_t colour) override
    {
        rects.push_back({"sprite", x0, y0, x1, y1, 0, 0, 1, 1, colour});
    }
    // The arguments come corner by corner, each position followed by its texture coordinates,
    // while Rect keeps positions before coordinates; the order is changed on storing.
    void DrawSpriteRectUV(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1,
                          uint32_t colour) override
    {
        rects.push_back({"spriteUV", x0, y0, x1, y1, u0, v0, u1, v1, colour});
    }

    // The pointers lead into texts, so they hold only until the next DrawText or a clear of the
    // list.
    std::vector<const Text*> TextsWith(const std::string& part) const
    {
        std::vector<const Text*> found;
        for (const Text& text : texts)
            if (text.text.find(part) != std::string::npos)
                found.push_back(&text);
        return found;
    }

    std::vector<std::string> calls;
    std::vector<std::string> fonts;
    std::vector<Text> texts;
    std::vector<Rect> rects;
    int current = 0;
};

// Calls that a test may want to follow go into one list as text, so their order can be compared;
// the public fields below script the answers.
class RecordingDevice final : public tkx::CDevice {
public:
    struct Draw {
        int kind, first, count;
    };

    int CheckDevice() override { return checkResult; }
    // The comma operator records the call first and then yields the result. With beginResult false
    // the call is still recorded.
    bool BeginScene() override { return record("BeginScene"), beginResult; }
    bool EndScene() override { return record("EndScene"), true; }
    bool Present() override { return record("Present"), true; }
    // The flags go into the call list, the colour into a field that keeps the last clear alone.
    void Clear(uint32_t flags, D3DCOLOR colour) override
    {
        record("Clear " + std::to_string(flags));
        clearColour = colour;
    }
    // Stencil is the one feature that can be switched on; any other query gets false.
    bool GetFeature(int feature) override { return feature == tkx::FEATURE_STENCIL && stencil; }
    void GetViewport(D3DVIEWPORT9* viewport) override
    {
        *viewport = D3DVIEWPORT9{};
        viewport->Width = uint32_t(width);
        viewport->Height = uint32_t(height);
    }
    const char* GetBackBufferFormatName(int*) override { return "A8R8G8B8"; }
    // Scales from a virtual screen of 1024 by 768: at a width of 2048, x 512 becomes 1024. At the
    // default size the coordinates stay as they are.
    void VirtualToScreen(float& x, float& y) override
    {
        x = x * float(width) / 1024.0f;
        y = y * float(height) / 768.0f;
    }
    bool Screenshot(const char* name, int w, int h) override
    {
        // A null name is written as "-", because a std::string must not be built from a null
        // pointer.
        record("Screenshot " + std::string(name ? name : "-") + " " + std::to_string(w) + " " + std::to_string(h));
        return true;
    }
    void ResetFrameStatistics() override { record("ResetFrameStatistics"); }
    void GetFrameStatistics(tkx::FrameStatistics* statistics) override { *statistics = frame; }
    void GetResourceStatistics(tkx::ResourceStatistics* statistics) override { *statistics = resources; }
    void PrintEffectStatistics() override { record("PrintEffectStatistics"); }
    // Reserves five floats per vertex, so 4 vertices give 20 floats, and hands out handle 7 every
    // time. All buffers share this one store, and a new one wipes the last.
    int CreateVertexBuffer(int* handle, tkx::VertexType type, int count, const char* name, uint32_t usage) override
    {
        record("CreateVertexBuffer " + std::to_string(int(type)) + " " + std::to_string(count) + " " + name + " " +
               std::to_string(usage));
        vertices.assign(size_t(count) * 5, 0.0f);
        return *handle = 7;
    }
    // Ignores the handle and hands out the store from its start, never wrapped, so a test can read
    // in vertices what the caller wrote. The store is not resized here, so count has to stay
    // within that of the last CreateVertexBuffer.
    void* LockVertexBufferStreaming(int, int count, int* first, bool* wrapped) override
    {
        locked = count;
        *first = 0;
        *wrapped = false;
        return vertices.data();
    }
    void UnlockVertexBuffer(int) override {}
    void SetStreamSource(int, int) override {}
    // Kept apart from calls, so the order of draws is known among themselves but not against the
    // state changes.
    bool DrawPrimitive(int kind, int first, int count) override
    {
        draws.push_back({kind, first, count});
        return true;
    }
    HRESULT SetAlphaTest(int32_t, bool) override { return D3D_OK; }
    void SetTextureOp(int stage, int channel, int mode) override
    {
        record("TextureOp " + std::to_string(stage) + " " + std::to_string(channel) + " " + std::to_string(mode));
    }
    void DisableTextureStage(int) override {}
    bool SetTexture(int stage, tkx::TexHandle texture, double) override
    {
        record("SetTexture " + std::to_string(stage) + " " + std::to_string(texture));
        return true;
    }
    // Pushes and pops are both recorded, so a test can check that they balance, for instance by
    // comparing Count("PushFog") with Count("PopFog"). Depth and blend pushes carry their mode in
    // the text.
    HRESULT PushAndSetDepthMode(int32_t mode) override { return record("PushDepth " + std::to_string(mode)), D3D_OK; }
    HRESULT PopDepthMode() override { return record("PopDepth"), D3D_OK; }
    HRESULT SetDepthMode(int32_t, bool) override { return D3D_OK; }
    HRESULT PushAndSetFogEnable(bool) override { return record("PushFog"), D3D_OK; }
    HRESULT PopFogEnable() override { return record("PopFog"), D3D_OK; }
    HRESULT PushAndSetBlendMode(int32_t mode) override { return record("PushBlend " + std::to_string(mode)), D3D_OK; }
    HRESULT PopBlendMode() override { return record("PopBlend"), D3D_OK; }
    HRESULT SetBlendMode(int32_t, bool) override { return D3D_OK; }
    HRESULT PushAndSetMultisampleAntialias(bool) override { return record("PushAntialias"), D3D_OK; }
    HRESULT PopMultisampleAntialias() override { return record("PopAntialias"), D3D_OK; }
    int ReleaseTexture(tkx::TexHandle& texture) override
    {
        // Recorded before the handle is overwritten, as the entry would otherwise read -1.
        record("ReleaseTexture " + std::to_string(texture));
        texture = -1;
        return 0;
    }

    // Compares the whole text, arguments included: Count("Clear") does not find an entry "Clear
    // 3".
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<Draw> draws;
    std::vector<float> vertices;
    int locked = 0;
    int checkResult = 1;
    bool beginResult = true;
    bool stencil = false;
    int width = 1024, height = 768;
    D3DCOLOR clearColour = 0;
    tkx::FrameStatistics frame{};
    tkx::ResourceStatistics resources{};

private:
    void record(const std::string& call) { calls.push_back(call); }
};

class FrameApplication final : public tkx::tkxApplication {
public:
    FrameApplication() : tkxApplication("Skidrail.log")
    {
        // Set in the body because the doubles are members, built after the base class. AddRef
        // gives the application a reference of its own on the device.
        m_device = &device;
        device.AddRef();
        SetUiDrawing(&ui);
    }
    ~FrameApplication() override
    {
        // Members are destroyed before the base class, so the base destructor would otherwise meet
        // a pointer to a device that is already gone.
        m_device = nullptr;
        // Gives back the reference that SetSound took; without a sound manager there is none.
        if (m_sound)
            m_sound->Release();
    }

    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    // Keeps the argument of each call, so the size of redraws is also the number of calls.
    void RenderDebugInfo(bool redrawAll) override { redraws.push_back(redrawAll); }
    void UpdateGame() override {}
    void OnLoopPass() override {}

    void SetConsole(tkx::IConsole* console) { m_console = console; }
    void SetSound(tkx::ISoundManager* sound)
    {
        m_sound = sound;
        m_sound->AddRef();
    }
    // Raises the request and sets or clears continuous capture with it. StopCapture ends the
    // continuous part and leaves a pending request alone.
    void RequestScreenshot(bool continuous)
    {
        m_screenshotRequest = 1;
        m_continuousCapture = continuous ? 1 : 0;
    }
    void StopCapture() { m_continuousCapture = 0; }
    // Releases the devices as the shutdown does (the device double stays alive as a member).
    void ReleaseForTest()
    {
        // The extra reference makes up for the one that ReleaseDevices drops, since the device is
        // a member and must not be deleted by its count. The pointer is then set again for further
        // use.
        device.AddRef();
        ReleaseDevices();
        m_device = &device;
    }
    void SetDisplayModeChanged() { m_displayModeChanged = 1; }
    const tkx::StatisticsOverlay& Overlay() const { return m_statsOverlay; }

    // Drawn on the test's thread, as the main loop does when no render thread draws.
    test::CVarOverride sameThread{tkx::g_Kernel->GetEngineCfg()->mt_render_in_separate_thread, "no"};
    // Held by value and public, so tests script and read the doubles directly; they must not be
    // used after the application is destroyed.
    RecordingDevice device;
    RecordingUi ui;
    std::vector<bool> redraws;
};

}  // namespace frametest
