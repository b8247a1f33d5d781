/*
 * Draws a group of models into one render target and copies that into the window. Five parallel
 * arrays hold the group: AddModel appends to each and ClearModels empties each, so one index finds
 * a model's instance, placement, configuration and skin. Code that changes one array's length must
 * change the others too.
 */
#include "Engine/ui/ModelArrayWnd.h"

#include "Core/Assert.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

tkx::Class ModelArrayWnd::s_class = {"ModelArrayWnd", sizeof(ModelArrayWnd), tkx::CreateInstanceOf<ModelArrayWnd>,
                                     &ImageWnd::StaticClass};

namespace {

constexpr float kArrayViewNear = 1.0f, kArrayViewFar = 1000.0f;

}  // namespace

ModelArrayWnd::ModelArrayWnd() = default;

ModelArrayWnd::~ModelArrayWnd() { ClearModels(); }

Object* ModelArrayWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

// A null model still takes a slot, so the indices of later models do not shift; Draw skips it.
void ModelArrayWnd::AddModel(tkx::AnimatedModel* model, const CMatrix& transform)
{
    m_models.push_back(model);
    auto* instance = new tkx::AnimatedModelInstance;
    m_instances.push_back(instance);
    instance->SetModel(model);
    instance->SetAction(0);
    if (model)
        model->Animate(*instance, false, nullptr);
    m_placements.push_back(transform);
    m_configurations.push_back(std::make_unique<tkx::ModelConfiguration>());
    // The configuration is changed only after the render thread has been waited for, here and in
    // SetConfiguration.
    tkx::WaitForRenderThread();
    m_configurations.back()->SetModel(model);
    m_configurations.back()->SetConfiguration(0);
    m_skins.push_back(0);
}

void ModelArrayWnd::ClearModels()
{
    // The instances are held by raw pointers and must be deleted before their array is cleared.
    // The configurations go with their unique_ptr, and the models are not owned.
    for (tkx::AnimatedModelInstance* instance : m_instances) {
        instance->Release();
        delete instance;
    }
    m_models.clear();
    m_instances.clear();
    m_placements.clear();
    m_configurations.clear();
    m_skins.clear();
}

void ModelArrayWnd::SetConfiguration(int index, int configuration)
{
    if (!InRange(index))
        return;
    tkx::WaitForRenderThread();
    m_configurations[size_t(index)]->SetConfiguration(uint32_t(configuration));
}

int ModelArrayWnd::GetSkin(int index) const { return InRange(index) ? m_skins[size_t(index)] : -1; }

// The skin comes first and the index second, the reverse of SetConfiguration; both are int, so the
// compiler accepts swapped arguments.
void ModelArrayWnd::SetSkin(int skin, int index)
{
    if (InRange(index))
        m_skins[size_t(index)] = skin;
}

bool ModelArrayWnd::Draw(const UiDrawContext& context)
{
    DrawPictureAndFrame(context, false);
    tkx::IDevice* device = StationDevice();
    if (m_models.empty() || !device)
        return true;
    // No state has been pushed at this point, so a failed start needs no pop and no end.
    if (!BeginTargetPass(*device))
        return true;
    PushModelStates(*device);
    const CMatrix projection = Perspective(kArrayViewNear, kArrayViewFar);
    device->SetProjectionMatrix(&projection);
    const CMatrix pose = GetPoseMatrix();
    SetViewLight(*device);
    // The placement is applied before the pose, so the pose scales, turns and moves the group as a
    // whole.
    for (size_t i = 0; i < m_models.size(); ++i)
        if (m_models[i])
            m_models[i]->RenderMeshes(CMatrix::Multiply(m_placements[i], pose), *m_instances[i],
                                      *m_configurations[i], m_skins[i]);
    PopModelStates(*device);
    // The pass has to end before the target is used as a texture by the next call.
    device->RenderToTexEnd();
    DrawRenderTexture(context, false);
    return true;
}
