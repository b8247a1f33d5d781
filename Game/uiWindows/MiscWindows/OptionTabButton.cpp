// The options window's tab button.
#include "Game/uiWindows/MiscWindows/OptionTabButton.h"

#include "Core/Log.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class OptionTabButton::s_class = {"OptionTabButton", sizeof(OptionTabButton),
                                       tkx::CreateInstanceOf<OptionTabButton>, &ButtonWnd::StaticClass};

namespace {

// Selected, then not selected.
const CStr s_tabPanes[2] = {CStr("PaneBtnOptionsSel"), CStr("PaneBtnOptionsUnsel")};

void LogPatternError(const char* reason)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("OptionTabButton::CreateFromPattern error - ") + reason);
}

}  // namespace

Object* OptionTabButton::Clone() const
{
    return FreshInstance<OptionTabButton>();
}

bool OptionTabButton::SetTabIndex(int index)
{
    // Only kNoTab (4) is refused, and the former index then stays. Other values are stored without
    // a range check, so the caller must pass a real page index.
    if (index == kNoTab)
        return false;
    m_tabIndex = index;
    UpdatePane();
    return true;
}

void OptionTabButton::SetSelected(bool selected)
{
    m_selected = selected;
    UpdatePane();
}

void OptionTabButton::UpdatePane()
{
    // Selected picks entry 0 and unselected entry 1, so the order of s_tabPanes matters. Both
    // setters end here to keep the pane in step with m_selected.
    SetPaneName(s_tabPanes[m_selected ? 0 : 1]);
}

bool OptionTabButton::CreateFromPattern(Wnd* pattern, bool replace)
{
    // Null for a missing pattern and for one that is no button, so both take the same error path.
    auto* source = dynamic_cast<ButtonWnd*>(pattern);
    if (!source) {
        LogPatternError("null patternWnd or class does not match");
        return false;
    }
    if (!Create(source->GetCaption(), source->GetStyle(), source->GetRect(), source->GetId())) {
        LogPatternError("cannot create window");
        return false;
    }
    Wnd* parent = source->GetParentWnd();
    if (!parent) {
        LogPatternError("null parent for paternWnd");
        return false;
    }
    CopyWndLook(*source, *this);
    // A pattern without images leaves the tab with its pane alone.
    if (source->IsImaged())
        SetImages(source->GetImage(), source->GetImageDown(), source->GetImageIn(), source->GetImageDisabled());
    parent->AddChild(this);
    parent->BringChildToTop(this);
    // Has to stay last, as everything above still reads from the pattern.
    if (replace)
        ReleasePattern(source);
    return true;
}
