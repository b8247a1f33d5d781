/*
 * Builds the rows of the music list and the list that holds them. CreateFromPattern puts the list
 * in a dialog in the place of a strings list box, and RebuildItems then fills it, as often as the
 * caller likes. Each row assembles itself from parts made by class name through AddPart, and its
 * valid flag goes up after the last part is in. That flag gates IsChecked, so a row that stopped
 * halfway reads as unchecked.
 */
#include "Game/uiWindows/MiscWindows/MusicBlockItem.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ListBoxWndTemplate.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>

CStr ListItemText(MusicBlockItem* const&) { return CStr(); }

template class ListBoxWnd<MusicBlockItem*>;

tkx::Class MusicBlockItem::s_class = {"MusicBlockItem", sizeof(MusicBlockItem), tkx::CreateInstanceOf<MusicBlockItem>,
                                      &Wnd::StaticClass};
tkx::Class MusicBlockItemsList::s_class = {"MusicBlockItemsList", sizeof(MusicBlockItemsList),
                                           tkx::CreateInstanceOf<MusicBlockItemsList>, &Wnd::StaticClass};

namespace {

constexpr uint32_t kRowStyle = 0x260, kCheckStyle = 0x220, kFrameStyle = 0x300, kTitleStyle = 0xb40;
// Centres the box in the row: (40 - 32) * 0.5 leaves 4 above it and 4 below.
constexpr float kCheckTop = (MusicBlockItem::kRowHeight - MusicBlockItem::kCheckSize) * 0.5f;
constexpr const char* kFramePane = "PaneEmboss";
constexpr int kTitleFormat = 1, kTitleFont = 1;

// The part made and added to the row, or destroyed; null then.
template <class T> T* AddPart(Wnd& row, const char* className, uint32_t style, const UiRect& rect, const CStr& caption)
{
    // The cast yields null both when no window came back and when it is not a T, so one test
    // covers the two cases.
    T* part = dynamic_cast<T*>(windowskeleton::NewWindowOfClass(className));
    if (!part)
        return nullptr;
    if (!part->Create(caption, style, rect, 0)) {
        delete part;
        return nullptr;
    }
    // The part joins the row only after its Create succeeded, so the delete above never destroys a
    // window the row already holds.
    row.AddChild(part);
    return part;
}

}  // namespace

Object* MusicBlockItem::Clone() const { return FreshInstance<MusicBlockItem>(); }

bool MusicBlockItem::Create(const CStr& name, bool checked, float width)
{
    if (name.IsEmpty() || !Wnd::Create(CStr(), kRowStyle, {0, 0, width, kRowHeight}, 0))
        return false;
    m_name = name;
    SetName(name);
    // The parts are made in this order and the first failure stops the rest. Parts already added
    // stay children of the row, and the caller is expected to delete the whole row.
    if (!AddCheck(checked) || !AddFrame() || !AddTitle(width))
        return false;
    SetStateFlag(kStateValid, true);
    return true;
}

bool MusicBlockItem::AddCheck(bool checked)
{
    m_check = AddPart<CheckWnd>(*this, "CheckWnd", kCheckStyle, {0, kCheckTop, kCheckSize, kCheckSize}, CStr());
    if (m_check)
        m_check->SetChecked(checked);
    return m_check != nullptr;
}

bool MusicBlockItem::AddFrame()
{
    // Same rectangle as the check box, so the embossed pane and the box cover each other exactly.
    Wnd* frame = AddPart<Wnd>(*this, "Wnd", kFrameStyle, {0, kCheckTop, kCheckSize, kCheckSize}, CStr());
    if (frame)
        frame->SetPaneName(kFramePane);
    return frame != nullptr;
}

bool MusicBlockItem::AddTitle(float width)
{
    const float x = kCheckSize + kTitleGap;
    // The title starts at 32 + 14 = 46 and stops one unit short of the row's right edge: a row 300
    // wide gives a title 300 - 1 - 46 = 253 wide.
    m_label = AddPart<Wnd>(*this, "Wnd", kTitleStyle, {x, 0, width - 1 - x, kRowHeight}, GetUiText("music_" + m_name));
    if (!m_label)
        return false;
    m_label->SetFormat(kTitleFormat);
    m_label->SetFont(kTitleFont);
    m_label->SetTextColor(kTitleColour);
    return true;
}

bool MusicBlockItem::IsChecked() const { return HasStateFlag(kStateValid) && m_check && m_check->IsChecked(); }

MusicBlockItemsList::~MusicBlockItemsList() { ResetContent(); }

Object* MusicBlockItemsList::Clone() const { return FreshInstance<MusicBlockItemsList>(); }

bool MusicBlockItemsList::CreateFromPattern(Wnd* pattern, bool replace)
{
    // A null pattern fails this cast as well, so pattern can be used freely below.
    if (!dynamic_cast<StringsListBoxWnd*>(pattern)) {
        tkx::LogLine(tkx::LOG_INFO, "MusicBlockItemsList::CreateFromPattern error - invalid pattern wnd");
        return false;
    }
    if (!Create(CStr(), pattern->GetStyle(), pattern->GetRect(), pattern->GetId())) {
        tkx::LogLine(tkx::LOG_INFO, "MusicBlockItemsList::CreateFromPattern error - cannot create window");
        return false;
    }
    CopyWndLook(*pattern, *this);
    SetDrawFlags(static_cast<StringsListBoxWnd*>(pattern)->GetDrawFlags());
    Wnd* parent = pattern->GetParentWnd();
    if (!parent) {
        tkx::LogLine(tkx::LOG_INFO, "MusicBlockItemsList::CreateFromPattern error - null parent for paternWnd");
        return false;
    }
    parent->AddChild(this);
    parent->BringChildToTop(this);
    // Released last, because the style, rectangle, id, look, draw flags and parent are all read
    // from the pattern before this.
    if (replace)
        ReleasePattern(pattern);
    SetStateFlag(kStateValid, true);
    return true;
}

void MusicBlockItemsList::RebuildItems(const tkx::Vector<CStr>& names, const std::vector<bool>& checked)
{
    ResetContent();
    tkx::Assert(checked.size() == names.size(), "selectedStatus.size() == numBlocks");
    // With lists of different lengths only the common part gets rows: five names and three flags
    // make three rows.
    const size_t count = std::min(names.size(), checked.size());
    const float width = GetClientRect().width;
    for (size_t i = 0; i < count; ++i) {
        auto* row = dynamic_cast<MusicBlockItem*>(windowskeleton::NewWindowOfClass("MusicBlockItem"));
        // A row that fails shifts the later ones up: if the second of three names fails, row 1
        // holds the third name. Match rows to blocks by GetName, not by index.
        if (row && row->Create(names[i], checked[i], width)) {
            Append(row);
            AddChild(row);
        } else {
            // Neither the list nor its children hold the row yet, so it is deleted here; deleting
            // null does nothing.
            delete row;
        }
    }
}

MusicBlockItem* MusicBlockItemsList::GetRow(int index) const { return RowAt(index); }
