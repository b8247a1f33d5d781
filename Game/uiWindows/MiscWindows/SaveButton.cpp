/*
 * Builds save buttons as copies of three pattern windows taken out of a dialog.
 * SaveButtonPatterns::Load detaches and holds the patterns, so it must run before a button is
 * made; InitFromSave or InitAsNewSave then creates the button with its name and time children and
 * shows the texts. A SaveButton can be created only once.
 */
#include "Game/uiWindows/MiscWindows/SaveButton.h"

#include "Core/Log.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiMisc/SaveInfoRecord.h"
#include "Game/uiWindows/MiscWindows/SaveTime.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class SaveButton::s_class = {"SaveButton", sizeof(SaveButton), tkx::CreateInstanceOf<SaveButton>,
                                  &ButtonWnd::StaticClass};

namespace {

constexpr const char* kButtonPattern = "SaveButton";
constexpr const char* kNamePattern = "wndSaveName";
constexpr const char* kTimePattern = "wndTime";

// The pattern held and out of its dialog.
template <class T> ref_ptr<T> TakePattern(T* pattern)
{
    // The reference is taken before the detaching, since the parent may hold the last other one
    // and the pattern must outlive its removal.
    ref_ptr<T> held(pattern);
    if (Wnd* parent = pattern ? pattern->GetParentWnd() : nullptr)
        parent->DetachChild(pattern);
    return held;
}

// A text pattern placed relative to the button pattern.
ref_ptr<Wnd> TakeTextPattern(Wnd* parent, const char* name, const UiRect& button)
{
    ref_ptr<Wnd> text = TakePattern(FindChildPattern<Wnd>(parent, name));
    if (text) {
        UiRect rect = text->GetRect();
        // In the dialog the texts lie beside the button, but the copies become its children, so
        // their place is made relative to it: a button at 100, 50 and a text at 110, 58 give 10,
        // 8.
        rect.x -= button.x;
        rect.y -= button.y;
        text->SetRect(rect, true);
    }
    return text;
}

}  // namespace

bool SaveButtonPatterns::IsLoaded() const
{
    return m_button && m_name && m_time && m_button->IsCreated() && m_name->IsCreated() && m_time->IsCreated();
}

void SaveButtonPatterns::Release()
{
    m_button = nullptr;
    m_name = nullptr;
    m_time = nullptr;
}

bool SaveButtonPatterns::Load(Wnd* parent)
{
    if (m_button)
        return true;
    Release();
    auto* button = parent ? dynamic_cast<ButtonWnd*>(parent->FindChild(kButtonPattern)) : nullptr;
    if (!button) {
        tkx::LogLine(tkx::LOG_INFO, "SaveButton::LoadPattern - error to create - invalid pattern wnd");
        return false;
    }
    m_button = TakePattern(button);
    // Read before the button moves to 0, 0 below, because the texts still have their places in the
    // dialog.
    const UiRect rect = button->GetRect();
    m_name = TakeTextPattern(parent, kNamePattern, rect);
    m_time = TakeTextPattern(parent, kTimePattern, rect);
    // CreateFromPattern copies this rectangle, so each new button starts at 0, 0 with the
    // pattern's size.
    button->SetRect({0, 0, rect.width, rect.height}, true);
    return m_name && m_time;
}

Object* SaveButton::Clone() const { return FreshInstance<SaveButton>(); }

bool SaveButton::CreateFromPattern(const SaveButtonPatterns& patterns)
{
    if (IsCreated())
        return false;
    const ButtonWnd* pattern = patterns.Button();
    if (!pattern || !pattern->IsCreated()) {
        tkx::LogLine(tkx::LOG_INFO, "SaveButton::CreateFromPattern error - null pattern");
        return false;
    }
    if (!Create(CStr(), pattern->GetStyle(), pattern->GetRect(), pattern->GetId())) {
        tkx::LogLine(tkx::LOG_INFO, "SaveButton::CreateFromPattern error - cannot create window");
        return false;
    }
    if (pattern->IsImaged()) {
        SetImages(pattern->GetImage(), pattern->GetImageDown(), pattern->GetImageIn(), -1);
    } else {
        SetPaneName(pattern->GetPaneName());
        SetPaneFlags(pattern->GetPaneFlags());
    }
    SetWndColor(pattern->GetWndColor());
    SetTextColor(pattern->GetTextColor());
    SetTextColorDisabled(pattern->GetTextColorDisabled());
    if (!CreateChildren(patterns)) {
        tkx::LogLine(tkx::LOG_INFO, "SaveButton::CreateFromPattern error - cannot create children");
        return false;
    }
    // Set only once both children exist, as ShowTexts and GrowToName use them unchecked.
    SetStateFlag(kStateValid, true);
    return true;
}

bool SaveButton::CreateChildren(const SaveButtonPatterns& patterns)
{
    if (!patterns.IsLoaded())
        return false;
    if (m_wndSaveName || m_wndTime) {
        tkx::LogLine(tkx::LOG_INFO, "SaveButton::CreateChildren error - children already exist");
        return false;
    }
    m_wndSaveName = CreateChildFromPattern(patterns.Name(), this, "Wnd");
    // The time is tried only when the name was made; either failure fails the creation.
    m_wndTime = m_wndSaveName ? CreateChildFromPattern(patterns.Time(), this, "Wnd") : nullptr;
    return m_wndSaveName && m_wndTime;
}

bool SaveButton::InitFromSave(const SaveButtonPatterns& patterns, const SaveInfoRecord& save)
{
    if (!CreateFromPattern(patterns))
        return false;
    m_folderName = save.folderName;
    m_saveName = save.name;
    m_gameDate = save.gameDate;
    m_levelName = save.levelName;
    m_fileTime = save.fileTime;
    ShowTexts();
    GrowToName();
    return true;
}

bool SaveButton::InitAsNewSave(const SaveButtonPatterns& patterns, const CStr& name, const CStr& levelName,
                               const tkx::Vector<int>& gameDate)
{
    if (!CreateFromPattern(patterns))
        return false;
    m_saveName = name;
    m_levelName = levelName;
    m_gameDate = gameDate;
    if (name.IsEmpty())
        return false;
    // There is no save record to take a time from, so the present local time is shown.
    m_fileTime = LocalFileTimeNow();
    ShowTexts();
    return true;
}

void SaveButton::ShowTexts()
{
    m_wndSaveName->SetCaption(m_saveName);
    m_wndTime->SetCaption(FormatSaveTime(m_fileTime));
}

void SaveButton::GrowToName()
{
    IWndGfx* gfx = StationGfx();
    // Text cannot be measured without the graphics, so the pattern's height stays.
    if (!gfx)
        return;
    const UiRect client = m_wndSaveName->GetClientRect();
    const float height =
        gfx->GetTextExtent(m_saveName, m_wndSaveName->GetFont(), m_wndSaveName->GetWrap(), client.width).y;
    if (height <= client.height)
        return;
    // Only the missing height is added, to the name and the button alike, so their borders and the
    // space around the name stay as they were: a text 48 high in a client area of 20 gives 28,
    // which makes a name window of 24 into 52 and a button of 60 into 88.
    const float growth = height - client.height;
    UiRect name = m_wndSaveName->GetRect();
    name.height += growth;
    m_wndSaveName->SetRect(name, true);
    UiRect button = GetRect();
    button.height += growth;
    SetRect(button, true);
}

void SaveButton::SetTextsColour(uint32_t colour)
{
    // Both pointers are null until the children are made; a colour given before then is not
    // remembered for them.
    for (Wnd* text : {m_wndSaveName, m_wndTime})
        if (text)
            text->SetTextColor(colour);
}
