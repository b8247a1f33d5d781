// The application's services: mouse settings and cursor, the main and render cameras with the
// projections between world and screen, camera save and load, music by name, interface fonts,
// the additional keyboard layout, clearing the screen, the process dump and the sound listener.
#include "Engine/tkxapp.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CVector2.h"
#include "Core/Stackwalker.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/MusicRenderParams.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/IDevice.h"
#include "sound/ISoundManager.h"

#include <cmath>
#include <cstdio>

namespace tkx {

namespace {

// Keeps two cameras: m_camera for the main thread and m_renderCamera for drawing, brought together
// in UpdateProjection, which also stores the view and projection matrices. WorldToScreen,
// ScreenToRay and GetProjectedSize work from those stored matrices, so they answer for the last
// UpdateProjection and not for later changes to m_camera. The other services are thin: they pass
// requests on to the window system, the device, the sound manager or the music server, and do
// little or nothing when that object is absent.
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 32000.0f;
constexpr float kDegreesToRadians = 0.0174533f;
constexpr int kMusicGroup = 0;

// Zero but for the two scales, the depth mapping of near 1 and far 32000, and w = z.
CMatrix Projection(float fovX, float fovY)
{
    // Each scale is the cotangent of a quarter of the stored angle: for 90 it is 1 / tan(22.5
    // degrees), about 2.414. ScreenToRay divides by the same scales, so both directions must keep
    // using this matrix.
    return CMatrix::Perspective(1.0f / std::tan(fovX * kDegreesToRadians * 0.25f),
                                1.0f / std::tan(fovY * kDegreesToRadians * 0.25f), kNearPlane, kFarPlane);
}

// offset is camera-relative; view turns it into the camera's axes, projection gives the scales.
CVector ProjectOffset(const CVector& offset, const CMatrix& view, const CMatrix& projection)
{
    const CVector p = view.TransformNormal(offset);
    const float w = static_cast<float>(CVAR(r_width).GetI());
    const float h = static_cast<float>(CVAR(r_height).GetI());
    // Perspective division, then a shift to the middle of the screen; y is subtracted because
    // pixel rows grow downwards. With a width of 1024, m11 = 1 and p = (1, 0, 2), x is 512 + 1024
    // / 4 = 768. The depth is returned as z, and only a positive one means a point in front of the
    // camera.
    return {w / 2 + w * p.x * projection.m11 / (2 * p.z), h / 2 - h * p.y * projection.m22 / (2 * p.z), p.z};
}

float ProjectedSize(const CVector& origin, const CMatrix& view, const CMatrix& projection, const CVector& point,
                    float size)
{
    // Only the distance of the point counts, not its direction: the size is measured as if it lay
    // straight ahead, so it does not change when the camera turns. With a width of 1024, m11 = 2,
    // size 10 and distance 100 the result is 102.4 pixels.
    const float distance = (point - origin).Length();
    // At the camera itself there is no screen width to measure.
    if (!(distance > 0.0f))
        return 0.0f;
    // The view's columns are the camera's own axes.
    CVector right, up, forward;
    view.GetAxes(right, up, forward);
    const CVector ahead = forward * distance;
    const CVector a = ProjectOffset(ahead, view, projection);
    const CVector b = ProjectOffset(ahead + right * size, view, projection);
    return std::fabs(a.x - b.x);
}

// A new child element of that name appended to parent.
ref_ptr<cmn::XmlNode> NewChild(cmn::XmlFile* file, cmn::XmlNode* parent, const char* name)
{
    // A null result stands for a failed creation as well as a failed append, so callers need just
    // one check.
    ref_ptr<cmn::XmlNode> child(file->CreateNode(cmn::XML_ELEMENT, name));
    if (!child || !parent->AppendChild(child.get()))
        return ref_ptr<cmn::XmlNode>();
    return child;
}

}  // namespace

bool tkxApplication::IsActive() const
{
    // The same condition the main loop uses to decide whether to run a frame.
    return m_active != 0 || CVAR(r_renderWhenInactive).GetB();
}

void tkxApplication::SetMouseSensitivity(float sensitivity)
{
    m_mouseSensitivity = sensitivity;
    const float lowest = CVAR(mouseMinSensitivity).GetF();
    const float highest = CVAR(mouseMaxSensitivity).GetF();
    // The lower limit is applied first, so if the two settings cross, the upper one wins. With
    // limits 0.5 and 5, a value of 9 becomes 5.
    if (m_mouseSensitivity < lowest)
        m_mouseSensitivity = lowest;
    if (m_mouseSensitivity > highest)
        m_mouseSensitivity = highest;
}

void tkxApplication::SetMousePos(float x, float y)
{
    const int px = static_cast<int>(std::lround(x));
    const int py = static_cast<int>(std::lround(y));
    // With the system cursor on, only the window system's pointer is moved and m_mouseX and
    // m_mouseY are not touched here.
    if (m_systemCursor) {
        if (m_windows && m_window)
            m_windows->WarpMouse(m_window, px, py);
        return;
    }
    m_mouseX = px;
    m_mouseY = py;
}

bool tkxApplication::SetSystemCursor(bool on)
{
    // While this is set, Frame draws on the main thread and does not hand the frame to the render
    // thread.
    m_systemCursor = on;
    if (on && m_device) {
        // The device is about to be used from this thread, so a frame in progress has to end
        // first.
        WaitForRenderThread();
        // The device's cursor takes the image the interface shows now.
        if (m_rootWnd) {
            const Cursor& cursor = m_rootWnd->GetCurrentCursor();
            const CVector2 spot = cursor.GetSpot();
            m_device->SetCursorCached(cursor.GetTexture(), static_cast<int>(std::lround(spot.x)),
                                      static_cast<int>(std::lround(spot.y)), 0);
        }
        m_device->ShowCursor(true);
    }
    ShowOsCursor(on);
    return true;
}

void tkxApplication::ShowOsCursor(bool show)
{
    if (m_windows)
        m_windows->ShowSystemCursor(show);
}

CameraParams& tkxApplication::GetCamera()
{
    AssertMainThread();
    return m_camera;
}

CameraParams& tkxApplication::GetRenderCamera()
{
    AssertRenderSide();
    return m_renderCamera;
}

void tkxApplication::UpdateProjection()
{
    // The field of view travels from the render camera to the main one, everything else the other
    // way. It must be copied first, and a field of view set only on m_camera is lost here. Call
    // this while no frame is being drawn, since it writes the render camera.
    m_camera.FovX = m_renderCamera.FovX;
    m_camera.FovY = m_renderCamera.FovY;
    m_camera.GetViewMatrix(m_cameraView);
    m_cameraProjection = Projection(m_camera.FovX, m_camera.FovY);
    m_renderCamera = m_camera;
}

CVector tkxApplication::WorldToScreen(const CVector& offset) const
{
    // The offset is relative to the camera: callers subtract the camera's origin from a world
    // point first.
    return ProjectOffset(offset, m_cameraView, m_cameraProjection);
}

CVector tkxApplication::ScreenToRay(const CVector2& pixel) const
{
    const float w = static_cast<float>(CVAR(r_width).GetI());
    const float h = static_cast<float>(CVAR(r_height).GetI());
    // Undoes ProjectOffset for a depth of 1: the pixel is mapped to -1..1 and divided by the
    // scales. In 1024 x 768 the pixel (512, 384) gives (0, 0, 1), straight ahead.
    const CVector view{(2 * pixel.x / w - 1) / m_cameraProjection.m11, -(2 * pixel.y / h - 1) / m_cameraProjection.m22,
                       1.0f};
    // The transpose of a rotation is its inverse, so this turns the ray from the camera's axes
    // back to the world's.
    return m_cameraView.TransformNormalTransposed(view).Normalized();
}

float tkxApplication::GetProjectedSize(const CVector& point, float size) const
{
    return ProjectedSize(m_camera.WorldOrigin, m_cameraView, m_cameraProjection, point, size);
}

float tkxApplication::GetRenderProjectedSize(const CVector& point, float size)
{
    const CameraParams& camera = GetRenderCamera();
    // Prefers the projection the device holds and falls back to the main camera's. The view is
    // rebuilt from the render camera, because m_cameraView belongs to the main one.
    const CMatrix* projection = m_device ? m_device->GetProjectionMatrix() : nullptr;
    CMatrix view;
    camera.GetViewMatrix(view);
    return ProjectedSize(camera.WorldOrigin, view, projection ? *projection : m_cameraProjection, point, size);
}

bool tkxApplication::SaveCameraToXml(cmn::XmlFile* file, cmn::XmlNode* parent)
{
    if (!file || !parent)
        return false;
    ref_ptr<cmn::XmlNode> camera = NewChild(file, parent, "Camera");
    if (!camera || !m_camera.WriteToXmlNode(camera.get()))
        return false;
    // Appended even when there is no cinematic, so a saved parent has both elements. A failure
    // here leaves the camera element already in place.
    ref_ptr<cmn::XmlNode> cinematic = NewChild(file, parent, "Cinematic");
    if (!cinematic)
        return false;
    if (m_cinematic)
        m_cinematic->WriteStateToXml(file, cinematic.get());
    return true;
}

bool tkxApplication::LoadCameraFromXml(cmn::XmlFile* file, cmn::XmlNode* parent)
{
    if (!file || !parent)
        return false;
    // An empty node that FirstChild points at the element it finds, used for both lookups. A
    // missing element is skipped and its state stays as it was, so true does not mean that
    // anything was read.
    ref_ptr<cmn::XmlNode> child(file->CreateNode(cmn::XML_EMPTY));
    if (!child)
        return false;
    if (parent->FirstChild(child.get(), "Camera"))
        m_camera.ReadFromXmlNode(child.get());
    if (m_cinematic && parent->FirstChild(child.get(), "Cinematic"))
        m_cinematic->ReadStateFromXml(file, child.get());
    return true;
}

bool tkxApplication::PlayMusic(const CStr& name, bool loop, bool immediate)
{
    DataServer* music = m_dataServers[kMusicServer];
    const int item = music ? music->GetItemByName(name, true) : -1;
    if (item == -1) {
        // With music turned off a missing item is no error, so the log stays quiet; the caller
        // still gets false.
        if (CVAR(mus_Enable).GetB())
            LogLine(LOG_ERROR, CStr("Error: invalid music name: '") + name + "'");
        return false;
    }
    MusicRenderParams parameters;
    parameters.loop = loop;
    parameters.immediate = immediate;
    music->RenderItem(item, &parameters);
    return true;
}

void tkxApplication::StopMusic()
{
    if (m_sound && CVAR(mus_Enable).GetB())
        m_sound->StopGroup(kMusicGroup);
}

int tkxApplication::GetAdditionalKeyboardLayout() const
{
    // Stays 0 when the setting does not start with a hexadecimal number. Only the low 16 bits are
    // returned: "00010409" gives 0x0409.
    unsigned layout = 0;
    std::sscanf(CVAR(input_additionalKeyboardLayot).GetS().c_str(), "%x", &layout);
    return static_cast<int>(layout & 0xFFFFu);
}

void tkxApplication::ClearScreen()
{
    if (!m_window || !m_device)
        return;
    // Closes only a scene it opened itself, so a caller's open scene is left open.
    const bool opened = !m_device->IsInScene() && m_device->BeginScene();
    m_device->Clear(kClearTargetAndDepth, kOpaqueBlack);
    if (opened)
        m_device->EndScene();
    m_device->Present();
}

void tkxApplication::WriteDump()
{
    // Lets the current frame end first, so the dump does not catch the render thread in the middle
    // of drawing.
    WaitForRenderThread();
    // The qualified name picks the free function; without it the method would call itself without
    // end.
    tkx::WriteDump();
}

void tkxApplication::UpdateSoundListener()
{
    if (!m_sound || !m_device)
        return;
    // Uses the view the device holds, so Frame calls this after Render to place the listener where
    // the frame was seen from.
    const CMatrix* view = m_device->GetViewMatrix();
    const CVector* position = m_device->GetCameraPosition();
    if (!view || !position)
        return;
    CVector right, up, forward;
    view->GetAxes(right, up, forward);
    m_sound->SetListener(*position, CVector{0.0f, 0.0f, 0.0f}, forward, up);
}

}  // namespace tkx
