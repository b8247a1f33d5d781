/*
 * Keeps the look shared by all quest rows and turns a quest's state into a coloured caption and an
 * icon. ReadQuestItemDrawInfo fills the one static QuestItemDrawInfo, which SetQuest,
 * UpdateCaption and Draw then read, so the look has to be loaded before rows are made. SetQuest,
 * SetSelected and SetCompleted change a row's state and rebuild its caption; Draw picks the icon
 * and highlight from the same flags. ReleaseQuestItemDrawInfo gives back the icon references that
 * ReadIcon took.
 */
#include "Game/UiWindows_kq/QuestItem.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/QuestLog.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/QuestState.h"

namespace {

constexpr const char* kReader = "QuestItem::ReadDrawInfoFromXml";
constexpr uint32_t kRowStyle = 0x300;



// The reference held from an earlier read is dropped first, so reading the look again does not
// pile up references. An empty name skips the lookup and gives -1, which Draw takes as no icon.
void ReadIcon(const tkx::cmn::XmlNode* node, const char* name, const char* status, int& texture)
{
    ReleaseUiTexture(texture);
    CStr icon;
    tkx::cmn::ReadXmlString(icon, node, name);
    texture = icon.IsEmpty() ? -1 : GetIconByName(icon, 0);
    if (texture < 0)
        tkx::LogLine(tkx::LOG_INFO, CStr(kReader) + " - cannot find texture for " + status + " status ico");
    else
        AddRefUiTexture(texture);
}

}  // namespace

tkx::Class QuestItem::s_class = {"QuestItem", sizeof(QuestItem), tkx::CreateInstanceOf<QuestItem>, &Wnd::StaticClass};

// A function-local static, built on the first call with the defaults of the struct. Callers get a
// reference, so a change to it shows in every row.
QuestItemDrawInfo& QuestItemLook()
{
    static QuestItemDrawInfo info;
    return info;
}

void ReadQuestItemDrawInfo(const tkx::cmn::XmlNode* node)
{
    QuestItemDrawInfo& info = QuestItemLook();
    ReadXmlSize(node, "size", info.width, info.height, kReader);
    ReadXmlRect(node, "icoRect", info.icoRect, kReader);
    ReadXmlRect(node, "textRect", info.textRect, kReader);
    ReadXmlRect(node, "selRect", info.selRect, kReader);
    ReadXmlColour(node, "textColorCompleted", info.textColorCompleted, kReader);
    ReadXmlColour(node, "textColorNoncompleted", info.textColorNoncompleted, kReader);
    ReadXmlColour(node, "textColorSelected", info.textColorSelected, kReader);
    ReadXmlColour(node, "selColor", info.selColor, kReader);
    // The font needs both its face and its size; with one of them absent the previous font stays.
    const bool hasFace = node->GetAttribute("textFont") != nullptr;
    const bool hasSize = node->GetAttribute("textFontSize") != nullptr;
    if (!hasFace)
        LogMissingAttribute(kReader, "textFont", false);
    if (!hasSize)
        LogMissingAttribute(kReader, "textFontSize", false);
    if (hasFace && hasSize)
        ReadDialogFont(info.textFont, node, "textFont", "textFontSize");
    ReadIcon(node, "completedIco", "completed", info.completedIco);
    ReadIcon(node, "noncompletedIco", "noncompleted", info.noncompletedIco);
    if (!ReadXmlFloats(node, "space", &info.space, 1))
        LogMissingAttribute(kReader, "space");
}

void ReleaseQuestItemDrawInfo()
{
    // The render thread may still be drawing with the icons, so it is waited for before their
    // references go.
    tkx::WaitForRenderThread();
    QuestItemDrawInfo& info = QuestItemLook();
    ReleaseUiTexture(info.completedIco);
    ReleaseUiTexture(info.noncompletedIco);
}

Object* QuestItem::Clone() const { return FreshInstance<QuestItem>(); }

void QuestItem::SetQuest(int questId)
{
    m_questId = questId;
    m_completed = GetQuestStatusKind(kStaticQuestKind, questId) == ai::QuestState::COMPLETE;
    // GetQuestName leaves m_name as it was when the quest has no description.
    QuestLog::GetQuestName(&m_name, questId, nullptr);
    const QuestItemDrawInfo& info = QuestItemLook();
    Create(CStr(), kRowStyle, {0, 0, info.width, info.height}, 0);
    UpdateCaption();
}

void QuestItem::SetSelected(bool selected)
{
    m_selected = selected;
    UpdateCaption();
}

void QuestItem::SetCompleted(bool completed)
{
    m_completed = completed;
    UpdateCaption();
}

// The colour is written into the caption as "@" and eight hex digits: colour 0xff00ff00 and name
// "Find" give "@ff00ff00Find". It must run after each change of the name or of a flag, or the row
// keeps its old colour.
void QuestItem::UpdateCaption()
{
    const QuestItemDrawInfo& info = QuestItemLook();
    const uint32_t colour = m_selected    ? info.textColorSelected
                            : m_completed ? info.textColorCompleted
                                          : info.textColorNoncompleted;
    SetCaption(FormatStr("@%08x%s", colour, m_name.c_str()));
}

bool QuestItem::Draw(const UiDrawContext& context)
{
    const QuestItemDrawInfo& info = QuestItemLook();
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    const int icon = m_completed ? info.completedIco : info.noncompletedIco;
    if (icon >= 0)
        gfx->DrawTexture(context, info.icoRect, ::kOpaqueWhite, icon);
    // Filled after the icon and before the text, so the highlight covers the icon where their
    // rectangles overlap but never the text.
    if (m_selected)
        gfx->FillRect(context, info.selRect, info.selColor);
    // Only the height is used, to centre the text vertically: a rectangle at y 10 of height 30
    // with text 20 high starts it at 10 + (30 - 20) * 0.5 = 15.
    const CVector2 extent = gfx->GetTextExtent(m_caption, info.textFont, tkx::kWrapNone, kUnlimitedWidth);
    gfx->DrawString(context, {info.textRect.x, info.textRect.y + (info.textRect.height - extent.y) * 0.5f}, m_caption,
                    info.textFont, tkx::kWrapNone, tkx::kAlignLeft);
    return true;
}
