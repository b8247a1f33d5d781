/*
 * Adds loading to the shared browser of saves: the button, the double click and Enter all end in
 * Load, which closes the menus and hands the save's folder name to the saves manager. Init must
 * first succeed in the base, since the list it fills is made there.
 */
#include "Game/uiWindows/MiscWindows/LoadWnd.h"

#include "Engine/ui/ButtonWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class LoadWnd::s_class = {"LoadWnd", sizeof(LoadWnd), tkx::CreateInstanceOf<LoadWnd>, &LSWnd::StaticClass};

Object* LoadWnd::Clone() const { return FreshInstance<LoadWnd>(); }

// The window reads the order the save window keeps in the profile, so it takes the same
// profile events.
bool LoadWnd::Init()
{
    // Stops here on a repeated call, so the window subscribes and fills its list only once.
    if (HasStateFlag(kStateInitialised))
        return LSWnd::Init();
    if (!LSWnd::Init())
        return false;
    m_btnLoad = BindControl<ButtonWnd>(this, "btnLoad");
    if (!FinishInit(this, m_btnLoad != nullptr, "LoadWnd"))
        return false;
    // The subscription is made under the registry id, so a window without one gets no events.
    if (IUiManager* ui = RunningUiManager(); ui && GetRegistryId() >= 0)
        ui->SubscribeWindow(GetRegistryId(), {UIE_SCREENSHOT_REPLACED, UIE_PROFILE_CHANGED, UIE_APP_66574});
    // Fills the list at once instead of waiting for a profile event.
    OnProfileChanged();
    return true;
}

bool LoadWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (LSWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (!HasStateFlag(kStateValid))
        return false;
    if ((senderId == kSaveList && type == WE_DBLCLICK) || (senderId == kLoadButton && type == WE_CLICK)) {
        Load();
        return true;
    }
    return false;
}

void LoadWnd::OnSelectionChanged()
{
    LSWnd::OnSelectionChanged();
    if (HasStateFlag(kStateValid))
        m_btnLoad->Enable(Selection() >= 0);
}

void LoadWnd::Activate()
{
    if (Selection() >= 0)
        Load();
}

void LoadWnd::Load()
{
    if (!HasStateFlag(kStateValid))
        return;
    const SaveButton* entry = m_saveList->GetEntry(Selection());
    if (!entry || entry->GetFolderName().IsEmpty())
        return;
    // The name is held in a local, so LoadGame does not depend on the entry once the window is
    // hidden.
    const CStr folder = entry->GetFolderName();
    LeaveMenuMode();
    HideSelf(this);
    if (SavesManager* saves = RunningSavesManager())
        saves->LoadGame(folder);
}
