/*
 * Turns a dialog's pattern list into a live list and fills it with SaveButton entries built from
 * the saves manager's folders. CreateFromPattern has to succeed first, since it sets the valid
 * flag without which Refill, SetSort and ReloadFromProfile return false. Refill makes the entries
 * as loose pointers and hands them to Place, which sorts them, adds them as children and selects
 * the first; SetSort sends the existing entries through Place again. The new-save entry travels
 * apart from the others, so sorting can't move it from index 0.
 */
#include "Game/uiWindows/MiscWindows/SaveList.h"

#include "Core/CaseMap.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ListBoxWndTemplate.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/uiWindows/ProfileParams.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <algorithm>

// The entries draw themselves: the list's own text of one is empty.
CStr ListItemText(SaveButton* const&)
{
    return CStr();
}

template class ListBoxWnd<SaveButton*>;

tkx::Class SaveList::s_class = {"SaveList", sizeof(SaveList), tkx::CreateInstanceOf<SaveList>, &Wnd::StaticClass};

namespace {

constexpr const char* kAllFolders = "*.*";

SaveButton* NewEntry()
{
    Object* made = tkx::g_Kernel->New("SaveButton");
    // The kernel makes the object by its class name; one that is not a SaveButton is deleted here
    // and the caller gets null.
    auto* entry = dynamic_cast<SaveButton*>(made);
    if (!entry)
        delete made;
    return entry;
}

// The game's calendar date now; empty without a running game.
tkx::Vector<int> GameDateNow()
{
    ai::ObjContainer* objects = ai::g_GameLogic ? ai::g_GameLogic->GetObjContainer() : nullptr;
    return objects ? objects->GetGameTime().GetDate() : tkx::Vector<int>();
}

// Byte by byte with the case folded; a shorter name that is the start of the other comes first.
bool NameBefore(const CStr& a, const CStr& b)
{
    // Bytes are compared as unsigned, so a folded byte above 127 sorts after the ASCII letters.
    // Digits count as characters, not as numbers: "Save10" comes before "save9", because at index
    // 4 '1' is less than '9'.
    const int length = std::min(a.Length(), b.Length());
    for (int i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned char>(tkx::ToLowerChar(a[i]));
        const auto y = static_cast<unsigned char>(tkx::ToLowerChar(b[i]));
        if (x != y)
            return x < y;
    }
    return a.Length() < b.Length();
}

}  // namespace

SavesManager* RunningSavesManager()
{
    IUiManager* ui = RunningUiManager();
    return ui ? ui->GetSavesManager() : nullptr;
}

SaveList::SaveList() = default;

// The entries go while m_patterns still exists, as members are destroyed after this body.
SaveList::~SaveList() { ResetContent(); }

Object* SaveList::Clone() const { return FreshInstance<SaveList>(); }

bool SaveList::CreateFromPattern(Wnd* pattern, bool removePattern)
{
    auto* list = dynamic_cast<StringsListBoxWnd*>(pattern);
    if (!list) {
        tkx::LogLine(tkx::LOG_INFO, "SaveList::CreateFromPattern error - invalid patternWnd");
        return false;
    }
    if (!Create(CStr(), list->GetStyle(), list->GetRect(), list->GetId())) {
        tkx::LogLine(tkx::LOG_INFO, "SaveList::CreateFromPattern error - cannot create window");
        return false;
    }
    SetName(list->GetName());
    SetOrder(list->GetOrder());
    SetScrollPaneName(list->GetScrollPaneName());
    SetDrawFlags(list->GetDrawFlags());
    SetPaneName(list->GetPaneName());
    SetPaneFlags(list->GetPaneFlags());
    Wnd* parent = list->GetParentWnd();
    if (!parent) {
        tkx::LogLine(tkx::LOG_INFO, "SaveList::CreateFromPattern error - null parent for paternWnd");
        return false;
    }
    parent->AddChild(this);
    parent->BringChildToTop(this);
    if (!m_patterns.Load(parent)) {
        tkx::LogLine(tkx::LOG_INFO, "SaveList::CreateFromPattern error - cannot load pattern for SaveButton");
        return false;
    }
    UiRect rect = GetRect();
    // The list keeps what its frame and bar take and swaps the client width for the button's. With
    // a list 300 wide, a client area of 280 and a button of 260, the width drops by 20 to 280: 260
    // for the entry and 20 for the rest.
    rect.width -= GetClientRect().width - m_patterns.Button()->GetRect().width;
    SetRect(rect, true);
    if (removePattern)
        ReleasePattern(pattern);
    SetStateFlag(kStateValid, true);
    return true;
}

SaveButton* SaveList::GetEntry(int index) const { return RowAt(index); }

bool SaveList::Refill()
{
    if (!HasStateFlag(kStateValid))
        return false;
    ResetContent();
    SaveButton* newSave = HasNewSaveEntry() ? MakeNewSaveEntry() : nullptr;
    // A new-save entry that could not be made clears ok, yet the saved games are still listed.
    // MakeSaveEntries can lower ok further but never raises it.
    bool ok = newSave || !HasNewSaveEntry();
    Place(newSave, MakeSaveEntries(ok));
    return ok;
}

SaveButton* SaveList::MakeNewSaveEntry() const
{
    SaveButton* entry = NewEntry();
    const SavesManager* saves = RunningSavesManager();
    const CStr name = saves ? saves->GetLevelDisplayName() : CStr();
    if (entry && entry->InitAsNewSave(m_patterns, name, GetCurrentLevelName(), GameDateNow()))
        return entry;
    delete entry;
    return nullptr;
}

std::vector<SaveButton*> SaveList::MakeSaveEntries(bool& ok) const
{
    const SavesManager* saves = RunningSavesManager();
    tkx::Vector<CStr> folders;
    if (!saves || !saves->GetSaveFolderNames(folders, CStr(kAllFolders))) {
        ok = false;
        return {};
    }
    std::vector<SaveButton*> entries;
    for (const CStr& folder : folders) {
        // A folder without a record, or whose entry can't be made, is left out and reported
        // through ok; the others stay. The returned entries have no parent until Add takes them.
        const SaveInfoRecord* save = saves->FindInfoByFolder(folder);
        SaveButton* entry = save ? NewEntry() : nullptr;
        if (entry && entry->InitFromSave(m_patterns, *save)) {
            entries.push_back(entry);
        } else {
            delete entry;
            ok = false;
        }
    }
    return entries;
}

void SaveList::Sort(std::vector<SaveButton*>& entries) const
{
    const bool known = (m_sortKey == kSortByName || m_sortKey == kSortByTime) &&
                       (m_sortDescending == kAscending || m_sortDescending == kDescending);
    if (!known)
        return;
    const bool byName = m_sortKey == kSortByName, descending = m_sortDescending == kDescending;
    std::stable_sort(entries.begin(), entries.end(), [byName, descending](const SaveButton* a, const SaveButton* b) {
        // Swapping the operands reverses the order and keeps the comparison strict, as stable_sort
        // requires; negating the result would put equal entries before each other. Entries with
        // equal keys stay in their incoming order in both directions.
        if (descending)
            std::swap(a, b);
        return byName ? NameBefore(a->GetSaveName(), b->GetSaveName()) : a->GetFileTime() < b->GetFileTime();
    });
}

// The list is laid out once all are in.
void SaveList::Place(SaveButton* newSave, std::vector<SaveButton*> entries)
{
    Sort(entries);
    if (newSave)
        Add(newSave);
    for (SaveButton* entry : entries)
        Add(entry);
    UpdateLayout();
    SetCurSel(GetCount() > 0 ? 0 : -1);
}

void SaveList::Add(SaveButton* entry)
{
    AddChild(entry);
    Item item;
    item.value = entry;
    m_items.push_back(item);
}

bool SaveList::SetSort(int key, int descending)
{
    if (!HasStateFlag(kStateValid))
        return false;
    if (key == m_sortKey && descending == m_sortDescending)
        return true;
    m_sortKey = key;
    m_sortDescending = descending;
    // Off screen it is enough to store the order, because OnAttach makes the entries anew and
    // sorts them by it.
    if (!IsAttached())
        return true;
    // The wait comes before the children are changed. The entries are then detached, not deleted,
    // and Place adds the same objects again.
    tkx::WaitForRenderThread();
    SaveButton* newSave = HasNewSaveEntry() ? GetEntry(0) : nullptr;
    std::vector<SaveButton*> entries;
    for (int i = newSave ? 1 : 0; i < GetCount(); ++i)
        entries.push_back(m_items[i].value);
    for (const Item& item : m_items)
        DetachChild(item.value);
    m_items.clear();
    // The old index names nothing once m_items is empty; Place selects anew.
    m_curSel = -1;
    Place(newSave, std::move(entries));
    return true;
}

bool SaveList::ReloadFromProfile()
{
    if (!HasStateFlag(kStateValid))
        return false;
    ResetContent();
    const ai::Profile* profile = ai::GetCurrentProfile();
    tkx::AIParam key, direction;
    const bool keyRead = profile && profile->GetParam(kProfileParamSaveSortKey, key);
    const bool directionRead = profile && profile->GetParam(kProfileParamSaveSortDescending, direction);
    if (keyRead)
        m_sortKey = key.AsInt();
    if (directionRead)
        m_sortDescending = direction.AsInt();
    bool ok = keyRead && directionRead;
    // Refill stands first in the expression so that the list is filled even when a parameter was
    // missing. That parameter's member keeps its former value, and the result is false.
    if (IsAttached())
        ok = Refill() && ok;
    return ok;
}

bool SaveList::OnAttach()
{
    Refill();
    return ListBoxWnd<SaveButton*>::OnAttach();
}

void SaveList::SetCurSel(int index)
{
    // The base goes first because Recolour compares the indices with m_curSel.
    ListBoxWnd<SaveButton*>::SetCurSel(index);
    Recolour();
}

void SaveList::Recolour()
{
    for (int i = 0; i < GetCount(); ++i) {
        SaveButton* entry = GetEntry(i);
        if (!entry)
            continue;
        // The new-save test comes before the selection test, so that entry keeps its red when
        // selected.
        const uint32_t colour = IsNewSaveEntry(i) ? kNewSaveColour
                                : i == m_curSel   ? entry->GetTextColor()
                                                  : entry->GetTextColorDisabled();
        entry->SetTextsColour(colour);
    }
}
