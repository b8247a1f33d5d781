/*
 * Swaps the button's ordinary pane for a single texture while the tab is selected. Reading the XML
 * loads that texture, SetSelected decides which pane is drawn, and the destructor gives the
 * texture back.
 */
#include "Game/UiWindows_kq/TabButton.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "dxrender9/IDevice.h"

tkx::Class TabButton::s_class = {"TabButton", sizeof(TabButton), tkx::CreateInstanceOf<TabButton>,
                                 &ButtonWnd::StaticClass};

TabButton::~TabButton()
{
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_selTex);
}

Object* TabButton::Clone() const { return FreshInstance<TabButton>(); }

bool TabButton::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ButtonWnd::ReadFromXmlNode(file, node))
        return false;
    CStr fileName;
    tkx::cmn::ReadXmlString(fileName, node, "btnImageSel");
    // The render thread has to finish first, as it may still be drawing with the old texture. On a
    // first read m_selTex is still -1.
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_selTex);
    m_selTex = LoadUiTexture(fileName, tkx::kUncompressedTexture);
    if (m_selTex < 0) {
        tkx::LogLine(tkx::LOG_INFO, "TabButton::ReadFromXmlNode - cannot find texture selected for selected state");
    } else if (tkx::IDevice* device = StationDevice()) {
        // Clamping keeps filtering at the picture's edges from blending in the opposite edge.
        device->SetTextureParam(m_selTex, tkx::kAddressU, tkx::kClamp);
        device->SetTextureParam(m_selTex, tkx::kAddressV, tkx::kClamp);
    }
    return true;
}

void TabButton::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    if (!m_selected) {
        ButtonWnd::DrawPane(context, colour);
        return;
    }
    DrawUiTexture(context, {0, 0, m_rect.width, m_rect.height}, colour, m_selTex);
}
