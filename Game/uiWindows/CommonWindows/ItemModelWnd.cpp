/*
 * Feeds a ModelTurner from the window's mouse, attach and frame events and turns its angles into
 * the pose of the model shown. A drag or a frame tick changes the turner first; PlaceCamera then
 * copies its rotation into m_modelRotation, and PlaceModel works out the translation that goes
 * with it. SetModel looks the model up by name and places it at once; until a model is there,
 * PlaceCamera does nothing.
 */
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"

#include "Core/Log.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

tkx::Class ItemModelWnd::s_class = {"ItemModelWnd", sizeof(ItemModelWnd), tkx::CreateInstanceOf<ItemModelWnd>,
                                    &ModelWnd::StaticClass};

namespace {

constexpr const char* kBadPattern = "ItemModelWnd: fail to init - bad pattern window";

}  // namespace

ItemModelWnd::ItemModelWnd() { m_autoSize = true; }

ItemModelWnd::~ItemModelWnd() = default;

Object* ItemModelWnd::Clone() const { return FreshInstance<ItemModelWnd>(); }

bool ItemModelWnd::CreateFromPattern(Wnd* pattern, bool replace)
{
    auto* source = dynamic_cast<ModelWnd*>(pattern);
    if (!source) {
        tkx::LogLine(tkx::LOG_INFO, kBadPattern);
        return false;
    }
    if (!CreateWithTexture(source->GetTexture(), source->GetStyle(), source->GetRect(), source->GetId(),
                           source->GetRenderTexture())) {
        tkx::LogLine(tkx::LOG_INFO, "ItemModelWnd::CreateFromPattern error - cannot create widow");
        return false;
    }
    Wnd* parent = source->GetParentWnd();
    if (!parent) {
        tkx::LogLine(tkx::LOG_INFO, kBadPattern);
        return false;
    }
    parent->AddChild(this);
    CopyWndLook(*source, *this);
    SetTexture(source->GetTexture());
    m_modelScale = source->GetModelScale();
    m_modelRotation = source->GetModelRotation();
    m_modelTranslation = source->GetModelTranslation();
    // Kept apart from m_modelTranslation, which PlaceModel overwrites at each placement; this copy
    // is the base point when auto size is off.
    m_storedTranslation = source->GetModelTranslation();
    // The pattern goes last, because its textures, look and model parameters are read up to here.
    if (replace)
        ReleasePattern(source);
    SetStateFlag(kStateValid, true);
    return true;
}

bool ItemModelWnd::OnAttach()
{
    m_turner.EndDrag(*this);
    m_turner.OnAttach();
    if (m_autoSize)
        FitModel(m_modelTranslation);
    else
        m_modelTranslation = m_storedTranslation;
    return ModelWnd::OnAttach();
}

bool ItemModelWnd::OnDetach()
{
    const bool result = ModelWnd::OnDetach();
    m_turner.EndDrag(*this);
    return result;
}

bool ItemModelWnd::OnMouseMove(const CVector2& point, const CVector2& delta)
{
    if (m_turner.Drag(delta))
        PlaceCamera();
    return ModelWnd::OnMouseMove(point, delta);
}

bool ItemModelWnd::OnLeftButton(int state, const CVector2& point)
{
    m_turner.OnLeftButton(*this, state);
    return ModelWnd::OnLeftButton(state, point);
}

bool ItemModelWnd::OnInterfaceEvent(const UiEventParam&, int event)
{
    if (event == UIE_FRAME_SHOWN)
        FrameStep();
    return true;
}

bool ItemModelWnd::SetModel(const CStr& name, int skin, int configuration)
{
    tkx::AnimatedModel* model = name.IsEmpty() ? nullptr : ai::GetItemModel(ai::GetModelItem(name));
    // The inner call is the inherited overload that takes a model. HasModel is asked as well, so a
    // model that gave no instance also counts as a failure.
    if (!model || !SetModel(model) || !HasModel()) {
        Done(0);
        return false;
    }
    if (configuration >= 0)
        SetConfiguration(configuration);
    m_skin = skin;
    PlaceCamera();
    return true;
}

void ItemModelWnd::PlaceCamera()
{
    if (!HasModel() || IsDisabled())
        return;
    m_modelRotation = m_turner.GetRotation();
    PlaceModel();
}

// The turner does not learn of this rotation: the next drag or automatic turn puts the turner's
// own back through PlaceCamera.
void ItemModelWnd::SetModelRotation(const Quaternion& rotation)
{
    if (!HasModel())
        return;
    m_modelRotation = rotation;
    PlaceModel();
}

void ItemModelWnd::PlaceModel()
{
    CVector base = m_storedTranslation;
    if (m_autoSize)
        FitModel(base);
    // The centre through the pose without its translation, so that the pose puts it at the base.
    m_modelTranslation = CVector {0.0f, 0.0f, 0.0f};
    const CVector centre = (m_model->m_BoundsMin + m_model->m_BoundsMax) * 0.5f;
    // With base (0, 0, 5), scale 1, no rotation and a box from (-1, 0, -1) to (1, 2, 1), the
    // centre is (0, 1, 0) and the translation becomes (0, -1, 5).
    m_modelTranslation = base - GetPoseMatrix().TransformPoint(centre);
}

void ItemModelWnd::FrameStep()
{
    // Checked before AutoTurn, so the yaw stands still while nothing can be placed and turning
    // goes on from the same angle.
    if (!HasModel() || IsDisabled())
        return;
    if (m_turner.AutoTurn(RealFrameMs()))
        PlaceCamera();
}
