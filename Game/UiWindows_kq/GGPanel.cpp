/*
 * Draws a gun background and overlay and keeps a row of gadget slots packed leftwards from a fixed
 * anchor. Reading the dialog collects the slots and takes the anchor and gap from where the first
 * two stand; after that, adding, removing or detaching a gadget slot lays the row out again. The
 * slot list holds references and is not shortened when a slot leaves the panel, so a returning
 * slot gets its old place in the order.
 */
#include "Game/UiWindows_kq/GGPanel.h"

#include "Core/Log.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GGSlot.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class GGPanel::s_class = {"GGPanel", sizeof(GGPanel), tkx::CreateInstanceOf<GGPanel>, &Wnd::StaticClass};

namespace {

constexpr const char* kPanelReader = "GGPanel::ReadFromXmlNode";

}  // namespace

GGPanel::~GGPanel()
{
    // The render thread may still be drawing with these textures, so it is waited for before they
    // are released.
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_gunBgTex);
    ReleaseUiTexture(m_gunOverlayTex);
}

bool GGPanel::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    for (const auto& [name, rect] : {std::pair {"gunBgRect", &m_gunBgRect}, std::pair {"gunOverlayRect", &m_gunOverlayRect}})
        ReadXmlRect(node, name, *rect, kPanelReader);
    m_gunBgTex = ReadIconAttribute(node, "gunBgTex");
    if (m_gunBgTex < 0)
        tkx::LogLine(tkx::LOG_INFO, CStr(kPanelReader) + " - cannot find texture for gun background");
    m_gunOverlayTex = ReadIconAttribute(node, "gunOverlayTex");
    if (m_gunOverlayTex < 0)
        tkx::LogLine(tkx::LOG_INFO, CStr(kPanelReader) + " - cannot find texture for gun overlay");
    // The slots became children during the base read, when this list was still empty, so the
    // layouts that AddChild ran then moved nothing and the positions from the dialog are intact
    // here.
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (IsGadgetSlot(child))
            m_gadgetSlots.emplace_back(static_cast<GGSlot*>(child));
    if (m_gadgetSlots.empty()) {
        tkx::LogLine(tkx::LOG_INFO, CStr(kPanelReader) + " - the panel has no gadget slots");
    } else {
        m_gadgetAnchorX = m_gadgetSlots[0]->GetRect().x;
        if (m_gadgetSlots.size() >= 2) {
            const UiRect second = m_gadgetSlots[1]->GetRect();
            // With the first slot at x 700 and the second at 630, 60 wide, the gap is 700 - (630 +
            // 60) = 10. With a single slot the gap keeps its initial value.
            m_gadgetGap = m_gadgetAnchorX - (second.x + second.width);
        }
    }
    // The registry's reference keeps the window for the run.
    if (IUiManager* ui = RunningUiManager())
        ui->ReplaceWindow(ref_ptr<Wnd>(this), kWindowId, true, false);
    LayoutGadgetSlots();
    return true;
}

// The cast also turns away null and children of other classes, which makes the static_cast on
// collecting the slots valid.
bool GGPanel::IsGadgetSlot(const Object* child) const
{
    const auto* slot = dynamic_cast<const GGSlot*>(child);
    return slot && slot->GetGGType() != GGSlot::kMain && slot->GetGGType() != GGSlot::kAux;
}

void GGPanel::LayoutGadgetSlots()
{
    float x = m_gadgetAnchorX;
    int placed = 0;
    for (ref_ptr<GGSlot>& slot : m_gadgetSlots) {
        // Slots off the panel are passed over and leave no hole. With anchor 700, gap 10 and width
        // 60, the second slot stands at 700 - 10 - 60 = 630, but moves to 700 once the first is
        // gone.
        if (!slot->GetParent())
            continue;
        UiRect rect = slot->GetRect();
        if (placed > 0)
            x = x - m_gadgetGap - rect.width;
        rect.x = x;
        slot->SetRect(rect, true);
        ++placed;
    }
}

bool GGPanel::AddChild(Object* child)
{
    const bool added = Wnd::AddChild(child);
    if (added && IsGadgetSlot(child))
        LayoutGadgetSlots();
    return added;
}

bool GGPanel::RemoveChild(Object* child)
{
    const bool removed = Wnd::RemoveChild(child);
    if (removed && IsGadgetSlot(child))
        LayoutGadgetSlots();
    return removed;
}

bool GGPanel::DetachChild(Wnd* child)
{
    const bool detached = Wnd::DetachChild(child);
    if (IsGadgetSlot(child))
        LayoutGadgetSlots();
    return detached;
}

bool GGPanel::Draw(const UiDrawContext& context)
{
    // The base's Draw is not called; the overlay has its own step in PostDraw.
    DrawUiTexture(context, m_gunBgRect, kOpaqueWhite, m_gunBgTex);
    return true;
}

void GGPanel::PostDraw(const UiDrawContext& context) { DrawUiTexture(context, m_gunOverlayRect, kOpaqueWhite, m_gunOverlayTex); }
