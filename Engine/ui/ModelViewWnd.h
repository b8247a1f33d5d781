// ModelViewWnd is the part that the interface's 3D views share (ModelWnd, SgNodeArrayWnd,
// ModelArrayWnd): a picture (ImageWnd) behind a 3D rendering, a square render target shared by
// the views of its size (ViewRenderTarget.h) and the pose of what is shown: scale, rotation and
// translation in front of the view's camera, which looks along +z from the origin. The dialog
// keys "ModelRotation" (radians, the file's first two numbers swapped into yaw and pitch),
// "ModelTranslation" and "ModelScale" give the pose; reading them also takes the target of the
// window's size. Each view renders in Draw with the helpers below and then draws the target
// into its client rectangle, cropped to the rectangle's shape or as a centred square.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Engine/ui/ImageWnd.h"

namespace tkx {
class IDevice;
}

class ModelViewWnd : public ImageWnd {
public:
    // Style 0 of the creations: visible, never a mouse target, no pane.
    static constexpr uint32_t kViewStyle = WS_VISIBLE | WS_NOT_TARGET | WS_NOPANE;

    ~ModelViewWnd() override;

    // The image keys, then the pose, then the shared target of the window's size.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    using ImageWnd::CreateWithImage;
    using ImageWnd::CreateWithTexture;
    // Creates the window (style 0: kViewStyle) with the picture texture, given a reference. A
    // negative render texture takes the shared target of the rectangle's size and answers
    // whether there is one; a given one (a pattern window's) gets a reference and gives true.
    virtual bool CreateWithTexture(int texture, uint32_t style, const UiRect& rect, int id, int renderTexture);
    // The same with the picture loaded from the file (no addressing mode set).
    virtual bool CreateWithImage(const CStr& fileName, uint32_t style, const UiRect& rect, int id,
                                 int renderTexture);

    int GetRenderTexture() const { return m_renderTexture; }
    // The current target released, the handle held with a reference of its own.
    bool SetRenderTexture(int handle);

    const CVector& GetModelScale() const { return m_modelScale; }
    const Quaternion& GetModelRotation() const { return m_modelRotation; }
    const CVector& GetModelTranslation() const { return m_modelTranslation; }

    // The pose as a world matrix: scale, a half turn about the vertical axis (so that the model
    // faces the camera), the rotation, the translation.
    CMatrix GetPoseMatrix() const;

    // The left-handed perspective of the views: 45 degrees, square, between the two distances.
    static CMatrix Perspective(float nearPlane, float farPlane);

protected:
    // The depth mode of the 3D passes: test and write.
    static constexpr int kDepthTestAndWrite = 1;

    ModelViewWnd() = default;

    // Starts drawing into the view's render target, cleared, under an identity view matrix;
    // false when the target does not start (nothing to end then).
    bool BeginTargetPass(tkx::IDevice& device);
    // Light 0 directional along (-1, -1, -1), white, enabled, with lighting on.
    static void SetViewLight(tkx::IDevice& device);
    // The model states: fog off, depth test and write, counter-clockwise culling, alpha test
    // from 1, no blending, plain texture stages, and the projection pushed; popped in the
    // reverse grouping (depth, fog, projection, cull, blend).
    static void PushModelStates(tkx::IDevice& device);
    static void PopModelStates(tkx::IDevice& device);
    // The render target over the client rectangle: as the largest centred square, or cropped
    // around its centre to the rectangle's shape.
    void DrawRenderTexture(const UiDrawContext& context, bool square);

    int m_renderTexture = -1;
    CVector m_modelScale {1.0f, 1.0f, 1.0f};
    CVector m_modelTranslation {0.0f, 0.0f, 0.0f};
    Quaternion m_modelRotation;
};
