// The menu's widgets: the logo, then one row per visible entry of the current level in a column,
// then Back below the home level; the window takes the column's height and stays centred.
#include "Core/Kernel.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>

namespace {

constexpr UiRect kLogoRect {54, 8, 256, 64};
constexpr const char* kLogoIcon = "DustroverLogo";
constexpr float kFirstRowY = 88, kMarginBeyondBorder = 18, kRowHeight = 32, kSpacerHeight = 24, kRowGap = 16;
constexpr float kEmbossOutset = 2, kBottomBeyondBorder = 30;
constexpr uint32_t kDisabledEntryStyle = 0xe02, kSpacerStyle = 0x40, kTextStyle = 0xf40, kEmbossStyle = 0x300;
constexpr const char* kButtonPane = "PaneBtnGray1";
constexpr const char* kEmbossPane = "PaneEmboss";
constexpr const char* kLinePane = "PaneLineMenu";
constexpr const char* kBackCaption = "Back";

// Text and spacer entries have no class of their own here and become a plain Wnd, told apart by
// their style.
const char* WidgetClass(int kind)
{
    switch (kind) {
    case MenuItem::kButton:
        return "ButtonWnd";
    case MenuItem::kCheck:
        return "CheckWnd";
    case MenuItem::kSlider:
        return "SliderWnd";
    case MenuItem::kLine:
        return "LineWnd";
    default:
        return "Wnd";
    }
}

CStr EntryText(const CStr& caption) { return caption.IsEmpty() ? CStr() : GetUiText(caption); }

// 16 below an entry unless it is a spacer, the level's last entry or one before a spacer.
float GapAfter(const MenuItem& level, size_t index)
{
    const auto& entries = level.children;
    if (entries[index]->kind == MenuItem::kSpacer || index + 1 == entries.size() ||
        entries[index + 1]->kind == MenuItem::kSpacer)
        return 0;
    return kRowGap;
}

}  // namespace

void GameMenuWnd::Rebuild()
{
    // The old widgets are deleted next, so the render thread must be done with them first.
    tkx::WaitForRenderThread();
    RemoveWidgets();
    AddLogo();
    float y = kFirstRowY;
    const auto& entries = m_currentMenu->children;
    // The index counts hidden entries too, so the user index given to a widget remains its entry's
    // place in the level's children.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]->visible)
            continue;
        // Two buttons alone: the first at 88 takes 32 plus a gap of 16, the second stands at 136
        // and, being last, adds only 32, which leaves y at 168.
        y += AddEntryWidget(*entries[i], static_cast<int>(i), y) + GapAfter(*m_currentMenu, i);
    }
    // The death level gets no Back either. Below entries one row height is left free, so after a y
    // of 168 Back stands at 200; in an empty level it takes the first row.
    if (m_currentMenu->caption != kDeathLevel && m_currentMenu != m_homeMenu)
        AddBackButton(entries.empty() ? y : y + kRowHeight);
    FitToWidgets();
}

// Children are taken out one by one: a child still animating its hide would keep its place.
void GameMenuWnd::RemoveWidgets()
{
    while (Object* child = GetFirstChild()) {
        if (Wnd* widget = dynamic_cast<Wnd*>(child))
            DetachChild(widget);
        else
            Object::RemoveChild(child);
        // Deleted only when nobody holds a reference any more; a widget with another owner is left
        // to it.
        if (child->GetRefCount() <= 0)
            delete child;
    }
}

void GameMenuWnd::AddLogo()
{
    auto* logo = dynamic_cast<ImageWnd*>(windowskeleton::NewWindowOfClass("ImageWnd"));
    if (!logo)
        return;
    IUiManager* ui = RunningUiManager();
    // Without a running interface manager the icon index is -1. A logo that can't be created has
    // not become a child, so it is deleted here.
    if (logo->CreateWithTexture(kLogoRect, ui ? ui->GetIcon(CStr(kLogoIcon), 0) : -1))
        AddChild(logo);
    else
        delete logo;
}

float GameMenuWnd::Border() const
{
    IWndGfx* gfx = StationGfx();
    return gfx && !GetPaneName().IsEmpty() ? gfx->GetPaneFrameSize(GetPaneName()) : 0;
}

float GameMenuWnd::AddEntryWidget(const MenuItem& entry, int index, float y)
{
    Wnd* widget = windowskeleton::NewWindowOfClass(WidgetClass(entry.kind));
    // A widget that can't be made still takes up a row, so the entries after it keep their places.
    if (!widget)
        return kRowHeight;
    const float border = Border(), margin = border + kMarginBeyondBorder;
    UiRect rect {margin, y, GetRect().width - 2 * margin, kRowHeight};
    uint32_t style = entry.disabled ? kDisabledEntryStyle : 0;
    const CStr text = EntryText(entry.caption);
    IWndGfx* gfx = StationGfx();
    switch (entry.kind) {
    case MenuItem::kSpacer:
        style = kSpacerStyle;
        rect.height = kSpacerHeight;
        break;
    case MenuItem::kText: {
        style |= kTextStyle;
        const CVector2 size = gfx ? gfx->GetTextExtent(text, 0, 0, kUnlimitedWidth) : CVector2(0, 0);
        // Centres the text in the row, so it must run before the width is replaced by the text's
        // own. With a margin of 28, a row width of 344 and a text of 100, x becomes 150.
        rect.x = (rect.width - size.x) / 2 + margin;
        rect.width = size.x + 2;
        rect.height = size.y;
        break;
    }
    case MenuItem::kSlider:
        rect.height = gfx ? gfx->GetSliderHeight() : rect.height;
        break;
    case MenuItem::kButton: {
        widget->SetPaneName(kButtonPane);
        // The emboss is a sibling lying 2 units beyond the button on each side, not its child. It
        // is added before the button, which BringChildToTop then puts above it.
        Wnd* emboss = windowskeleton::NewWindowOfClass("Wnd");
        if (emboss && emboss->Create(CStr(), kEmbossStyle,
                                     {rect.x - kEmbossOutset, rect.y - kEmbossOutset, rect.width + 2 * kEmbossOutset,
                                      rect.height + 2 * kEmbossOutset},
                                     0)) {
            emboss->SetPaneName(kEmbossPane);
            emboss->SetWndColor(kOpaqueWhite);
            AddChild(emboss);
        } else {
            delete emboss;
        }
        break;
    }
    case MenuItem::kLine:
        widget->SetPaneName(kLinePane);
        // With its pane present the line runs from border to border; without it the line keeps the
        // margins of the other rows.
        if (gfx && gfx->GetPane(CStr(kLinePane))) {
            rect.x = border;
            rect.width = GetRect().width - 2 * border;
        }
        break;
    default:
        break;
    }
    // Style and rectangle must be final by now, which is why the switch comes first.
    widget->Create(text, style, rect, entry.commandId);
    widget->SetWndColor(kOpaqueWhite);
    widget->SetTextColor(kMenuTextColour);
    // Links the widget back to its entry in the level's children.
    widget->SetUserIndex(index);
    AddChild(widget);
    BringChildToTop(widget);
    // The widget's actual height, not the row height, moves the next row, so spacers, texts and
    // sliders take only what they need.
    return widget->GetRect().height;
}

void GameMenuWnd::AddBackButton(float y)
{
    Wnd* back = windowskeleton::NewWindowOfClass("ButtonWnd");
    if (!back)
        return;
    const float margin = Border() + kMarginBeyondBorder;
    // Back is identified by its command alone; it stands for no entry and gets no user index.
    back->Create(GetUiText(kBackCaption), 0, {margin, y, GetRect().width - 2 * margin, kRowHeight}, kMenuBack);
    back->SetPaneName(kButtonPane);
    back->SetWndColor(kOpaqueWhite);
    back->SetTextColor(kMenuTextColour);
    AddChild(back);
    BringChildToTop(back);
}

void GameMenuWnd::FitToWidgets()
{
    float bottom = 0;
    // Every child window counts, so the emboss reaching 2 below a last button is included.
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (const Wnd* widget = dynamic_cast<const Wnd*>(child))
            bottom = std::max(bottom, widget->GetRect().y + widget->GetRect().height);
    // A lowest edge of 232 with a border of 10 gives a height of 272. With no widgets the edge
    // stays 0 and the window keeps its height.
    const float height = bottom != 0 ? bottom + Border() + kBottomBeyondBorder : GetRect().height;
    const float width = GetRect().width;
    SetRect({(kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height}, true);
}
