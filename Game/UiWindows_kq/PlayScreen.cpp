/*
 * Builds the play screen's list from the profile, the checkpoint saves and the level table, and
 * turns the player's input into a launch. The list handles keys and double clicks first: it
 * refuses what falls on a locked row and reports the rest to its parent, where PlayScreen::OnEvent
 * leads to Launch, Back or ShowItemInfo. A mission goes on to the intermission window, while a
 * checkpoint goes back to the list, which loads the save. Rows exist from OnShow to OnDetach, so a
 * row pointer must not be kept beyond a call that can hide the screen.
 */
#include "Game/UiWindows_kq/PlayScreen.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndKeys.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "Engine/tkxapp.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiMisc/SaveInfoRecord.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/UiWindows_kq/Intermission.h"
#include "Game/UiWindows_kq/LoadItem.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <algorithm>
#include <vector>

tkx::Class LoadList::s_class = {"LoadList", sizeof(LoadList), tkx::CreateInstanceOf<LoadList>, &Wnd::StaticClass};
tkx::Class PlayScreen::s_class = {"PlayScreen", sizeof(PlayScreen), tkx::CreateInstanceOf<PlayScreen>,
                                  &ModalWnd::StaticClass};

namespace {

constexpr int kListUpKey = 27, kListDownKey = 28;
// The application events of the checkpoint launch: black-and-white off; the escape menu.
constexpr int kPlayColourModeMessage = 65689;

const LevelInfoManager* PlayLevels()
{
    IUiManager* ui = RunningUiManager();
    return ui ? ui->GetLevelInfoManager() : nullptr;
}

bool IsPlayingLevel()
{
    CTessark3d* game = GetGame();
    return game && game->GetGameMode() == CTessark3d::kGameModeGame;
}

// The checkpoint saves, by level name and, within a level, older information files first.
std::vector<const SaveInfoRecord*> SortedCheckpoints(const SavesManager& saves)
{
    tkx::Vector<CStr> names;
    saves.GetSaveFolderNames(names, CStr(SavesManager::kCheckpointPrefix) + "*.*");
    std::vector<const SaveInfoRecord*> records;
    for (const CStr& name : names)
        if (const SaveInfoRecord* record = saves.FindInfoByFolder(name))
            records.push_back(record);
    // Names compare byte by byte, and the file time decides only between equal names: (b, 1), (a,
    // 5), (a, 3) becomes (a, 3), (a, 5), (b, 1). Records equal in both keep the order of the
    // folder list.
    std::stable_sort(records.begin(), records.end(), [](const SaveInfoRecord* a, const SaveInfoRecord* b) {
        const int order = std::strcmp(a->levelName.c_str(), b->levelName.c_str());
        return order != 0 ? order < 0 : a->fileTime < b->fileTime;
    });
    return records;
}

}  // namespace

LoadList::~LoadList() { LoadItem::ReleaseDrawInfo(); }

Object* LoadList::Clone() const { return FreshInstance<LoadList>(); }

bool LoadList::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ItemListWnd::ReadFromXmlNode(file, node))
        return false;
    ref_ptr<tkx::cmn::XmlNode> info = file->CreateNode(tkx::cmn::XML_EMPTY);
    if (node->FirstChild(info.get(), "ItemInfo")) {
        LoadItem::ReadDrawInfoFromXml(info.get());
        LoadItem::DrawInfo().missionText = GetUiText("Mission");
        LoadItem::DrawInfo().unknownText = GetUiText("Unknown");
    } else {
        tkx::LogLine(tkx::LOG_INFO, "LoadList::ReadFromXmlNode - canot find node \"ItemInfo\"");
    }
    return true;
}

LoadItem* LoadList::GetRow(int index) const { return dynamic_cast<LoadItem*>(GetItem(index)); }

// An index for which GetRow gives null counts as not locked, so callers check the range themselves
// and SelectItem(-1) gets through to the base class.
bool LoadList::IsLocked(int index) const
{
    const LoadItem* row = GetRow(index);
    return row && row->GetKind() == LoadItem::kLocked;
}

// Missions with their checkpoints go in first and locked rows last; OnShow and OnKey rely on
// nothing playable following a locked row. Clearing first keeps a repeated call from doubling the
// rows, and without a profile the list stays empty.
void LoadList::Fill()
{
    RemoveAllItems();
    const ai::Profile* profile = ai::GetCurrentProfile();
    if (!profile)
        return;
    IUiManager* ui = RunningUiManager();
    const SavesManager* saves = ui ? ui->GetSavesManager() : nullptr;
    const std::vector<const SaveInfoRecord*> checkpoints =
        saves ? SortedCheckpoints(*saves) : std::vector<const SaveInfoRecord*>();
    const tkx::Vector<CStr>& available = profile->GetAvailableLevels();
    // Counts missions only: a checkpoint row passes -1, which AddRow does not use for that kind.
    int position = 0;
    for (const CStr& level : available) {
        AddRow(position++, level, LoadItem::kMission);
        for (const SaveInfoRecord* record : checkpoints)
            if (record->levelName == level)
                AddRow(-1, record->id, LoadItem::kCheckpoint);
    }
    std::vector<CStr> levels;
    if (const LevelInfoManager* infos = PlayLevels())
        infos->GetLevelNames(levels, true, true);
    // Only the number of names matters here: with 3 levels opened and 5 names, rows 4 and 5 are
    // added, and with 3 names or fewer none. Without a level manager there are no names and so no
    // locked rows.
    for (int number = int(available.size()) + 1; number <= int(levels.size()); ++number)
        AddRow(number, CStr(), LoadItem::kLocked);
}

// The data is a level name for a mission, a checkpoint id for a checkpoint and unused for a locked
// row. If the kernel gives no LoadItem, the row is skipped.
void LoadList::AddRow(int position, const CStr& data, int kind)
{
    auto* row = dynamic_cast<LoadItem*>(tkx::g_Kernel->New("LoadItem"));
    if (!row)
        return;
    if (kind == LoadItem::kMission)
        row->SetLevel(data, position);
    else if (kind == LoadItem::kCheckpoint)
        row->SetCheckpoint(data);
    else
        row->SetLocked(position);
    AddChild(row);
    AddItem(row);
}

// The gap between rows is part of each item's height: a row 40 high with a space of 4 takes 44.
UiRect LoadList::GetItemRect(int index) const
{
    const Wnd* row = GetItem(index);
    return row ? UiRect {0, 0, row->GetRect().width, row->GetRect().height + LoadItem::DrawInfo().space} : UiRect {};
}

void LoadList::PlaceItem(int index, const CVector2& position, const UiDrawContext& context)
{
    MoveRowWindow(index, position, context);
}

bool LoadList::OnShow()
{
    const bool shown = ItemListWnd::OnShow();
    Fill();
    if (WndStation* station = GetWndStation())
        station->SetFocus(this);
    // The walk stops before the first locked row: with mission, checkpoint, mission, locked it
    // ends at 2. It stays at -1 when the list is empty or starts with a locked row.
    int last = -1;
    while (last + 1 < GetItemCount() && !IsLocked(last + 1))
        ++last;
    SelectItem(last);
    return shown;
}

bool LoadList::OnDetach()
{
    const bool detached = ItemListWnd::OnDetach();
    RemoveAllItems();
    IUiManager* ui = RunningUiManager();
    if (ui && ui->IsWindowOpen(IW_MAIN_MENU))
        if (WndStation* station = GetWndStation()) {
            ref_ptr<Wnd> menu;
            ui->GetWindow(menu, IW_MAIN_MENU);
            station->SetFocus(menu.get());
        }
    return detached;
}

// Refusing a locked row leaves the earlier selection and its marking in place.
void LoadList::SelectItem(int index)
{
    if (IsLocked(index))
        return;
    ItemListWnd::SelectItem(index);
    // The marks follow GetSelected() rather than the index passed in, so they agree with what the
    // base class accepted.
    for (int i = 0; i < GetItemCount(); ++i)
        if (LoadItem* row = GetRow(i))
            row->SetSelected(i == GetSelected());
}

// Both clicks must hit the same row, so two quick clicks on neighbouring rows launch nothing.
bool LoadList::OnDoubleClick(const CVector2& first, const CVector2& point)
{
    const int hit = HitTest(first);
    if (hit < 0 || hit != HitTest(point) || IsLocked(hit))
        return false;
    return Wnd::OnDoubleClick(first, point);
}

bool LoadList::OnKey(int keyCode, int scanCode, bool down)
{
    const int key = keyCode & 0xff;
    if (!down)
        return key == kListUpKey || key == kListDownKey;
    if (key == kKeyEscape) {
        NotifyParent(kBackNotice, nullptr, true);
        return false;
    }
    if (key == kKeyEnter) {
        if (GetSelected() >= 0 && !IsLocked(GetSelected()))
            NotifyParent(kLaunchNotice, nullptr, true);
        return true;
    }
    // Down stops at the last playable row: with row 2 selected and row 3 locked, the key is
    // consumed and the selection stays. Up needs no such test, since locked rows come last.
    if (key == kListDownKey && (GetSelected() + 1 >= GetItemCount() || IsLocked(GetSelected() + 1)))
        return true;
    return ItemListWnd::OnKey(keyCode, scanCode, down);
}

void LoadList::LaunchCheckpoint(const CStr& checkpointId)
{
    IUiManager* ui = RunningUiManager();
    SavesManager* saves = ui ? ui->GetSavesManager() : nullptr;
    const SaveInfoRecord* record = saves ? saves->FindInfoById(checkpointId) : nullptr;
    if (!record) {
        tkx::g_Kernel->Printf("LoadList::LaunchCheckpoint - cannot find save for checkpoint \"%s\"",
                              checkpointId.c_str());
        return;
    }
    const CStr folder = record->folderName;
    // Noted before the menu is hidden, so that a failed load reopens it only if it was open. A
    // record that is not null implies that ui and saves are not null either, so both are used
    // unchecked from here.
    const bool menuWasOpen = ui->IsWindowOpen(IW_MAIN_MENU);
    ui->ShowWindow(IW_MAIN_MENU, false, false, false, false, nullptr);
    if (tkx::APP0)
        tkx::APP0->PostEvent(kPlayColourModeMessage);
    // The screen goes only once the save has loaded: a failed load leaves the player the menus.
    if (saves->LoadGame(folder)) {
        ui->ShowWindow(IW_PLAY_SCREEN, false, false, false, false, nullptr);
        return;
    }
    tkx::LogLine(tkx::LOG_INFO, CStr("LoadList::LaunchCheckpoint - cannot load the save \"") + folder + "\"");
    if (menuWasOpen)
        ui->ShowWindow(IW_MAIN_MENU, true, true, false, false, nullptr);
}

Object* PlayScreen::Clone() const { return FreshInstance<PlayScreen>(); }

LoadList* PlayScreen::GetList() const { return dynamic_cast<LoadList*>(FindChildById(kListId)); }

void PlayScreen::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    CTessark3d* game = GetGame();
    if (!game || game->GetGameMode() != CTessark3d::kGameModeMainMenu)
        ModalWnd::DrawPane(context, colour);
}

// The list's notices arrive in the same type parameter as the WE_ codes, so their numbers must
// stay distinct from the codes tested here.
bool PlayScreen::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type == WE_CLICK && senderId == kLaunchButton) {
        Launch();
    } else if (type == WE_CLICK && senderId == kBackButton) {
        Back();
    } else if (type == LoadList::kBackNotice) {
        Back();
    } else if ((type == WE_DBLCLICK || type == LoadList::kLaunchNotice) && senderId == kListId) {
        Launch();
    } else if (type == WE_CHANGED && senderId == kListId) {
        const LoadList* list = GetList();
        ShowItemInfo(list ? list->GetSelectedRow() : nullptr);
    } else {
        return false;
    }
    return true;
}

bool PlayScreen::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (id == UIE_LOAD_GAME)
        ToggleSelf(this);
    return true;
}

void PlayScreen::Launch()
{
    LoadList* list = GetList();
    const LoadItem* row = list ? list->GetSelectedRow() : nullptr;
    if (!row)
        return;
    // Whatever is not a mission is taken for a checkpoint, which holds because
    // LoadList::SelectItem refuses locked rows.
    if (row->GetKind() != LoadItem::kMission) {
        // The row is not touched after this call: a successful load closes the screen, and the
        // rows go with it.
        list->LaunchCheckpoint(row->GetTarget());
        return;
    }
    ref_ptr<Wnd> window;
    if (IUiManager* ui = RunningUiManager())
        ui->GetWindow(window, IW_INTERMISSION);
    if (auto* intermission = dynamic_cast<Intermission*>(window.get()))
        intermission->Show(row->GetTarget(), CStr(), 0);
}

void PlayScreen::Back()
{
    HideSelf(this);
    if (IsPlayingLevel() && tkx::APP0)
        tkx::APP0->PostEvent(CTessark3d::AE_GAME_MENU);
}

void PlayScreen::ShowItemInfo(const LoadItem* row)
{
    Wnd* image = dynamic_cast<Wnd*>(FindChild("image"));
    Wnd* text = dynamic_cast<Wnd*>(FindChild("diz"));
    if (!image || !text)
        return;
    const LevelInfoManager* levels = PlayLevels();
    // A null row or a failed lookup leaves these two values as they are, so the previous row's
    // picture and text do not linger.
    int picture = -1;
    CStr description;
    if (row && levels && row->GetKind() == LoadItem::kMission) {
        if (const LevelInfo* level = levels->GetLevelInfo(row->GetTarget())) {
            picture = level->image1Texture;
            description = level->diz0;
        }
    } else if (row && levels && row->GetKind() == LoadItem::kCheckpoint) {
        if (const CheckpointInfo* checkpoint = levels->GetCheckpointInfo(row->GetTarget())) {
            // A checkpoint has a text of its own but borrows the picture of its level; if the
            // level is not found, the text still shows.
            description = checkpoint->diz;
            if (const LevelInfo* level = levels->GetLevelInfo(checkpoint->levelName))
                picture = level->image1Texture;
        }
    }
    image->SetBackTexture(picture);
    text->SetCaption(description);
}
