/*
 * Keeps the label and the amount as ready-made strings, so drawing formats nothing. An event leads
 * to RefreshScore, which fetches the money and passes it to SetScore, and SetScore rebuilds the
 * value string through UpdateText. The XML read has to come first, since the colours it reads are
 * written into both strings.
 */
#include "Game/UiWindows_kq/ScoreWnd.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Player.h"

#include <cmath>

tkx::Class ScoreWnd::s_class = {"ScoreWnd", sizeof(ScoreWnd), tkx::CreateInstanceOf<ScoreWnd>, &Wnd::StaticClass};

namespace {



}  // namespace

Object* ScoreWnd::Clone() const { return FreshInstance<ScoreWnd>(); }

bool ScoreWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadXmlColour(node, "valColor", m_valColor, "ScoreWnd::ReadFromXmlNode");
    ReadXmlColour(node, "tipColor", m_tipColor, "ScoreWnd::ReadFromXmlNode");
    ReadXmlFont(node, "valFont", m_valFont, "ScoreWnd::ReadFromXmlNode");
    ReadXmlFont(node, "tipFont", m_tipFont, "ScoreWnd::ReadFromXmlNode");
    // The colours are read before the strings are built, because each string carries its colour as
    // an eight-digit prefix: 0xffffffff becomes "@ffffffff".
    m_tipText = FormatStr("@%08x%s:", m_tipColor, GetUiText("Score").c_str());
    UpdateText();
    // The registry's reference keeps the window for the run.
    if (IUiManager* ui = RunningUiManager()) {
        ui->ReplaceWindow(ref_ptr<Wnd>(this), kWindowId, true, false);
        ui->SubscribeWindow(kWindowId, {UIE_MONEY_CHANGED, UIE_LEVEL_STARTED});
    }
    return true;
}

bool ScoreWnd::Done(int)
{
    SetScore(0);
    return true;
}

bool ScoreWnd::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (id == UIE_MONEY_CHANGED || id == UIE_LEVEL_STARTED)
        RefreshScore();
    return true;
}

void ScoreWnd::RefreshScore()
{
    // The cast gives null both for no local player and for an object that is not an ai::Player,
    // and either way the amount becomes 0.
    const auto* player = dynamic_cast<const ai::Player*>(GetLocalPlayer());
    SetScore(player ? player->GetMoney() : 0);
}

void ScoreWnd::SetScore(int score)
{
    m_score = score;
    UpdateText();
}

void ScoreWnd::UpdateText()
{
    CStr amount;
    FormatGroupedNumber(m_score, amount);
    m_valText = FormatStr("@%08x#$ %s", m_valColor, amount.c_str());
}

bool ScoreWnd::Draw(const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    // The measured label width places the value: a label 60 wide puts it at x 68. In a window 30
    // high, text 20 high starts at y 5.
    const CVector2 tip = gfx->GetTextExtent(m_tipText, m_tipFont, tkx::kWrapNone, kUnlimitedWidth);
    const CVector2 value = gfx->GetTextExtent(m_valText, m_valFont, tkx::kWrapNone, kUnlimitedWidth);
    constexpr float kGap = 8;
    gfx->DrawString(context, {0, (m_rect.height - tip.y) * 0.5f}, m_tipText, m_tipFont, tkx::kWrapNone, tkx::kAlignLeft);
    gfx->DrawString(context, {tip.x + kGap, (m_rect.height - value.y) * 0.5f}, m_valText, m_valFont, tkx::kWrapNone,
                    tkx::kAlignLeft);
    return true;
}
