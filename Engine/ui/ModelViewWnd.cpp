/*
 * Holds the pose and the render target of a 3D view and supplies the steps that a derived Draw
 * puts together: start the target, push the states, set projection and light, render, pop, end,
 * then draw the target into the window. The view owns one reference to m_renderTexture, whether it
 * came from the caller or from the shared targets. Every path that replaces the handle therefore
 * releases the old one, and the destructor releases the last.
 */
#include "Engine/ui/ModelViewWnd.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ViewRenderTarget.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/DeviceLight.h"
#include "dxrender9/IDevice.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kHalfFieldOfView = 0.39269908f;  // pi / 8
constexpr int kTextureStages = 8;
constexpr int kAlphaReference = 1;

// The key as three numbers with three decimals.
void WriteVectorKey(tkx::cmn::XmlNode* node, const char* key, float a, float b, float c)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", a, b, c);
    node->SetAttribute(key, text);
}

}  // namespace

ModelViewWnd::~ModelViewWnd() { ReleaseUiTexture(m_renderTexture); }

bool ModelViewWnd::CreateWithTexture(int texture, uint32_t style, const UiRect& rect, int id, int renderTexture)
{
    if (!Wnd::Create(CStr(), style != 0 ? style : kViewStyle, rect, id))
        return false;
    // The old picture is released before the handle is replaced. Negative handles are stored as
    // -1, the value for no texture.
    ReleaseUiTexture(m_texture);
    m_texture = texture < 0 ? -1 : texture;
    AddRefUiTexture(m_texture);
    ReleaseUiTexture(m_renderTexture);
    if (renderTexture < 0) {
        // The shared target arrives with its reference, so none is added here, unlike for a handle
        // given by the caller. When there is no target the result is false although the window
        // itself has been created.
        m_renderTexture = GetViewRenderTarget(GetViewRenderTargetSize(rect));
        return m_renderTexture >= 0;
    }
    m_renderTexture = renderTexture;
    AddRefUiTexture(m_renderTexture);
    return true;
}

bool ModelViewWnd::CreateWithImage(const CStr& fileName, uint32_t style, const UiRect& rect, int id,
                                   int renderTexture)
{
    tkx::WaitForRenderThread();
    m_imageName = fileName;
    int loaded = LoadUiTexture(fileName, tkx::kUncompressedTexture);
    const bool created = CreateWithTexture(loaded, style, rect, id, renderTexture);
    // CreateWithTexture took its own reference to the picture, so the loader's reference is
    // dropped here, also when the creation failed.
    ReleaseUiTexture(loaded);
    return created;
}

bool ModelViewWnd::SetRenderTexture(int handle)
{
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_renderTexture);
    // A negative handle leaves the view without a target, and DrawRenderTexture then draws
    // nothing.
    m_renderTexture = handle < 0 ? -1 : handle;
    AddRefUiTexture(m_renderTexture);
    return true;
}

CMatrix ModelViewWnd::GetPoseMatrix() const
{
    CMatrix scaleAndTurn = CMatrix::Identity();
    // Negating both x and z is the half turn about the vertical axis, merged with the scale. At
    // scale 1 the point (1, 2, 3) becomes (-1, 2, -3). Two sign changes keep the triangle winding,
    // which the culling mode depends on; negating one axis alone would mirror the model.
    scaleAndTurn.m11 = -m_modelScale.x;
    scaleAndTurn.m22 = m_modelScale.y;
    scaleAndTurn.m33 = -m_modelScale.z;
    CMatrix placement;
    placement.SetRotationTranslation(m_modelRotation, m_modelTranslation);
    return CMatrix::Multiply(scaleAndTurn, placement);
}

CMatrix ModelViewWnd::Perspective(float nearPlane, float farPlane)
{
    CMatrix projection;
    projection.Zero();
    projection.m11 = projection.m22 = 1.0f / std::tan(kHalfFieldOfView);
    // With m34 at 1 the view depth z becomes w, and these terms map the near plane to 0 and the
    // far plane to 1. For 1 and 1000, m33 is about 1.001 and m43 about -1.001: z = 1 gives 0, and
    // z = 1000 gives 1000 / 1000 = 1. The two distances must differ.
    projection.m33 = farPlane / (farPlane - nearPlane);
    projection.m34 = 1.0f;
    projection.m43 = -nearPlane * farPlane / (farPlane - nearPlane);
    return projection;
}

bool ModelViewWnd::BeginTargetPass(tkx::IDevice& device)
{
    // The call takes a pointer, so it gets a copy and cannot alter the handle whose reference the
    // view owns.
    int target = m_renderTexture;
    if (!device.RenderToTexStart(&target, true, nullptr))
        return false;
    device.Clear(tkx::kClearTargetAndDepth, 0);
    const CMatrix identity = CMatrix::Identity();
    device.SetViewMatrix(&identity);
    return true;
}

void ModelViewWnd::SetViewLight(tkx::IDevice& device)
{
    tkx::DeviceLight light {};
    light.kind = 2;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.specular = {1.0f, 1.0f, 1.0f, 1.0f};
    light.ambient = {0.4f, 0.4f, 0.4f, 1.0f};
    light.direction = {-1.0f, -1.0f, -1.0f};
    light.range = 1000.0f;
    device.SetLight(0, light);
    device.SetLighting(true, true);
    device.LightEnable(0, true);
}

void ModelViewWnd::PushModelStates(tkx::IDevice& device)
{
    // Each call needs one PopModelStates after the rendering, or the pushed states pile up. The
    // alpha test and the texture stages are set directly, not pushed.
    device.PushAndSetFogEnable(false);
    device.PushAndSetDepthMode(kDepthTestAndWrite);
    device.PushAndSetCullMode(tkx::kCullCounterClockwise);
    device.SetAlphaTest(kAlphaReference, true);
    device.PushAndSetBlendMode(0);
    for (int stage = 0; stage < kTextureStages; ++stage)
        device.ResetTexCoords(stage);
    device.PushProjectionMatrix();
}

void ModelViewWnd::PopModelStates(tkx::IDevice& device)
{
    device.PopDepthMode();
    device.PopFogEnable();
    device.PopProjectionMatrix();
    device.PopCullMode();
    device.PopBlendMode();
}

void ModelViewWnd::DrawRenderTexture(const UiDrawContext& context, bool square)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx || m_renderTexture < 0)
        return;
    UiRect area = GetClientRect();
    float left = 0, top = 0, right = 1, bottom = 1;
    if (square) {
        // A 200 by 100 area moves right by 50 and becomes 100 by 100, showing the whole target.
        if (area.height < area.width) {
            area.x += (area.width - area.height) / 2;
            area.width = area.height;
        } else if (area.height > area.width) {
            area.y += (area.height - area.width) / 2;
            area.height = area.width;
        }
    } else if (area.height < area.width) {
        // The target is square, so stretching all of it over another shape would distort the
        // model. A 200 by 100 area takes the texture from 0.25 to 0.75 vertically and over its
        // full width.
        top = (1 - area.height / area.width) / 2;
        bottom = 1 - top;
    } else if (area.height > 0) {
        // The height check keeps an empty area from dividing by zero; the full texture range stays
        // then. A 100 by 200 area gives 0.25 to 0.75 horizontally.
        left = (1 - area.width / area.height) / 2;
        right = 1 - left;
    }
    gfx->DrawTextureEx(context, area, m_wndColor, m_renderTexture, left, top, right, bottom);
}

bool ModelViewWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ImageWnd::ReadFromXmlNode(file, node))
        return false;
    // The file's first two angles are pitch and yaw; an absent key is no rotation.
    CVector angles {0.0f, 0.0f, 0.0f};
    tkx::cmn::ReadXmlVector(angles, node, "ModelRotation");
    // The value "0.1 0.2 0.3" becomes yaw 0.2, pitch 0.1 and roll 0.3. WriteToXmlNode swaps the
    // first two back.
    m_modelRotation.FromMatrix(CMatrix::FromEuler(angles.y, angles.x, angles.z));
    tkx::cmn::ReadXmlVector(m_modelTranslation, node, "ModelTranslation");
    tkx::cmn::ReadXmlVector(m_modelScale, node, "ModelScale");
    // The shared target's reference comes with it.
    const int target = GetViewRenderTarget(GetViewRenderTargetSize(m_rect));
    // The new target is fetched before the old one is released, so a target that stays the same
    // never loses its last reference in between.
    ReleaseUiTexture(m_renderTexture);
    m_renderTexture = target;
    return true;
}

bool ModelViewWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ImageWnd::WriteToXmlNode(file, node))
        return false;
    float yaw = 0, pitch = 0, roll = 0;
    // The angles are recomputed from the quaternion, so they can differ from the numbers once read
    // and still mean the same rotation. The text keeps three decimals: 0.0004 is written as 0.000.
    m_modelRotation.ToMatrix().ToEuler(yaw, pitch, roll);
    WriteVectorKey(node, "ModelRotation", pitch, yaw, roll);
    WriteVectorKey(node, "ModelTranslation", m_modelTranslation.x, m_modelTranslation.y, m_modelTranslation.z);
    WriteVectorKey(node, "ModelScale", m_modelScale.x, m_modelScale.y, m_modelScale.z);
    return true;
}
