// framedemo [picture file]: brings the render device up on a 640 x 480 window of its own, draws
// one frame through it (a full-screen quad with a checker texture, a pre-transformed triangle in
// vertex colours, overlapping translucent rectangles from a pool field drawn indexed with its
// base vertex index), presents it, reads the presented frame back and writes it as PNG, by
// default "framedemo.png" in the current folder. The device's log goes to "framedemo.log".
// Exit code 0 when the frame was drawn and written. Headless machines run it with
// SDL_VIDEODRIVER=offscreen.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Engine/DeviceValues.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "dxrender9/VertexTypes.h"
#include "platform/d3d9gl/ReadBackImage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;
// The checker squares are 8 texels wide, so 64 texels give 8 squares a side.
constexpr int kCheckerSize = 64;
constexpr int kNoDepth = 0;

// Buffers are filled through a cast pointer, so the field order and the size (seven 4-byte fields,
// 28 bytes) have to match the vertex format the buffers are created with. Positions are already in
// pixels.
struct ScreenVertex {  // VERTEX_XYZWCT1
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

// Rectangle corners clockwise from the top left.
void WriteRectangle(ScreenVertex* v, float left, float top, float right, float bottom, uint32_t color)
{
    // Going round the outline lets indices 0 to 3 form a triangle fan: triangles 0-1-2 and 0-2-3
    // cover the rectangle.
    v[0] = {left, top, 0.5f, 1, color, 0, 0};
    v[1] = {right, top, 0.5f, 1, color, 1, 0};
    v[2] = {right, bottom, 0.5f, 1, color, 1, 1};
    v[3] = {left, bottom, 0.5f, 1, color, 0, 1};
}

// The frame's resources, released with the device still up.
struct FrameResources {
    // Held by reference, so the device has to outlive this object.
    tkx::CDevice& device;
    // Handles start at -1, meaning not created; 0 counts as a valid handle in the destructor's
    // tests.
    tkx::TexHandle checker = -1;
    int triangle = -1;
    int indices = -1;
    tkx::VbPoolField fields[3] = {};

    explicit FrameResources(tkx::CDevice& owner) : device(owner)
    {
        // The empty initialiser leaves each handle at 0, which the destructor would take for a
        // real field and release.
        for (tkx::VbPoolField& field : fields)
            field.handle = -1;
    }
    // Works after a Create that stopped half-way, because it releases just the handles that were
    // filled in.
    ~FrameResources()
    {
        for (tkx::VbPoolField& field : fields)
            if (field.handle >= 0)
                device.ReleaseVbPoolField(field);
        if (indices >= 0)
            device.ReleaseIndexBuffer(indices);
        if (triangle >= 0)
            device.ReleaseVertexBuffer(triangle);
        if (checker >= 0)
            device.ReleaseTexture(checker);
    }

    // Stops at the first failure and leaves what exists so far to the destructor.
    bool Create()
    {
        if (device.CreateTexture(&checker, "$Checker", kCheckerSize, kCheckerSize, 2) < 0)
            return false;
        std::vector<uint32_t> texels(size_t(kCheckerSize) * kCheckerSize);
        // The parity of the square's column plus row picks the colour: texel (8, 0) gives 1, the
        // lighter one, and texel (8, 8) gives 2, the darker one.
        for (int y = 0; y < kCheckerSize; ++y)
            for (int x = 0; x < kCheckerSize; ++x)
                texels[size_t(y) * kCheckerSize + x] = ((x / 8 + y / 8) % 2) ? 0xFF2A3F5F : 0xFF16202F;
        if (!device.WriteTexturePixels(checker, kCheckerSize, kCheckerSize, texels.data(), 4, 0))
            return false;

        if (device.CreateVertexBuffer(&triangle, tkx::VERTEX_XYZWCT1, 3, "framedemo triangle", 0) < 0)
            return false;
        auto* t = static_cast<ScreenVertex*>(device.LockVertexBuffer(triangle, 3, 0, 0));
        if (!t)
            return false;
        // The texture coordinates stay 0 because Draw selects the vertex colour for this triangle.
        t[0] = {320, 40, 0.5f, 1, 0xFFFF0000, 0, 0};
        t[1] = {560, 420, 0.5f, 1, 0xFF0000FF, 0, 0};
        t[2] = {80, 420, 0.5f, 1, 0xFF00FF00, 0, 0};
        device.UnlockVertexBuffer(triangle);

        // One set of four indices serves all three rectangles; the base vertex index set in Draw
        // moves it to each field's vertices.
        if (device.CreateIndexBuffer(&indices, 4, false) < 0)
            return false;
        uint16_t* fan = device.LockIndexBuffer(indices, 4, 0, 0);
        if (!fan)
            return false;
        for (uint16_t i = 0; i < 4; ++i)
            fan[i] = i;
        device.UnlockIndexBuffer(indices);

        // The alpha of 0x80 is about one half. Each rectangle is 240 x 180, so the first ends at
        // (300, 240) and overlaps the second, which starts at (200, 150), by 100 x 90 pixels.
        const struct {
            float left, top;
            uint32_t color;
        } rectangles[] = {{60, 60, 0x80FFD040}, {200, 150, 0x8040D0FF}, {340, 240, 0x80FFFFFF}};
        for (int i = 0; i < 3; ++i) {
            // The field is stored before it is locked, so the destructor still releases it when
            // the lock fails.
            fields[i] = device.AddVbPoolField(tkx::VERTEX_XYZWCT1, 4);
            auto* v = static_cast<ScreenVertex*>(device.LockVbPoolField(fields[i]));
            if (!v)
                return false;
            WriteRectangle(v, rectangles[i].left, rectangles[i].top, rectangles[i].left + 240, rectangles[i].top + 180,
                           rectangles[i].color);
            device.UnlockVbPoolField(fields[i]);
        }
        return true;
    }

    // Results are gathered with "&& ok" on the right, so a failed draw does not keep later calls
    // from running: both pops, EndScene and Present are reached in every case.
    bool Draw()
    {
        bool ok = device.BeginScene();
        device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000);
        device.SetTextureOp(0, tkx::kColourChannel, tkx::kSelectTexture);
        device.SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectTexture);
        // The background leaves the depth buffer alone, as post passes do.
        device.PushAndSetDepthMode(kNoDepth);
        ok = device.SetTexture(0, checker, 0) && device.DrawFullScreenQuad(false) && ok;
        device.PopDepthMode();

        // The texture and the texture operations of the background are replaced here; otherwise
        // the triangle and the rectangles would go on selecting the texture instead of their
        // vertex colours.
        device.ResetTexture(0);
        device.SetTextureOp(0, tkx::kColourChannel, tkx::kSelectVertexColour);
        device.SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectVertexColour);
        device.SetVertexBuffer(triangle);
        ok = device.DrawPrimitive(tkx::PRIMITIVE_TRIANGLE_LIST, 0, 1) && ok;

        // The rectangles blend with what is already drawn, so they come after the background and
        // the triangle, and a later one lies over an earlier one.
        device.PushAndSetBlendMode(tkx::kBlendAlpha);
        for (const tkx::VbPoolField& field : fields) {
            device.SetVbPoolField(field);
            // The field's offset is added to each index: with an offset of 8, indices 0 to 3 fetch
            // vertices 8 to 11.
            device.SetIndices(indices, field.offset);
            ok = device.DrawIndexedPrimitive(tkx::PRIMITIVE_TRIANGLE_FAN, 0, 4, 0, 2) && ok;
        }
        device.PopBlendMode();
        ok = device.EndScene() && ok;
        return device.Present() && ok;
    }
};

bool DrawFrame(const std::string& picturePath)
{
    tkx::StandaloneDevice standalone(kWidth, kHeight, "framedemo");
    tkx::CDevice* device = standalone.Get();
    if (!device) {
        tkx::LogF(tkx::LOG_ERROR, "framedemo: %s", standalone.Error().c_str());
        return false;
    }
    // Declared after the standalone device and so destroyed before it, which lets the releases run
    // on a live device.
    FrameResources frame(*device);
    bool ok = frame.Create();
    // Reset after Create, so that the printed counts cover the drawing and not the set-up.
    device->ResetFrameStatistics();
    ok = ok && frame.Draw();
    tkx::FrameStatistics statistics = {};
    device->GetFrameStatistics(&statistics);
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    // The chain stops at the first failure. If creating or drawing fails, nothing is read back and
    // the message below reports a 0x0 frame.
    ok = ok && Succeeded(device->GetD3DDevice()->ReadBackBuffer(pixels, width, height)) &&
         d3d9gl::WriteReadBackPng(picturePath, pixels, width, height);
    std::printf("framedemo: %u draw calls, %u indexed draw calls, %u primitives; %ux%u frame %s %s\n",
                statistics.drawCalls, statistics.indexedDrawCalls, statistics.primitives, width, height,
                ok ? "written to" : "not written to", picturePath.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string picturePath = argc > 1 ? argv[1] : "framedemo.png";
    if (!tkx::g_Kernel->OpenLog("framedemo.log")) {
        std::fprintf(stderr, "framedemo: cannot open the log framedemo.log\n");
        // Exit code 2 means that the log could not be opened; a frame that fails gives 1.
        return 2;
    }
    const bool ok = DrawFrame(picturePath);
    // DrawFrame has returned by now, so the device was torn down while the log was still open.
    tkx::g_Kernel->m_log->Close();
    return ok ? 0 : 1;
}
