/*
 * Supplies the map-specific steps of the description page: the profile parameter, the selector's
 * entries and the display of a chosen map. The picture and the description both come from the
 * level record found under the map's name.
 */
#include "Game/uiWindows/MiscWindows/ViewMapWnd.h"

#include "Engine/ui/TextBoxWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/MultiplayerChoices.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class ViewMapWnd::s_class = {"ViewMapWnd", sizeof(ViewMapWnd), tkx::CreateInstanceOf<ViewMapWnd>,
                                  &Wnd::StaticClass};

Object* ViewMapWnd::Clone() const { return FreshInstance<ViewMapWnd>(); }

int ViewMapWnd::ProfileParam() const { return serveroptions::kMapParam; }

void ViewMapWnd::AddChoices(ComboBoxWnd& selector, tkx::Vector<CStr>& names) { AddMapChoices(selector, names); }

void ViewMapWnd::ShowChoice(const CStr& name)
{
    IUiManager* ui = RunningUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    // A missing manager or an unknown name ends in a null level, which replaces the previous map's
    // picture with -1 and its text with an empty one.
    const LevelInfo* level = levels ? levels->GetLevelInfo(name) : nullptr;
    m_framePicture->SetLogoTexture(level ? level->imageDescrTexture : -1);
    m_frameDescription->SetCaption(level ? level->diz0 : CStr());
}
