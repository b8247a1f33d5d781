/*
 * Supplies the vehicle-specific steps of the description page: the profile parameter, the
 * selector's entries and the display of a chosen vehicle. One name serves as the key for the icon,
 * the interface text and the prototype. InitExtra may leave m_modelPreview null, so ShowChoice
 * treats the turning model as optional.
 */
#include "Game/uiWindows/MiscWindows/ViewCarWnd.h"

#include "Engine/ui/TextBoxWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/CommonWindows/ContextModelWnd.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/MultiplayerChoices.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

tkx::Class ViewCarWnd::s_class = {"ViewCarWnd", sizeof(ViewCarWnd), tkx::CreateInstanceOf<ViewCarWnd>,
                                  &Wnd::StaticClass};

namespace {

constexpr const char* kModelPattern = "wndModelPreview";

}  // namespace

Object* ViewCarWnd::Clone() const { return AssertNotCopied(); }

int ViewCarWnd::ProfileParam() const { return serveroptions::kCarParam; }

void ViewCarWnd::AddChoices(ComboBoxWnd& selector, tkx::Vector<CStr>& names) { AddVehicleChoices(selector, names); }

void ViewCarWnd::InitExtra()
{
    // Without the pattern, or a view that could not be made (logged), no vehicle turns.
    if (FindChild(kModelPattern))
        m_modelPreview = MakeControl<ContextModelWnd>(this, kModelPattern, Wnd::StaticClass(), "ContextModelWnd");
}

void ViewCarWnd::ShowChoice(const CStr& name)
{
    IUiManager* ui = RunningUiManager();
    // Without a running interface manager the picture gets -1 in place of an icon.
    m_framePicture->SetLogoTexture(ui ? ui->GetIcon(name, 0) : -1);
    m_frameDescription->SetCaption(GetUiText(name));
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    // Comes after the icon and description, which are therefore updated even when there is no
    // preview or no prototype manager.
    if (m_modelPreview && prototypes)
        m_modelPreview->ShowPrototype(prototypes->FindPrototypeId(name), true);
}
