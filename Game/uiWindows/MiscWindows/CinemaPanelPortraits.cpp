// The cinema panel's two portraits: a message's model in the slot it names, set talking with a
// random one of the talk actions and kept talking as each action nears its end.
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/MsgInfo.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "Game/uiWindows/MiscWindows/CinemaPanel.h"

#include <algorithm>

namespace {

// What a model without talk actions plays.
constexpr int kSilentPortraitAction = 2;

}  // namespace

int CinemaPanel::PortraitSlot(int modelSlot) { return std::clamp(modelSlot, 0, kPortraitCount - 1); }

// The portrait faces the camera: its pitch is the view's initial one with auto size, else level.
void CinemaPanel::ShowPortrait(const MsgInfo& info)
{
    if (info.modelName.IsEmpty())
        return;
    ItemModelWnd* portrait = m_portraits[size_t(PortraitSlot(info.modelSlot))];
    portrait->SetModel(info.modelName, int(info.modelSkin), int(info.modelCfg));
    if (portrait->HasModel() && !portrait->GetInstance()->SetAction(PickRandomAction(portrait->GetModel())))
        portrait->GetInstance()->SetAction(kSilentPortraitAction);
    portrait->SetAutoSize(info.modelAutosized);
    float yaw = 0, pitch = 0, roll = 0;
    portrait->GetModelRotation().ToMatrix().ToEuler(yaw, pitch, roll);
    pitch = info.modelAutosized ? portrait->GetTurner().GetInitialPitch() : 0.0f;
    Quaternion rotation;
    rotation.FromMatrix(CMatrix::FromEuler(yaw, pitch, roll));
    portrait->SetModelRotation(rotation);
    portrait->Show(true);
}

void CinemaPanel::ClearPortraits()
{
    for (ItemModelWnd* portrait : m_portraits) {
        portrait->SetModel(CStr(), 0, 0);
        portrait->Show(false);
    }
}

void CinemaPanel::KeepPortraitsTalking()
{
    if (!IsValid())
        return;
    for (ItemModelWnd* portrait : m_portraits)
        if (portrait && portrait->HasModel() && IsUnderUiRoot(*portrait))
            ChainNextAction(*portrait->GetInstance(), *portrait->GetModel(), kChainFirstSet);
}
