/*
 * Adds naming, saving and deleting to the browser of saved games. Index 0 of the list stands for
 * the new save throughout: it can't be deleted, is saved without a question and previews the
 * running game. A change of selection sets the buttons and the name field, and Save later takes
 * the name from that field but the folder from the selected entry. Clicks, double clicks and
 * Activate lead to the same Save, which checks the name before it asks or writes anything.
 */
#include "Game/uiWindows/MiscWindows/SaveWnd.h"

#include "Core/Log.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/ImageWnd.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/uiWindows/EditWidthLimit.h"
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class SaveWnd::s_class = {"SaveWnd", sizeof(SaveWnd), tkx::CreateInstanceOf<SaveWnd>, &LSWnd::StaticClass};

Object* SaveWnd::Clone() const { return FreshInstance<SaveWnd>(); }

bool SaveWnd::Init()
{
    // On a repeated call the controls are already bound, so only the base runs.
    if (HasStateFlag(kStateInitialised))
        return LSWnd::Init();
    if (!LSWnd::Init())
        return false;
    m_btnSave = BindControl<ButtonWnd>(this, "btnSave");
    m_btnDelete = BindControl<ButtonWnd>(this, "btnDelete");
    m_editSaveName = BindControl<EditWnd>(this, "editSaveName");
    m_saveList->SetNewSaveEntry(true);
    if (!FinishInit(this, m_btnSave && m_btnDelete && m_editSaveName, "SaveWnd"))
        return false;
    OnProfileChanged();
    return true;
}

bool SaveWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // The browser sees each event first, and what it handles goes no further.
    if (LSWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (!HasStateFlag(kStateValid))
        return false;
    if ((senderId == kSaveList && type == WE_DBLCLICK) || (senderId == kSaveButton && type == WE_CLICK)) {
        Save();
        return true;
    }
    if (senderId == kDeleteButton && type == WE_CLICK) {
        Delete();
        return true;
    }
    // The width limit is applied, but the event is still reported as unhandled.
    if (senderId == kNameEdit && type == WE_CHANGED)
        LimitEditTextWidth(m_editSaveName);
    return false;
}

bool SaveWnd::OnInterfaceEvent(const UiEventParam& param, int id)
{
    if (!HasStateFlag(kStateValid))
        return false;
    if (id == UIE_APP_65644) {
        ToggleSelf(this);
        return true;
    }
    return LSWnd::OnInterfaceEvent(param, id);
}

void SaveWnd::OnSelectionChanged()
{
    LSWnd::OnSelectionChanged();
    if (!HasStateFlag(kStateValid))
        return;
    const int selected = Selection();
    const SaveButton* entry = m_saveList->GetEntry(selected);
    m_btnSave->Enable(entry != nullptr);
    // The index has to be above 0, which rules out both the new-save entry and an empty selection
    // of -1.
    m_btnDelete->Enable(entry && selected > 0);
    m_editSaveName->SetCaption(entry ? entry->GetSaveName() : CStr());
    m_editSaveName->SetSelectAll(true);
}

bool SaveWnd::ShowPreview(int index)
{
    if (index != 0)
        return LSWnd::ShowPreview(index);
    const SavesManager* saves = RunningSavesManager();
    m_wndScreenshot->Show(true);
    // Without a saves manager the texture is -1 and the window is shown all the same.
    return m_wndScreenshot->SetTexture(saves ? saves->GetScreenshotTexture() : -1);
}

void SaveWnd::Activate() { Save(); }

void SaveWnd::Save()
{
    if (!HasStateFlag(kStateValid))
        return;
    const CStr name = m_editSaveName->GetShownText();
    if (name.IsEmpty()) {
        ShowStringMsgBox("SaveNameDemand", kOneButtonBox);
        return;
    }
    if (HasForbiddenNameChar(name)) {
        ShowTextMsgBox(ForbiddenNameCharsMessage(), kOneButtonBox);
        return;
    }
    const int selected = Selection();
    const SaveButton* entry = m_saveList->GetEntry(selected);
    if (!entry)
        return;
    // The question's run may rebuild the list: the entry is not read after it.
    CStr folder = entry->GetFolderName();
    // The index is tested first, so a new save raises no question. Any answer but yes leaves the
    // existing save as it is.
    if (selected != 0 && ShowStringMsgBox("SaveGameExists", kYesNoBox) != kYesAnswer)
        return;
    SavesManager* saves = RunningSavesManager();
    if (!saves)
        return;
    // The new-save entry carries no folder of its own, so the manager names one just before
    // saving.
    if (selected == 0)
        folder = saves->GetNewSaveFolderName();
    saves->SaveGame(CStr(), name, folder, false);
    HideSelf(this);
    LeaveMenuMode();
}

void SaveWnd::Delete()
{
    if (!HasStateFlag(kStateValid))
        return;
    const int selected = Selection();
    const SaveButton* entry = m_saveList->GetEntry(selected);
    if (!entry || selected == 0 || entry->GetFolderName().IsEmpty())
        return;
    // Copies are taken before the question, since the list may be rebuilt while it is open and the
    // entry with it.
    const CStr folder = entry->GetFolderName(), saveName = entry->GetSaveName();
    if (ShowStringMsgBox("SaveGameDeleteWarning", kYesNoBox) != kYesAnswer)
        return;
    SavesManager* saves = RunningSavesManager();
    // The list is read again only after a successful deletion, which also moves the selection back
    // to the first entry.
    if (saves && saves->DeleteSaveGame(folder))
        m_saveList->ReloadFromProfile();
    else
        tkx::LogLine(tkx::LOG_INFO, CStr("SaveWnd::OnDelete error - cannot delete game ") + saveName);
}
