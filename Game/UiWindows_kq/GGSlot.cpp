/*
 * Keeps one panel slot in step with the part mounted on the local player's vehicle. Reading the
 * dialog node sets up rectangles and textures and registers the slot; Init then empties it and
 * subscribes the registry id obtained there, so reading has to come first. From then on interface
 * events drive it: a level start resolves the part name, and a vehicle or part change looks that
 * part up and passes its id to SetObject. SetObject joins or leaves the panel where needed and has
 * RefreshIcon choose the texture that the draw calls use. The stored object id is -1 while nothing
 * is mounted, and the subclasses decide by it whether their bar shows.
 */
#include "Game/UiWindows_kq/GGSlot.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Engine/ui/WndServices.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GGPanel.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

tkx::Class GGSlot::s_class = {"GGSlot", sizeof(GGSlot), tkx::CreateInstanceOf<GGSlot>, &Wnd::StaticClass};

namespace {

// The dialog's type names by type.
constexpr const char* kGGTypeNames[] = {"MAIN", "AUX", "MINES", "THORNS", "NITRO", "JUMPER"};
// The upgrade kind whose "Slot" a gadget type watches, by type from kMines.
constexpr int kGadgetUpgradeKinds[] = {ai::UPGRADE_MINE_PUSHER, ai::UPGRADE_THORNS, ai::UPGRADE_NITRO,
                                   ai::UPGRADE_JUMPER};

// Null without a local player, and also when that player is not an ai::Player; the helpers below
// pass this null on as an empty result.
const ai::Player* SlotOwner() { return dynamic_cast<const ai::Player*>(GetLocalPlayer()); }

const ai::UpgradeManagerPrototypeInfo* SlotUpgradePrototype()
{
    const ai::Player* player = SlotOwner();
    const ai::Obj* upgrades = player ? player->GetUpgradeManager() : nullptr;
    return upgrades ? dynamic_cast<const ai::UpgradeManagerPrototypeInfo*>(upgrades->GetPrototypeInfo()) : nullptr;
}

// The vehicle's part slot for a GGSlot type. The result is empty while there is no player or
// upgrade prototype yet, and for kInvalid, so the caller has to treat an empty name as unresolved.
CStr UpgradePartSlot(int type)
{
    const ai::UpgradeManagerPrototypeInfo* prototype = SlotUpgradePrototype();
    if (!prototype)
        return CStr();
    if (type == GGSlot::kMain)
        return prototype->GetMainGunSlot();
    if (type == GGSlot::kAux)
        return prototype->GetAuxGunSlot();
    // The gadget table starts at kMines, hence the offset: kNitro is 4, 4 - 2 gives entry 2,
    // UPGRADE_NITRO. A new gadget type needs its entry at the matching place in both tables.
    if (type >= GGSlot::kMines && type < GGSlot::kInvalid)
        return prototype->GetParts(kGadgetUpgradeKinds[type - GGSlot::kMines]).slot;
    return CStr();
}

ai::Vehicle* SlotVehicle()
{
    const ai::Player* player = SlotOwner();
    return player ? player->GetVehicle() : nullptr;
}


}  // namespace

GGSlot::~GGSlot()
{
    // The render thread is waited for before any texture reference is dropped. In an empty slot
    // m_iconTex and m_emptyTex can hold the same texture; releasing both is right because
    // RefreshIcon takes a reference of its own for the icon.
    tkx::WaitForRenderThread();
    for (int* texture : {&m_iconTex, &m_bgTex, &m_overlayTex, &m_emptyTex})
        ReleaseUiTexture(*texture);
}

int GGSlot::TypeOfName(const CStr& name)
{
    // The name table is indexed by the enum value, so its order has to match Type. "THORNS"
    // matches at index 3 and returns kThorns; a name that matches no entry falls through to
    // kInvalid.
    for (int type = kMain; type < kInvalid; ++type)
        if (name == kGGTypeNames[type])
            return type;
    return kInvalid;
}

// A missing texture leaves a negative handle and does not fail the reading; logMissing limits the
// log line to images the slot's settings call for.
void GGSlot::ReadTexture(tkx::cmn::XmlNode* node, const char* name, int& texture, const char* missing,
                         bool logMissing)
{
    texture = ReadIconAttribute(node, name);
    if (texture < 0 && logMissing)
        tkx::LogLine(tkx::LOG_INFO, FormatStr("GGSlot::ReadFromXmlNode - texture for %s is not found (wnd: \"%s\")",
                                              missing, GetName().c_str()));
}

bool GGSlot::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    const CStr& name = GetName();
    CStr type;
    // A missing or unknown type is only logged. The slot then loads as kInvalid, for which no part
    // name can be resolved, so it stays empty.
    m_ggType = tkx::cmn::ReadXmlString(type, node, "ggType") ? TypeOfName(type) : kInvalid;
    if (m_ggType == kInvalid)
        tkx::LogLine(tkx::LOG_INFO,
                     FormatStr("GGSlot::ReadFromXmlNode - invalid gun/gadget type (attribute \"ggType\" (wnd: \"%s\")",
                               name.c_str()));
    // Read before the overlay and the textures: only a slot with a background rectangle draws a
    // background and overlay, so only then is their absence worth a log line.
    m_hasBackground = ReadXmlRect(node, "bgRect", m_bgRect);
    if (!ReadXmlRect(node, "icoRect", m_icoRect))
        tkx::LogLine(tkx::LOG_INFO, FormatStr("GGSlot::ReadFromXmlNode - cannot find attribute \"icoRect\" or invalid "
                                              "format (wnd: \"%s\")",
                                              name.c_str()));
    if (!ReadXmlRect(node, "overlayRect", m_overlayRect) && m_hasBackground)
        tkx::LogLine(tkx::LOG_INFO, FormatStr("GGSlot::ReadFromXmlNode - cannot find attribute \"overlayRect\" or "
                                              "invalid format (wnd: \"%s\")",
                                              name.c_str()));
    ReadTexture(node, "bgTex", m_bgTex, "background", m_hasBackground);
    ReadTexture(node, "overlayTex", m_overlayTex, "overlay", m_hasBackground);
    // Has to precede emptyTex, since a slot that hides when empty can do without that image.
    tkx::cmn::ReadXmlBool(m_hideOnInvalidObj, node, "hideOnInvalidObj");
    ReadTexture(node, "emptyTex", m_emptyTex, "empty slot", !m_hideOnInvalidObj);
    // The registry's reference keeps the slot, also while it is off the panel.
    if (IUiManager* ui = RunningUiManager()) {
        // The id is stored only when the registration succeeds. Without a valid one
        // SubscribeEvents does nothing and the slot receives no events through the registry.
        int id = -1;
        if (ui->AddWindow(ref_ptr<Wnd>(this), &id, true, false))
            SetRegistryId(id);
    }
    return true;
}

bool GGSlot::Init()
{
    if (HasStateFlag(kStateInitialised))
        return true;
    // Emptied before subscribing, so that the first event finds a slot without a part. A slot with
    // hideOnInvalidObj thereby starts off the panel.
    ClearObject();
    SubscribeEvents();
    return true;
}

bool GGSlot::Done(int)
{
    ClearObject();
    return true;
}

void GGSlot::ClearObject()
{
    // Cleared first, because RefreshIcon and the subclasses' bar updates read the id to find out
    // that nothing is mounted. A hiding slot skips the icon refresh, as it is not drawn while off
    // the panel.
    m_objId = -1;
    if (!m_hideOnInvalidObj)
        RefreshIcon();
    else if (Object* parent = GetParent())
        parent->RemoveChild(this);
}

void GGSlot::SubscribeEvents()
{
    IUiManager* ui = RunningUiManager();
    if (ui && GetRegistryId() >= 0) {
        ui->SubscribeWindow(GetRegistryId(), {UIE_PART_MOUNTED, UIE_LEVEL_STARTED, UIE_PLAYER_VEHICLE_CHANGED});
        // The frame event goes only to slots that ask for it through FollowsFrames, which sends
        // the others no per-frame calls.
        if (FollowsFrames())
            ui->SubscribeWindow(GetRegistryId(), {UIE_FRAME_SHOWN});
    }
}

bool GGSlot::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (event == UIE_PLAYER_VEHICLE_CHANGED)
        OnVehicleChanged();
    else if (event == UIE_PART_MOUNTED && param.message)
        OnPartChanged(*param.message);
    else if (event == UIE_LEVEL_STARTED)
        ResolvePartName();
    else if (event == UIE_FRAME_SHOWN)
        OnFrame();
    return true;
}

// Runs its lookup until a name is found and then keeps that name for later levels. It changes no
// icon itself: the part is looked up at the next vehicle or part event.
void GGSlot::ResolvePartName()
{
    if (!m_partName.IsEmpty())
        return;
    m_partName = UpgradePartSlot(m_ggType);
    if (m_partName.IsEmpty())
        tkx::LogLine(tkx::LOG_INFO, FormatStr("GGSlot::ReadFromXmlNode - cannot find part name (wnd: \"%s\")",
                                              GetName().c_str()));
}

void GGSlot::OnVehicleChanged()
{
    const ai::Vehicle* vehicle = SlotVehicle();
    // An unresolved name counts as no part, as does a missing vehicle or a part slot with nothing
    // in it; all three end in SetObject(-1).
    const ai::VehiclePart* part = vehicle && !m_partName.IsEmpty() ? vehicle->FindPart(m_partName) : nullptr;
    SetObject(part ? int(part->GetId()) : -1);
}

void GGSlot::OnPartChanged(const tkx::ApplicationEvent& event)
{
    const ai::Vehicle* vehicle = SlotVehicle();
    // The event carries the vehicle's id in its first integer and the part slot's name as text.
    // Both have to match, otherwise parts mounted on other vehicles or in other slots would
    // trigger a lookup here.
    if (vehicle && event.m_payload.i[0] == int(vehicle->GetId()) && event.m_text == m_partName)
        OnVehicleChanged();
}

void GGSlot::SetObject(int id)
{
    // Set before the panel is touched, so that whatever runs during attaching or the icon refresh
    // already sees the new part.
    m_objId = id;
    if (m_hideOnInvalidObj) {
        if (id == -1) {
            // A slot already off the panel has no parent and needs no removal. The icon is left as
            // it was; the next valid id replaces it.
            if (Object* parent = GetParent())
                parent->RemoveChild(this);
            return;
        }
        // Only a detached slot is added, so swapping one part for another leaves its place on the
        // panel alone. If the panel is not registered, the slot still takes its icon but remains
        // detached.
        if (!GetParent()) {
            ref_ptr<Wnd> panel;
            if (IUiManager* ui = RunningUiManager())
                ui->GetWindow(panel, GGPanel::kWindowId);
            if (panel)
                panel->AddChild(this);
        }
    }
    RefreshIcon();
}

void GGSlot::RefreshIcon()
{
    // The old icon may still be in use for drawing, so the render thread is waited for before its
    // reference goes.
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_iconTex);
    int icon = -1;
    if (m_objId == -1) {
        // The empty image is only borrowed here; the reference added below makes m_iconTex a
        // separate owner, so the next refresh can release it without taking m_emptyTex along.
        icon = m_emptyTex;
    } else if (m_ggType == kThorns) {
        GetUpgradeWeaponIcon(ai::UPGRADE_THORNS, icon);
    } else if (const ai::Obj* part = ai::theObjects ? ai::theObjects->GetEntityByObjId(m_objId) : nullptr) {
        const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
        // The icon is found by the name of the part's prototype. When the object id no longer
        // resolves to an entity, icon keeps its -1.
        icon = prototypes ? GetIconByName(prototypes->GetPrototypeName(part->GetPrototypeId()), 0) : -1;
    }
    AddRefUiTexture(icon);
    m_iconTex = icon;
}

bool GGSlot::Draw(const UiDrawContext& context)
{
    if (m_hasBackground)
        DrawUiTexture(context, m_bgRect, kOpaqueWhite, m_bgTex);
    DrawIcon(context);
    return true;
}

void GGSlot::PostDraw(const UiDrawContext& context)
{
    if (m_hasBackground)
        DrawUiTexture(context, m_overlayRect, kOpaqueWhite, m_overlayTex);
}

void GGSlot::DrawIcon(const UiDrawContext& context) { DrawIconTinted(context, kOpaqueWhite); }

void GGSlot::DrawIconTinted(const UiDrawContext& context, uint32_t tint) const
{
    DrawUiTexture(context, m_icoRect, tint, m_iconTex);
}

void GGSlot::ReadBarColours(tkx::cmn::XmlNode* node, BarColours& colours) const
{
    // Each colour is read on its own, starting from the opaque white defaults of BarColours.
    for (const auto& [name, colour] : {std::pair {"barColorReady", &colours.ready},
                                       std::pair {"barColorCharging", &colours.charging},
                                       std::pair {"icoColorCharging", &colours.iconCharging}})
        tkx::cmn::ReadXmlHex(*colour, node, name);
}

ProgressBarWnd* GGSlot::FindBar(const char* reader, const char* name)
{
    // Two failures are told apart in the log: no child of that name, and a child of another class.
    // Both return null, and callers have to work without a bar.
    Object* child = FindChild(name);
    auto* bar = dynamic_cast<ProgressBarWnd*>(child);
    if (!child)
        tkx::LogLine(tkx::LOG_INFO, FormatStr("%s::ReadFromXmlNode - cannot find child (wnd: \"%s\", child: \"%s\")",
                                              reader, GetName().c_str(), name));
    else if (!bar)
        tkx::LogLine(tkx::LOG_INFO, FormatStr("%s::ReadFromXmlNode - invalid child class( wnd: \"%s\", child: \"%s\", "
                                              "class: \"%s\", expected class: \"ProgressBarWnd\"",
                                              reader, GetName().c_str(), name, child->GetClassName()));
    return bar;
}

ai::Gun* GGSlot::MountedGun() const
{
    // Looked up by id on each call instead of keeping a pointer, so a gun that has left the object
    // container yields null here. A part that is no gun does so too.
    return m_objId != -1 && ai::theObjects ? dynamic_cast<ai::Gun*>(ai::theObjects->GetEntityByObjId(m_objId))
                                           : nullptr;
}
