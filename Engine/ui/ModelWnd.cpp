/*
 * Plays and draws a single model, one playback step per draw. Two translations are kept:
 * m_storedTranslation is the one asked for, and m_modelTranslation is the one the pose uses. Auto
 * size overwrites only the latter, so turning it off can bring the stored one back. The playback
 * instance is owned here and replaced with each SetModel, while the model is only pointed to.
 */
#include "Engine/ui/ModelWnd.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

tkx::Class ModelWnd::s_class = {"ModelWnd", sizeof(ModelWnd), tkx::CreateInstanceOf<ModelWnd>, &ImageWnd::StaticClass};

namespace {

constexpr float kSinHalfFieldOfView = 0.38268343f;  // sin(pi / 8)
constexpr float kFitMargin = 1.01f;
constexpr float kModelViewNear = 0.1f, kModelViewFar = 100.0f;

int FrameTimeMs() { return static_cast<int>(tkx::g_Kernel->GetTimer()->GetCurrentTime()); }

}  // namespace

// The clock starts at construction, so the first draw advances playback by the window's age and
// not by the timer's whole running time.
ModelWnd::ModelWnd() : m_lastUpdateMs(FrameTimeMs()) {}

ModelWnd::~ModelWnd() { ReleaseInstance(); }

Object* ModelWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

void ModelWnd::ReleaseInstance()
{
    if (!m_instance)
        return;
    m_instance->Release();
    delete m_instance;
    // The null pointer makes a repeated call harmless: Done may release the instance and the
    // destructor then finds nothing to do.
    m_instance = nullptr;
}

bool ModelWnd::SetModel(tkx::AnimatedModel* model)
{
    ReleaseInstance();
    m_model = model;
    // An instance is made for a null model too; HasModel still answers false, because it needs
    // both pointers.
    m_instance = new tkx::AnimatedModelInstance;
    m_instance->SetModel(model);
    m_configuration.SetModel(model);
    if (model) {
        tkx::WaitForRenderThread();
        m_configuration.SetConfiguration(0);
    }
    return true;
}

void ModelWnd::SetConfiguration(int configuration)
{
    if (!m_model)
        return;
    tkx::WaitForRenderThread();
    m_configuration.SetConfiguration(uint32_t(configuration));
}

bool ModelWnd::Done(int)
{
    tkx::WaitForRenderThread();
    ReleaseInstance();
    m_model = nullptr;
    m_configuration.SetModel(nullptr);
    m_configuration.SetConfiguration(0);
    m_skin = 0;
    return true;
}

void ModelWnd::FitModel(CVector& translation) const
{
    if (!HasModel())
        return;
    const CVector& low = m_model->m_BoundsMin;
    const CVector& high = m_model->m_BoundsMax;
    const CVector centre((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    // Measured from the model's origin, which the view turns about, not from the box centre.
    float radius = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose low or high per axis: corner 5, binary 101, is high x,
        // low y, high z.
        const CVector point(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
        radius = std::max(radius, std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z));
    }
    // A sphere touches the sides of the view cone at radius / sin(half angle); dividing by the
    // tangent would bring it too close. A box from -1 to 1 on each axis has radius 1.732, so the
    // distance is 1.732 / 0.3827 * 1.01, about 4.57.
    const float distance = radius / kSinHalfFieldOfView * kFitMargin;
    translation = CVector(-centre.x, -centre.y, distance - centre.z);
}

void ModelWnd::SetAutoSize(bool autoSize)
{
    // On a detached window only the flag changes. Without a model FitModel leaves the translation
    // as it is.
    m_autoSize = autoSize;
    if (!IsAttached())
        return;
    if (m_autoSize)
        FitModel(m_modelTranslation);
    else
        m_modelTranslation = m_storedTranslation;
}

void ModelWnd::SetModelTranslation(const CVector& translation)
{
    m_storedTranslation = translation;
    // With auto size on, the new value is merely stored and shows once auto size is turned off.
    SetAutoSize(m_autoSize);
}

bool ModelWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ModelViewWnd::ReadFromXmlNode(file, node))
        return false;
    // The base class read the key into the pose's translation; this copy survives a later fit.
    m_storedTranslation = m_modelTranslation;
    return true;
}

void ModelWnd::RenderModel(tkx::IDevice& device)
{
    // Draw starts the target itself and not through BeginTargetPass, so the clearing and the
    // identity view matrix are set here.
    device.Clear(tkx::kClearTargetAndDepth, 0);
    SetViewLight(device);
    PushModelStates(device);
    const CMatrix projection = Perspective(kModelViewNear, kModelViewFar);
    device.SetProjectionMatrix(&projection);
    const CMatrix identity = CMatrix::Identity();
    device.SetViewMatrix(&identity);
    const int now = FrameTimeMs();
    // The step is the time since the previous draw: 1000 then 1016 gives 16. A window that was not
    // drawn for a while catches up in one step.
    m_instance->Update(now - m_lastUpdateMs);
    m_lastUpdateMs = now;
    // The pose must be computed after the update and before the meshes are rendered, or the
    // picture lags behind the playback.
    m_model->Animate(*m_instance, false, &m_configuration);
    m_model->RenderMeshes(GetPoseMatrix(), *m_instance, m_configuration, m_skin);
    PopModelStates(device);
}

bool ModelWnd::Draw(const UiDrawContext& context)
{
    DrawPictureAndFrame(context, false);
    tkx::IDevice* device = StationDevice();
    if (!HasModel() || !device)
        return true;
    int target = m_renderTexture;
    if (!device->RenderToTexStart(&target, true, nullptr))
        return true;
    RenderModel(*device);
    device->RenderToTexEnd();
    // The fitted distance counts on the whole square being visible, so auto size shows it
    // uncropped.
    DrawRenderTexture(context, m_autoSize);
    return true;
}
