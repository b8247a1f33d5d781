/*
 * Binds the garage's child windows once in Init and then copies the player's vehicle, money and
 * upgrade levels into them. Three refresh methods do the copying; OnShow runs all of them, and
 * interface events rerun the one concerned. Each begins with HasControls, which turns true only
 * after Init has found every child. The summary is built as one caption with inline colour tags
 * and line breaks, from words that Init has loaded into a table shared by the whole file.
 */
#include "Game/UiWindows_kq/Garage.h"

#include "Core/Log.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GarageList.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameLogic/Objects/Vehicle.h"

#include <array>

tkx::Class Garage::s_class = {"Garage", sizeof(Garage), tkx::CreateInstanceOf<Garage>, &Wnd::StaticClass};

namespace {

// The view looks down at the vehicle by 15 degrees.
constexpr float kModelPitch = -0.2617994f;

// The summary's words: the three headings and "lev", then the upgrade names by type.
enum Word : int { kStructure, kWeapon, kGadgets, kLev, kFirstName };
// The upgrade names follow the kFirstName (4) fixed words, so the name of type 0 is at index 4 and
// that of type 3 at index 7. The strings are empty until LoadWords has run.
std::array<CStr, kFirstName + ai::kUpgradeKindCount> g_words;

void LoadWords()
{
    // The order must match the Word enumeration, which indexes the results.
    const char* const headings[kFirstName] = {"Structure", "Weapon", "Gadgets", "lev"};
    for (int i = 0; i < kFirstName; ++i)
        g_words[size_t(i)] = GetUiText(headings[i]);
    for (int type = 0; type < ai::kUpgradeKindCount; ++type)
        g_words[size_t(kFirstName + type)] = GetUiText(GetUpgradeTypeName(type));
}

// The pointer leads into g_words and holds only until the words are loaded again.
const char* Name(int type) { return g_words[size_t(kFirstName + type)].c_str(); }

ai::Player* LocalPlayer() { return dynamic_cast<ai::Player*>(GetLocalPlayer()); }

// Null without a local player or when the manager is of another type; callers must test it.
ai::UpgradeManager* LocalUpgrades()
{
    ai::Player* player = LocalPlayer();
    return player ? dynamic_cast<ai::UpgradeManager*>(player->GetUpgradeManager()) : nullptr;
}

// "|@colour<name> (lev <level>)".
CStr LevelLine(uint32_t colour, int type, int level)
{
    // The colour is padded to eight hex digits: 0x0000ff00 is written as 0000ff00.
    return FormatStr("|@%08x%s (%s %d)", colour, Name(type), g_words[kLev].c_str(), level);
}

}  // namespace

// Defined here, where ComplexModelWnd and GarageList are complete types; the header only declares
// them, and the ref_ptr members need the full types to release them.
Garage::~Garage() = default;

Object* Garage::Clone() const { return FreshInstance<Garage>(); }

bool Garage::Init()
{
    if (HasStateFlag(kStateInitialised))
        return true;
    ComplexModelWnd* model = BindControl<ComplexModelWnd>(this, "vehicleModel");
    m_playerMoney = BindControl<Wnd>(this, "playerMoney");
    m_textList = BindControl<Wnd>(this, "textList");
    GarageList* list = BindControl<GarageList>(this, "list");
    // A missing child still returns true, but kStateValid stays unset. Some member pointers may be
    // filled by then, so test HasControls rather than a single pointer.
    if (!model || !m_playerMoney || !m_textList || !list)
        return true;
    m_vehicleModel = model;
    m_list = list;
    SetStateFlag(kStateValid, true);
    LoadWords();
    if (IUiManager* manager = RunningUiManager()) {
        manager->ReplaceWindow(ref_ptr<Wnd>(list), kListWindow, true, false);
        int modelId = -1;
        // The manager hands out the model view's id, so the subscription to mounted parts is made
        // only when adding the window succeeded.
        if (manager->AddWindow(m_vehicleModel, &modelId, true, false))
            manager->SubscribeWindow(modelId, {UIE_PART_MOUNTED});
    }
    m_vehicleModel->GetTurner().SetInitialPitch(kModelPitch);
    m_vehicleModel->GetTurner().Reset();
    return true;
}

bool Garage::OnShow()
{
    // Events are ignored while the garage is off screen, so whatever changed meanwhile is caught
    // up here.
    RefreshVehicle();
    RefreshMoney();
    RefreshUpgradeText();
    return Wnd::OnShow();
}

bool Garage::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (!IsUnderUiRoot(*this))
        return true;
    if (id == UIE_PLAYER_VEHICLE_CHANGED)
        RefreshVehicle();
    else if (id == UIE_MONEY_CHANGED || id == UIE_LEVEL_STARTED)
        RefreshMoney();
    else if (id == UIE_UPGRADE_CHANGED)
        RefreshUpgradeText();
    return true;
}

bool Garage::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // Forwarding has already happened at this point, so the parent also receives the events that
    // this window does not handle.
    if (type != WE_CLICK || senderId != kUninstallAllButton)
        return false;
    RequestUninstallAll();
    return true;
}

// Runs on the vehicle event as well as on showing, so a change of vehicle also repairs the new
// one. The view gets the vehicle's id last, after the main gun has been put back.
void Garage::RefreshVehicle()
{
    if (!HasControls())
        return;
    ai::Vehicle* vehicle = GetPlayerVehicle();
    RepairVehicle(vehicle);
    if (ai::UpgradeManager* upgrades = LocalUpgrades(); upgrades && vehicle)
        upgrades->RestoreMainGun(*vehicle);
    m_vehicleModel->SetObject(GetPlayerVehicleId());
}

void Garage::RefreshMoney()
{
    if (!HasControls())
        return;
    const ai::Player* player = LocalPlayer();
    CStr money;
    FormatGroupedNumber(player ? player->GetMoney() : 0, money);
    m_playerMoney->SetCaption("#$ " + money);
}

void Garage::RefreshUpgradeText()
{
    if (!HasControls())
        return;
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    // Without a vehicle or upgrades the old summary is cleared rather than left standing.
    if (!GetPlayerVehicle() || !upgrades) {
        m_textList->SetCaption(CStr());
        return;
    }
    // The list window's two text colours serve as the palette: the normal one for headings, the
    // disabled one for entries.
    const uint32_t heading = m_textList->GetTextColor();
    const uint32_t entry = m_textList->GetTextColorDisabled();
    CStr text = FormatStr("@%08x%s:", heading, g_words[kStructure].c_str());
    text += LevelLine(entry, ai::UPGRADE_SPEED, upgrades->GetLevel(ai::UPGRADE_SPEED));
    // The health line keeps the speed line's colour.
    text += FormatStr("|%s (%s %d)", Name(ai::UPGRADE_HEALTH), g_words[kLev].c_str(),
                      upgrades->GetLevel(ai::UPGRADE_HEALTH));
    text += FormatStr("||@%08x%s:", heading, g_words[kWeapon].c_str());
    // GetWeapon counts from the first weapon kind, so a result of 2 means type kFirstWeaponKind +
    // 2. Only this chosen weapon can be listed. Unlike speed and health, which show even at level
    // 0, weapons and gadgets appear only with a level, though their headings stay.
    const int weapon = ai::kFirstWeaponKind + upgrades->GetWeapon();
    if (upgrades->GetLevel(weapon) != 0)
        text += LevelLine(entry, weapon, upgrades->GetLevel(weapon));
    text += FormatStr("||@%08x%s:", heading, g_words[kGadgets].c_str());
    for (int type : {ai::UPGRADE_MINE_PUSHER, ai::UPGRADE_THORNS, ai::UPGRADE_NITRO, ai::UPGRADE_JUMPER})
        if (upgrades->GetLevel(type) != 0)
            text += LevelLine(entry, type, upgrades->GetLevel(type));
    m_textList->SetCaption(text);
}

// Nothing is refreshed here: the summary and the money are rewritten on their own events or at the
// next showing.
void Garage::RequestUninstallAll()
{
    IUiManager* manager = RunningUiManager();
    if (!manager || manager->ShowMsgBox(CStr(), GetUiText("RequestUninstallAll"), kYesNoBox, true) != kYesAnswer)
        return;
    if (ai::UpgradeManager* upgrades = LocalUpgrades())
        for (int type = 0; type < ai::kUpgradeKindCount; ++type)
            upgrades->ResetUpgrade(type);
}
