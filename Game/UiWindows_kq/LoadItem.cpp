/*
 * Builds the rows of a load list and draws them from one look shared by all. ReadDrawInfoFromXml
 * fills that look; a setter then makes the row's window, stores its kind and target and formats
 * its caption. Size and caption colour are taken when the setter runs, so the look has to be read
 * before it. Rectangles, fonts and textures are looked up at each draw instead.
 */
#include "Game/UiWindows_kq/LoadItem.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <cmath>

tkx::Class LoadItem::s_class = {"LoadItem", sizeof(LoadItem), tkx::CreateInstanceOf<LoadItem>, &Wnd::StaticClass};

namespace {

constexpr const char* kLoadItemReader = "LoadItem::ReadDrawInfoFromXml";
// Visible and no target of the mouse: the list takes the presses.
constexpr uint32_t kLoadRowStyle = WS_NOT_TARGET | WS_VISIBLE;




// A failed lookup is logged, yet its negative result is still returned and stored, so the old
// handle does not survive it.
int ReadRowTexture(const tkx::cmn::XmlNode* node, const char* name, const char* what)
{
    const int texture = ReadIconAttribute(node, name);
    if (texture < 0)
        tkx::LogLine(tkx::LOG_INFO, CStr(kLoadItemReader) + " - cannot find texture for " + what);
    return texture;
}

// Null while no UI manager runs; the setters then leave the name part of the caption empty.
const LevelInfoManager* RowLevels()
{
    IUiManager* ui = RunningUiManager();
    return ui ? ui->GetLevelInfoManager() : nullptr;
}

}  // namespace

Object* LoadItem::Clone() const { return FreshInstance<LoadItem>(); }

// Built on the first call and kept for the run, so changes through this reference reach every row.
// The mission and unknown texts are not among the attributes ReadDrawInfoFromXml reads; they have
// to be set through here.
LoadItemDrawInfo& LoadItem::DrawInfo()
{
    static LoadItemDrawInfo info;
    return info;
}

void LoadItem::ReadDrawInfoFromXml(const tkx::cmn::XmlNode* node)
{
    LoadItemDrawInfo& info = DrawInfo();
    ReadXmlSize(node, "size", info.width, info.height, kLoadItemReader);
    ReadXmlRect(node, "levelTextRect", info.levelTextRect, kLoadItemReader);
    ReadXmlRect(node, "checkpointTextRect", info.checkpointTextRect, kLoadItemReader);
    ReadXmlRect(node, "lockRect", info.lockRect, kLoadItemReader);
    ReadXmlColour(node, "textColorEnabled", info.textColorEnabled, kLoadItemReader);
    ReadXmlColour(node, "textColorDisabled", info.textColorDisabled, kLoadItemReader);
    ReadXmlFont(node, "levelFont", info.levelFont, kLoadItemReader);
    ReadXmlFont(node, "checkpointFont", info.checkpointFont, kLoadItemReader);
    // The old handles have to be released before the next lines overwrite them, or their
    // references would be lost.
    ReleaseDrawInfo();
    info.bgRegularTex = ReadRowTexture(node, "bgRegularTex", "backround");
    info.bgSelectedTex = ReadRowTexture(node, "bgSelectedTex", "selected backround");
    info.lockTex = ReadRowTexture(node, "lockTex", "lock ico");
    if (!ReadXmlFloats(node, "space", &info.space, 1))
        LogMissingAttribute(kLoadItemReader, "space");
}

void LoadItem::ReleaseDrawInfo()
{
    // A frame still being rendered may use these textures, so the wait comes before the first
    // release.
    tkx::WaitForRenderThread();
    LoadItemDrawInfo& info = DrawInfo();
    for (int* texture : {&info.bgRegularTex, &info.bgSelectedTex, &info.lockTex})
        ReleaseUiTexture(*texture);
}

void LoadItem::InitWindow()
{
    // The size is copied into the window; a later change of the shared look does not resize rows
    // already made.
    const LoadItemDrawInfo& info = DrawInfo();
    Create(CStr(), kLoadRowStyle, {0, 0, info.width, info.height}, 0);
}

// Captions carry their colour as eight digits, whatever the colour's alpha.
void LoadItem::SetLevel(const CStr& levelName, int position)
{
    InitWindow();
    m_kind = kMission;
    m_target = levelName;
    const LevelInfoManager* levels = RowLevels();
    const LevelInfo* level = levels ? levels->GetLevelInfo(levelName) : nullptr;
    const LoadItemDrawInfo& info = DrawInfo();
    // The number shown counts from 1: position 0 gives "Mission 1: " and the full name. A level
    // that is not found leaves the name empty, but the row keeps its target.
    m_rowCaption = FormatStr("@%08x%s %d: %s", info.textColorEnabled, info.missionText.c_str(), position + 1,
                             level ? level->fullName.c_str() : "");
}

void LoadItem::SetCheckpoint(const CStr& checkpointId)
{
    InitWindow();
    m_kind = kCheckpoint;
    m_target = checkpointId;
    const LevelInfoManager* levels = RowLevels();
    const CheckpointInfo* checkpoint = levels ? levels->GetCheckpointInfo(checkpointId) : nullptr;
    m_rowCaption = FormatStr("@%08x%s", DrawInfo().textColorEnabled, checkpoint ? checkpoint->fullName.c_str() : "");
}

void LoadItem::SetLocked(int position)
{
    InitWindow();
    m_kind = kLocked;
    // Emptied so that a row used before for a level or checkpoint does not keep that target.
    m_target = CStr();
    const LoadItemDrawInfo& info = DrawInfo();
    m_rowCaption = FormatStr("@%08x%s %d: %s", info.textColorDisabled, info.missionText.c_str(), position,
                             info.unknownText.c_str());
}

bool LoadItem::Draw(const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    const LoadItemDrawInfo& info = DrawInfo();
    // The background goes first, since the caption and the lock are drawn over it.
    DrawUiTexture(context, {0, 0, m_rect.width, m_rect.height}, ::kOpaqueWhite,
                  m_selected ? info.bgSelectedTex : info.bgRegularTex);
    // Only checkpoints have their own rectangle and font; a locked row shares those of a mission.
    const bool checkpoint = m_kind == kCheckpoint;
    const UiRect& rect = checkpoint ? info.checkpointTextRect : info.levelTextRect;
    const int font = checkpoint ? info.checkpointFont : info.levelFont;
    // Measured with the same font and wrapping as the drawing below, or the centring would be off.
    // With y 10, height 40 and a text 16 high, the caption starts at 10 + (40 - 16) / 2 = 22.
    const CVector2 extent = gfx->GetTextExtent(m_rowCaption, font, tkx::kWrapNone, rect.width);
    gfx->DrawString(context, {rect.x, rect.y + (rect.height - extent.y) / 2}, m_rowCaption, font, tkx::kWrapNone,
                    tkx::kAlignLeft);
    if (m_kind == kLocked)
        DrawUiTexture(context, info.lockRect, ::kOpaqueWhite, info.lockTex);
    return true;
}
