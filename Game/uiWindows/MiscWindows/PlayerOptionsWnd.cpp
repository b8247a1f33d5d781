/*
 * Moves the player's multiplayer choices between the current profile and the controls, and paints
 * a preview vehicle with them. Init binds the controls and fills the lists; each attach loads the
 * controls from the profile before the preview is made, and detach removes it. OnEvent turns the
 * controls' events into repaints, stores and button states. The mask and logo entries carry the
 * value to store as item data, so saving does not depend on their position. Where the page must
 * not take its own changes for the player's, they are made under a SilentChange guard.
 */
#include "Game/uiWindows/MiscWindows/PlayerOptionsWnd.h"

#include "Core/Log.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/SgNodeArrayWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/uiWindows/EditWidthLimit.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/ProfileParams.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Profile.h"
#include "GameLogic/SkinManager.h"

#include <iterator>

tkx::Class PlayerOptionsWnd::s_class = {"PlayerOptionsWnd", sizeof(PlayerOptionsWnd),
                                        tkx::CreateInstanceOf<PlayerOptionsWnd>, &Wnd::StaticClass};

namespace {

using serveroptions::CurrentProfile;

// The paint masks the page offers: the interface string and the mask.
constexpr struct {
    // The key given to GetUiText, not the text shown.
    const char* text;
    int mask;
} kMasks[] = {{"Sheme_Peace_MP", 0}, {"Sheme_Combat_MP", 1}};
// Ties the size of m_clrColorBox, the colours of the custom skin and the length of the profile's
// colour list together; all are indexed by the same slot, 0 to 2.
constexpr int kColourCount = 3;

// Null until the application and its animated models server exist, so both callers test the result
// before use.
IMeshMaterialManager* LogoTable()
{
    if (!tkx::APP0)
        return nullptr;
    auto* models = static_cast<AnimatedModelsServer*>(tkx::APP0->GetServer(tkx::tkxApplication::kAnimatedModelsServer));
    return models ? models->GetMeshMaterialManager() : nullptr;
}

// The profile's parameter; none without a profile or the parameter.
bool ReadParam(int id, tkx::AIParam& value)
{
    const ai::Profile* profile = CurrentProfile();
    return profile && profile->GetParam(id, value);
}

// The profile's three colours; false unless the parameter holds exactly three.
bool ReadColours(tkx::AIParam::NumList& colours)
{
    tkx::AIParam value;
    if (!ReadParam(kProfileParamNetPlayerColours, value))
        return false;
    // The output is overwritten even when the count is wrong, so callers index it only after a
    // true result.
    colours = value.AsNumList();
    return colours.size() == kColourCount;
}

// Without a current profile the value is dropped and the caller is not told.
void StoreParam(int id, const tkx::AIParam& value)
{
    if (ai::Profile* profile = CurrentProfile())
        profile->SetParam(id, value);
}

// Null without the game logic or when its manager is of another class; one test at the caller
// covers both.
ai::SkinManager* Skins()
{
    return ai::g_GameLogic ? dynamic_cast<ai::SkinManager*>(ai::g_GameLogic->GetSkinManager()) : nullptr;
}

bool WorldExists() { return ai::g_GameLogic && ai::g_GameLogic->GetWorld() && ai::theObjects; }

}  // namespace

Object* PlayerOptionsWnd::Clone() const { return AssertNotCopied(); }

bool PlayerOptionsWnd::Init()
{
    // A repeated call must not bind again or register the model view twice, so it only passes the
    // earlier verdict on to FinishInit.
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, Valid(), "PlayerOptionsWnd");
    m_btnApply = BindControl<ButtonWnd>(this, "btnApply");
    m_btnDefault = BindControl<ButtonWnd>(this, "btnDefault");
    m_clrColorBox[0] = BindControl<ColorBoxWnd>(this, "clrColorBox");
    m_clrColorBox[1] = BindControl<ColorBoxWnd>(this, "clrColorBox2");
    m_clrColorBox[2] = BindControl<ColorBoxWnd>(this, "clrColorBox3");
    m_editPlayerName = BindControl<EditWnd>(this, "editPlayerName");
    m_cbSheme = BindControl<ComboBoxWnd>(this, "cbSheme");
    m_cbLogo = BindControl<ComboBoxWnd>(this, "cbLogo");
    m_frameLogoPicture = BindControl<LogoWnd>(this, "frame_logoPicture");
    m_checkAutoChange = BindControl<CheckWnd>(this, "checkAutoChange");
    m_wndTruckPicture =
        ref_ptr(MakeControl<ComplexModelWnd>(this, "wndTruckPicture", SgNodeArrayWnd::StaticClass(), "ComplexModelWnd"));
    // The model view gets the frame ticks and the part changes of the interface manager; it
    // lives as long as the page, so the registry keeps it over the changes of level.
    if (IUiManager* ui = RunningUiManager(); ui && m_wndTruckPicture) {
        // AddWindow fills in the id that the subscription needs, hence the order. A refusal does
        // not fail Init: the view then merely goes without these events.
        int id = -1;
        if (ui->AddWindow(ref_ptr<Wnd>(m_wndTruckPicture.get()), &id, true, false))
            ui->SubscribeWindow(id, {UIE_FRAME_SHOWN, UIE_PART_MOUNTED});
    }
    // The last lies over all others, so that the dropped lists are not covered.
    for (Wnd* top : {static_cast<Wnd*>(m_wndTruckPicture.get()), static_cast<Wnd*>(m_clrColorBox[0]),
                     static_cast<Wnd*>(m_clrColorBox[1]), static_cast<Wnd*>(m_clrColorBox[2]),
                     static_cast<Wnd*>(m_cbSheme)})
        if (top)
            BringChildToTop(top);
    // The other methods test Valid() once and then use these pointers unchecked, so a control they
    // rely on must be part of this condition.
    const bool bound = m_btnApply && m_btnDefault && m_clrColorBox[0] && m_clrColorBox[1] && m_clrColorBox[2] &&
                       m_editPlayerName && m_cbSheme && m_cbLogo && m_frameLogoPicture && m_checkAutoChange &&
                       m_wndTruckPicture;
    if (!FinishInit(this, bound, "PlayerOptionsWnd"))
        return false;
    // The Fill methods return at once unless Valid(), so they can run only after FinishInit has
    // judged the bindings.
    FillColourPickers();
    FillMasks();
    FillLogos();
    return true;
}

void PlayerOptionsWnd::FillColourPicker(ColorBoxWnd& picker, int slot)
{
    // The pickers are refilled at each attach; without this the palette would be added to the
    // squares already there.
    picker.ClearColors();
    tkx::AIParam::NumList stored;
    const bool read = ReadColours(stored);
    const tkx::Vector<uint32_t>& palette = ai::g_GlobalProperties.m_playerColors;
    int match = -1;
    for (int i = 0; i < int(palette.size()); ++i) {
        if (const int square = picker.AddColor(palette[i]); square >= 0)
            picker.SetItemValue(square, i);
        // The flag is tested first, so a list that is missing or too short is never indexed. There
        // is no break: with a colour twice in the palette, the later index is kept.
        if (read && palette[i] == uint32_t(stored[slot]))
            match = i;
    }
    if (match >= 0)
        picker.SetSelected(match);
}

void PlayerOptionsWnd::FillColourPickers()
{
    if (!Valid())
        return;
    for (int k = 0; k < kColourCount; ++k) {
        // The guard lives to the end of the loop body and so covers both the clearing and the
        // selecting inside FillColourPicker.
        const SilentChange quiet(*m_clrColorBox[k]);
        FillColourPicker(*m_clrColorBox[k], k);
    }
}

void PlayerOptionsWnd::FillMasks()
{
    if (!Valid())
        return;
    {
        const SilentChange quiet(*m_cbSheme);
        m_cbSheme->ResetContent();
    }
    for (const auto& mask : kMasks)
        if (const int entry = m_cbSheme->AddString(GetUiText(mask.text)); entry >= 0)
            m_cbSheme->SetItemData(entry, mask.mask);
}

void PlayerOptionsWnd::FillLogos()
{
    if (!Valid())
        return;
    {
        const SilentChange quiet(*m_cbLogo);
        m_cbLogo->ResetContent();
    }
    // Without a table the list stays empty, and LoadLogo shows a stored logo as unknown.
    const IMeshMaterialManager* logos = LogoTable();
    // Entry 0 is the vehicles' own look, never offered.
    for (int i = 1; logos && i < logos->GetCount(); ++i)
        if (logos->GetEntryId(i) != -1)
            if (const int entry = m_cbLogo->AddString(GetUiText(CStr("LogoName_") + CStr(i))); entry >= 0)
                m_cbLogo->SetItemData(entry, i);
}

void PlayerOptionsWnd::LoadColours()
{
    if (!Valid())
        return;
    FillColourPickers();
    tkx::AIParam::NumList stored;
    // Without three stored colours the pickers stay as the refill left them.
    if (!ReadColours(stored))
        return;
    for (int k = 0; k < kColourCount; ++k) {
        ColorBoxWnd& picker = *m_clrColorBox[k];
        const SilentChange quiet(picker);
        // Cleared first, so that a stored colour which no square has ends as -1. SaveColours and
        // UpdatePreview both take that as an incomplete choice and do nothing.
        picker.SetSelected(-1);
        for (int i = 0; i < picker.GetColorCount(); ++i)
            if (picker.GetColor(i) == uint32_t(stored[k])) {
                picker.SetSelected(i);
                break;
            }
    }
}

void PlayerOptionsWnd::LoadName()
{
    tkx::AIParam value;
    if (Valid() && ReadParam(kProfileParamNetNickname, value))
        m_editPlayerName->SetCaption(value.ToString());
}

void PlayerOptionsWnd::LoadMask()
{
    if (!Valid())
        return;
    // Refilled at each showing, which also gives the captions their current interface texts.
    FillMasks();
    tkx::AIParam value;
    if (!ReadParam(kProfileParamNetPlayerMask, value))
        return;
    const SilentChange quiet(*m_cbSheme);
    m_cbSheme->SetCurSel(-1);
    for (int i = 0; i < m_cbSheme->GetCount(); ++i)
        if (m_cbSheme->GetItemData(i) == value.AsInt()) {
            m_cbSheme->SetCurSel(i);
            return;
        }
    // Reached only when no entry matched. A stored mask of 5 equals neither 0 nor 1, so the
    // caption names it; as long as nothing is selected, SaveMask leaves the 5 in the profile.
    m_cbSheme->SetCaption("unknown sheme type: " + value.ToString());
}

void PlayerOptionsWnd::LoadLogo()
{
    if (!Valid())
        return;
    FillLogos();
    tkx::AIParam value;
    if (!ReadParam(kProfileParamNetPlayerLogo, value))
        return;
    {
        // Only the clearing is silent. The guard has to end with this block, because the selection
        // below must reach OnLogoChanged.
        const SilentChange quiet(*m_cbLogo);
        m_cbLogo->SetCurSel(-1);
    }
    // Heard by the page, which shows the logo.
    for (int i = 0; i < m_cbLogo->GetCount(); ++i)
        if (m_cbLogo->GetItemData(i) == value.AsInt()) {
            m_cbLogo->SetCurSel(i);
            return;
        }
    m_cbLogo->SetCaption("unknown logo type: " + value.ToString());
}

void PlayerOptionsWnd::LoadAutoChange()
{
    tkx::AIParam value;
    // Any value but 0 checks the box; SaveAutoChange writes back just 1 or 0.
    if (Valid() && ReadParam(kProfileParamNetAutoChange, value))
        m_checkAutoChange->SetChecked(value.AsInt() != 0);
}

void PlayerOptionsWnd::SaveColours()
{
    tkx::AIParam::NumList colours;
    for (ColorBoxWnd* picker : m_clrColorBox) {
        // All three colours or none: leaving before StoreParam keeps the old list, since
        // ReadColours would reject a shorter one.
        if (!picker || picker->GetSelected() < 0)
            return;
        // The colour goes into the list as a signed number with the same 32 bits: 0xFFFF0000
        // becomes -65536, and the uint32_t casts in the loading code turn it back before
        // comparing.
        colours.push_back(int(picker->GetColor(picker->GetSelected())));
    }
    StoreParam(kProfileParamNetPlayerColours, tkx::AIParam(colours));
}

void PlayerOptionsWnd::SaveName()
{
    if (Valid())
        StoreParam(kProfileParamNetNickname, tkx::AIParam(m_editPlayerName->GetCaption()));
}

void PlayerOptionsWnd::SaveMask()
{
    // With nothing selected the profile keeps its mask; the test also keeps -1 from being used as
    // an entry index.
    if (Valid() && m_cbSheme->GetCurSel() >= 0)
        StoreParam(kProfileParamNetPlayerMask, tkx::AIParam(m_cbSheme->GetItemData(m_cbSheme->GetCurSel())));
}

void PlayerOptionsWnd::SaveLogo()
{
    if (Valid() && m_cbLogo->GetCurSel() >= 0)
        StoreParam(kProfileParamNetPlayerLogo, tkx::AIParam(m_cbLogo->GetItemData(m_cbLogo->GetCurSel())));
}

void PlayerOptionsWnd::SaveAutoChange()
{
    if (Valid())
        StoreParam(kProfileParamNetAutoChange, tkx::AIParam(m_checkAutoChange->IsChecked() ? 1 : 0));
}

bool PlayerOptionsWnd::OnAttach()
{
    LoadColours();
    LoadName();
    LoadMask();
    LoadLogo();
    LoadAutoChange();
    MakePreview();
    if (Valid()) {
        // Set after the loads, because the name and the logo are loaded without a guard and their
        // events can lead to EnableButtons.
        m_btnApply->Enable(false);
        m_btnDefault->Enable(true);
    }
    return Wnd::OnAttach();
}

void PlayerOptionsWnd::MakePreview()
{
    tkx::AIParam type;
    // Each early return in this method leaves the picture without a vehicle and the rest of the
    // page in use; UpdatePreview then finds none and does nothing.
    if (!Valid() || !WorldExists() || !ReadParam(serveroptions::kCarParam, type))
        return;
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    // The parameter names the vehicle type; the prototype id is looked up from that name, and a
    // negative one means there is no such type.
    const int prototype = prototypes ? prototypes->FindPrototypeId(type.ToString()) : -1;
    if (prototype < 0)
        return;
    const ai::ObjId made = MakePreviewVehicle(prototype, kPreviewName);
    if (made == ai::INVALID_ID)
        return;
    // The page keeps no id of its own: from here on PreviewVehicle and RemovePreview reach the
    // vehicle through the picture.
    m_wndTruckPicture->SetObject(made);
    m_wndTruckPicture->GetTurner().SetAutoRotate(true);
}

bool PlayerOptionsWnd::OnDetach()
{
    // The preview outlives the base's detach and is removed after it, so the result is kept aside
    // to be returned.
    const bool result = Wnd::OnDetach();
    RemovePreview();
    return result;
}

void PlayerOptionsWnd::RemovePreview()
{
    if (m_wndTruckPicture) {
        if (ai::Obj* object = m_wndTruckPicture->GetObject())
            object->Remove();
        // Cleared even when no object was found, so that the picture does not hold the id of a
        // removed vehicle into the next showing.
        m_wndTruckPicture->SetObject(ai::INVALID_ID);
    }
    // The page owns the number from TakeSkin in UpdatePreview until here, and gives it back after
    // the vehicle wearing it has been removed. Resetting it to -1, even without a manager, keeps
    // it from being freed twice and makes the next showing take a new one.
    if (m_customSkin.skin != -1) {
        if (ai::SkinManager* skins = Skins())
            skins->FreeSkin(m_customSkin.skin);
        m_customSkin.skin = -1;
    }
}

ai::Vehicle* PlayerOptionsWnd::PreviewVehicle() const
{
    return m_wndTruckPicture ? dynamic_cast<ai::Vehicle*>(m_wndTruckPicture->GetObject()) : nullptr;
}

void PlayerOptionsWnd::UpdatePreview()
{
    ai::Vehicle* vehicle = PreviewVehicle();
    if (!Valid() || !vehicle || m_cbSheme->GetCurSel() < 0)
        return;
    // The skin needs a mask and all three colours, and GetColor is asked by selected index, so a
    // single -1 ends the update before anything is changed.
    for (const ColorBoxWnd* picker : m_clrColorBox)
        if (picker->GetSelected() < 0)
            return;
    m_customSkin.mask = m_cbSheme->GetItemData(m_cbSheme->GetCurSel());
    for (int k = 0; k < kColourCount; ++k)
        m_customSkin.colors[k] = m_clrColorBox[k]->GetColor(m_clrColorBox[k]->GetSelected());
    // One number serves a whole showing: the first repaint takes it and later ones reuse it, so
    // trying many colours does not use up the manager's numbers.
    if (m_customSkin.skin == -1)
        if (ai::SkinManager* skins = Skins())
            m_customSkin.skin = skins->TakeSkin();
    if (m_customSkin.skin == -1) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: Unable to set custom skin on model");
        return;
    }
    vehicle->ApplyCustomSkin(m_customSkin);
    // The logo is optional: without a selected one, the mask and colours are still applied.
    if (m_cbLogo->GetCurSel() >= 0) {
        vehicle->SetLogo(m_cbLogo->GetItemData(m_cbLogo->GetCurSel()));
        EnableButtons();
    }
}

void PlayerOptionsWnd::OnLogoChanged()
{
    if (!Valid())
        return;
    if (const int selected = m_cbLogo->GetCurSel(); selected >= 0) {
        const IMeshMaterialManager* logos = LogoTable();
        const int entry = m_cbLogo->GetItemData(selected);
        // The item data is an index into the logo table, while the picture wants the id found
        // there. Without a table, or with an index at or past its end (5 in a table of five), it
        // gets -1.
        m_frameLogoPicture->SetLogoTexture(logos && entry < logos->GetCount() ? int(logos->GetEntryId(entry)) : -1);
    }
    UpdatePreview();
}

void PlayerOptionsWnd::OnNameChanged()
{
    if (!Valid())
        return;
    LimitEditTextWidth(m_editPlayerName);
    EnableButtons();
}

void PlayerOptionsWnd::EnableButtons()
{
    if (!Valid())
        return;
    m_btnApply->Enable(true);
    m_btnDefault->Enable(true);
}

void PlayerOptionsWnd::Apply()
{
    if (!Valid())
        return;
    // Each Save method skips its own parameter when nothing is selected, so an incomplete page
    // stores the rest and keeps the old values.
    SaveLogo();
    SaveMask();
    SaveName();
    SaveColours();
    SaveAutoChange();
    m_btnApply->Enable(false);
}

void PlayerOptionsWnd::SetDefaults()
{
    if (!Valid())
        return;
    m_checkAutoChange->SetChecked(true);
    // Defaults do not wait for Apply: each control that is set is followed at once by its Save
    // method.
    SaveAutoChange();
    // Heard by the page as the player's choices: the logo picture and the preview follow.
    if (m_cbLogo->GetCount() > 0) {
        m_cbLogo->SetCurSel(0);
        SaveLogo();
    }
    if (m_cbSheme->GetCount() > 0) {
        m_cbSheme->SetCurSel(0);
        SaveMask();
    }
    tkx::AIParam name;
    if (!ReadParam(kProfileParamNetNickname, name))
        return;
    // The nickname has no default: the stored one is put back in place of whatever was typed
    // since.
    m_editPlayerName->SetCaption(name.ToString());
    SaveName();
    const uint32_t* defaults = ai::g_GlobalProperties.m_defaultPlayerColors;
    // The colours go the other way round: stored first, then selected by LoadColours, which finds
    // the squares by colour. A default that the palette lacks is therefore stored all the same and
    // leaves its picker without a selection.
    StoreParam(kProfileParamNetPlayerColours,
               tkx::AIParam(tkx::AIParam::NumList {int(defaults[0]), int(defaults[1]), int(defaults[2])}));
    LoadColours();
    // Comes last, since the changes above can raise events that enable this button again.
    m_btnDefault->Enable(false);
}

bool PlayerOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // The parent hears of the event before the page acts on it, and also when the page has no use
    // for it.
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    const bool changed = type == WE_CHANGED, clicked = type == WE_CLICK;
    // The result tells whether the page handled the event: a known id with another event type
    // gives false, as an unknown id does.
    switch (senderId) {
    case kDefaultId:
        if (clicked)
            SetDefaults();
        return clicked;
    case kApplyId:
        if (clicked)
            Apply();
        return clicked;
    case kColor1Id:
    case kColor2Id:
    case kColor3Id:
    case kMaskId:
        if (changed && IsAttached())
            UpdatePreview();
        return changed;
    case kNameId:
        if (changed)
            OnNameChanged();
        return changed;
    case kLogoId:
        // No IsAttached test here, unlike for the colours and the mask: LoadLogo selects during
        // OnAttach and the picture has to follow.
        if (changed)
            OnLogoChanged();
        return changed;
    case kAutoChangeId:
        if (clicked) {
            SaveAutoChange();
            EnableButtons();
        }
        return clicked;
    default:
        return false;
    }
}
