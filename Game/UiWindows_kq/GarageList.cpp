/*
 * Builds the garage's upgrade rows once and keeps them up to date. Reading the dialog node fills
 * the shared look, Init then creates the rows from it, and money or upgrade events refresh them;
 * the destructor releases the look's textures. The node must be read before Init, since rows and
 * buttons are created with the sizes and panes found there.
 */
#include "Game/UiWindows_kq/GarageList.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GarageButtons.h"
#include "Game/UiWindows_kq/GarageItem.h"
#include "Game/UiWindows_kq/GarageItemDrawInfo.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"

tkx::Class GarageList::s_class = {"GarageList", sizeof(GarageList), tkx::CreateInstanceOf<GarageList>,
                                  &Wnd::StaticClass};

GarageList::~GarageList() { ReleaseGarageDrawInfo(); }

Object* GarageList::Clone() const { return FreshInstance<GarageList>(); }

bool GarageList::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ItemListWnd::ReadFromXmlNode(file, node))
        return false;
    // An empty node serves as the holder that FirstChild points at the "ItemInfo" element.
    ref_ptr<tkx::cmn::XmlNode> info = file->CreateNode(tkx::cmn::XML_EMPTY);
    if (node->FirstChild(info.get(), "ItemInfo"))
        ReadGarageDrawInfo(info.get());
    else
        tkx::LogLine(tkx::LOG_INFO, "GarageList::ReadFromXmlNode - the list has no \"ItemInfo\" node");
    return true;
}

bool GarageList::Init()
{
    // BuildRows appends without clearing, so a second pass would double every row.
    if (HasStateFlag(kStateInitialised))
        return true;
    GarageMaxText() = GetUiText("max");
    BuildRows();
    return true;
}

// Rows are appended, so the order of these calls is the order in the list.
void GarageList::BuildRows()
{
    AddTitle("Structure");
    AddUpgrade("GarageStructureItem", ai::UPGRADE_SPEED, GarageItem::kStructure);
    AddUpgrade("GarageStructureItem", ai::UPGRADE_HEALTH, GarageItem::kStructure);
    AddTitle("Weapon");
    for (int type : {ai::UPGRADE_BASE_GUN, ai::UPGRADE_ROCKET_GUN, ai::UPGRADE_FIRE_THROWER, ai::UPGRADE_ZENITH})
        AddUpgrade("GarageGGItem", type, GarageItem::kWeapon);
    AddTitle("Gadgets");
    for (int type : {ai::UPGRADE_MINE_PUSHER, ai::UPGRADE_THORNS, ai::UPGRADE_NITRO, ai::UPGRADE_JUMPER})
        AddUpgrade("GarageGGItem", type, GarageItem::kGadget);
}

void GarageList::AddTitle(const char* stringId)
{
    auto* row = dynamic_cast<GarageTitleItem*>(tkx::g_Kernel->New("GarageTitleItem"));
    if (!row)
        return;
    row->SetTitle(stringId);
    // The row goes in twice: as a child window, and as a list item that GetItem, GetItemRect and
    // PlaceItem reach by index.
    AddChild(row);
    AddItem(row);
}

void GarageList::AddUpgrade(const char* className, int type, int kind)
{
    auto* row = dynamic_cast<GarageItem*>(tkx::g_Kernel->New(className));
    if (!row)
        return;
    row->CreateAtSize();
    // The type has to be set before the caption and the icon, which are both looked up by it. The
    // level is still 0 at this point; the row's Refresh brings in the real one when it is shown.
    row->SetUpgradeType(type);
    row->SetKind(kind);
    row->UpdateCaption();
    if (auto* part = dynamic_cast<GarageGGItem*>(row))
        part->RefreshIcon();
    row->CreateButtons();
    // The button exists only after CreateButtons, so the mode can't be set earlier.
    if (kind == GarageItem::kWeapon && row->GetMinusButton())
        row->GetMinusButton()->SetMode(GarageMinusBtn::kRemove);
    AddChild(row);
    AddItem(row);
}

UiRect GarageList::GetItemRect(int index) const
{
    const Wnd* row = GetItem(index);
    // Only the size matters here. A row 50 high with a space of 6 takes up 56, which leaves the
    // gap below it.
    return row ? UiRect {0, 0, row->GetRect().width, row->GetRect().height + GarageDrawInfo().space} : UiRect {};
}

void GarageList::PlaceItem(int index, const CVector2& position, const UiDrawContext& context)
{
    MoveRowWindow(index, position, context);
}

bool GarageList::OnInterfaceEvent(const UiEventParam&, int id)
{
    // Events that arrive while the list is off screen are dropped; the rows catch up through their
    // own OnShow.
    if ((id != UIE_MONEY_CHANGED && id != UIE_UPGRADE_CHANGED) || !IsUnderUiRoot(*this))
        return true;
    for (int i = 0; i < GetItemCount(); ++i)
        if (auto* row = dynamic_cast<GarageItem*>(GetItem(i))) {
            // Refresh fetches the level from the manager, and UpdateButtons then sets the buttons
            // by it, so the order matters.
            row->Refresh();
            row->UpdateButtons();
        }
    return true;
}
