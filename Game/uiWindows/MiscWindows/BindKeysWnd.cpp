// The key-binding page, its list of lines and the rules that settle a captured key.
#include "Game/uiWindows/MiscWindows/BindKeysWnd.h"

#include "Engine/impulses/GameImpulse.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ListBoxWndTemplate.h"
#include "Engine/ui/ModalWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/BindKeyButton.h"
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kDrivingMode = 0;
// DrawItem and Release name the two slots one by one, so a change of this count has to reach them
// too.
constexpr int kSlotCount = 2;
constexpr int kThreeButtons = 3;
constexpr int kListStyle = 0x240, kButtonStyle = 0x40E00, kLabelStyle = 0xB40, kBackgroundStyle = 0x300;
// The list draws no selection and its steps scroll the view by a line.
constexpr int kListDrawFlags = 5;
constexpr float kLabelWidthPercent = 48.8f, kBindingLineHeight = 32.0f;
constexpr uint32_t kLabelColor = 0xFF404040;
constexpr const char* kBindingLineBackground = "BindKeysLineBg";
constexpr const char* kReservedText = "BINDKEYS_MSG_RESERVED";
constexpr const char* kExistsText = "BINDKEYS_MSG_EXISTS";
constexpr const char* kExistsOnlyText = "BINDKEYS_MSG_EXISTS_ONLY";
constexpr const char* kChangedQuestion = "BindingsChanged";

// Impulses whose keys others may share without a question: the steering of the vehicle.
bool IsSharedImpulse(int impulse)
{
    // The test relies on the order of the enumeration: whatever lies between IM_FWD and IM_RIGHT
    // counts as shared.
    return impulse >= IM_FWD && impulse <= IM_RIGHT;
}

bool IsBindable(int impulse)
{
    const tkx::Vector<int>& bindable = BindKeysWnd::BindableImpulses();
    return std::find(bindable.begin(), bindable.end(), impulse) != bindable.end();
}

// The combinations of the impulse in the driving mode, the last two of them.
tkx::Vector<tkx::Vector<int>> ShownBindings(int impulse)
{
    tkx::Vector<tkx::Vector<int>> bindings;
    if (tkx::GameImpulse* impulses = KeyBindingImpulses())
        impulses->GetBindings(bindings, impulse, kDrivingMode);
    // Four combinations a, b, c, d leave c and d. The dropped ones stay bound; they just have no
    // slot on the page.
    while (bindings.size() > kSlotCount)
        bindings.erase(bindings.begin());
    return bindings;
}

int BindingCount(int impulse)
{
    tkx::Vector<tkx::Vector<int>> bindings;
    if (tkx::GameImpulse* impulses = KeyBindingImpulses())
        impulses->GetBindings(bindings, impulse, kDrivingMode);
    // Counts every combination of the driving mode, also those beyond the two slots, so the result
    // can be higher than what the line shows.
    return int(bindings.size());
}

// Binds or unbinds the combination for the impulse through the impulse system's named calls.
void ChangeBinding(const tkx::Vector<int>& keys, int impulse, bool bind)
{
    tkx::GameImpulse* impulses = KeyBindingImpulses();
    // An empty combination changes nothing, so callers may unbind the content of an empty slot
    // without a test.
    if (!impulses || keys.empty())
        return;
    // The named calls take three key names; places without a code keep an empty name, and codes
    // after the third are ignored.
    CStr names[BindKeyButton::kMaxCodes];
    for (size_t i = 0; i < keys.size() && i < BindKeyButton::kMaxCodes; ++i)
        names[i] = impulses->KeyName(keys[i]);
    const CStr mode = impulses->ModeName(kDrivingMode), name = impulses->ImpulseName(impulse);
    if (bind)
        impulses->BindKey3(mode, names[0], names[1], names[2], name);
    else
        impulses->UnbindKey3(mode, names[0], names[1], names[2], name);
}

// The impulse's text in double quotes, for the messages.
CStr QuotedImpulseName(int impulse)
{
    tkx::GameImpulse* impulses = KeyBindingImpulses();
    return CStr("\"") + GetUiText(impulses ? impulses->ImpulseName(impulse) : CStr()) + "\"";
}

}  // namespace

// One line of the list: the impulse's two key slots, its name and the row's background, all
// children of the list that the list moves to the line's place as it draws.
struct BindKeysLine {
    // The line keeps these pointers while the windows hang under the list as children, so both
    // sides have to let go of them; Release does that.
    BindKeyButton* m_keys[kSlotCount] = {};
    Wnd* m_background = nullptr;
    Wnd* m_label = nullptr;
    int m_impulse = -1;
    // Has to be set before Build, which divides it among the columns.
    float m_width = 0;

    // Makes the four windows under the list; false when one of them fails (the others stand).
    bool Build(int impulse, const tkx::Vector<tkx::Vector<int>>& bindings, Wnd& list, int index);
    void ShowBindings(const tkx::Vector<tkx::Vector<int>>& bindings);
    void Release(Wnd& list);
};

bool BindKeysLine::Build(int impulse, const tkx::Vector<tkx::Vector<int>>& bindings, Wnd& list, int index)
{
    // With an impulse out of range no window is made and m_impulse stays -1; the other methods
    // cope with the null pointers.
    if (impulse < 0 || impulse >= kImpulseCount)
        return false;
    m_impulse = impulse;
    // A width of 500 gives the label 244 and each slot 128, so the slots start at 244 and 372.
    const float labelWidth = kLabelWidthPercent * m_width * 0.01f;
    const float slotWidth = (m_width - labelWidth) / kSlotCount;
    bool built = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto* button = new BindKeyButton;
        m_keys[slot] = button;
        // Create stands before the && so that it runs for the second slot even when the first one
        // failed.
        built = button->Create(CStr(BindKeyButton::kEmptyText), kButtonStyle,
                               {labelWidth + slot * slotWidth, 0, slotWidth, kBindingLineHeight}, BindKeyButton::kId) &&
                built;
        button->SetFont(1);
        button->SetImpulse(impulse);
        list.AddChild(button);
    }
    // Comes after the buttons were added to the list, because SetKey notifies the parent and gives
    // it the focus.
    ShowBindings(bindings);
    m_label = windowskeleton::NewWindowOfClass("Wnd");
    tkx::GameImpulse* impulses = KeyBindingImpulses();
    const CStr name = impulses ? GetUiText(impulses->ImpulseName(impulse)) : CStr();
    if (m_label && m_label->Create(name, kLabelStyle, {0, 0, labelWidth, kBindingLineHeight}, 0)) {
        m_label->SetTextColor(kLabelColor);
        m_label->SetFont(1);
        list.AddChild(m_label);
    } else {
        // The pointer is kept even when Create failed. Such a label never became a child of the
        // list, and Release deals with that case.
        built = false;
    }
    m_background = windowskeleton::NewWindowOfClass("Wnd");
    if (m_background && m_background->Create(CStr(), kBackgroundStyle, {0, 0, m_width, kBindingLineHeight}, 0)) {
        m_background->SetPaneFlags(0);
        IUiManager* ui = RunningUiManager();
        if (index % 2 == 1 && ui)
            m_background->SetBackTexture(ui->GetIcon(kBindingLineBackground, 0));
        list.AddChild(m_background);
    } else {
        built = false;
    }
    return built;
}

void BindKeysLine::ShowBindings(const tkx::Vector<tkx::Vector<int>>& bindings)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (m_keys[slot])
            m_keys[slot]->SetKey(slot < int(bindings.size()) ? bindings[slot] : tkx::Vector<int>());
}

void BindKeysLine::Release(Wnd& list)
{
    for (Wnd* window : {static_cast<Wnd*>(m_keys[0]), static_cast<Wnd*>(m_keys[1]), m_label, m_background}) {
        if (!window)
            continue;
        // The window leaves the list before its count is read, so the list's own hold on it no
        // longer matters. A window that something else still holds is not deleted.
        if (window->GetParent() == &list)
            list.RemoveChild(window);
        if (window->GetRefCount() <= 0)
            delete window;
    }
}

CStr ListItemText(BindKeysLine* const&)
{
    // A line has no text of its own; its child windows show everything.
    return CStr();
}

template class ListBoxWnd<BindKeysLine*>;

// The list of the lines: made from the page's pattern list, filled at its first attach, and the
// one that settles what a key button captured.
class BindKeysList : public ListBoxWnd<BindKeysLine*> {
public:
    // The lines are freed here and not left to the base: during this destructor virtual calls
    // still reach this class's OnDeleteItem, in the base's destructor they no longer would.
    ~BindKeysList() override { ResetContent(); }

    bool CreateFromPattern(Wnd* pattern, bool removePattern);
    bool OnAttach() override;
    // Every notification is handled.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    UiRect MeasureItem(int index) const override;
    void DrawItem(int index, const CVector2& position, const UiDrawContext& context) override;
    bool OnDeleteItem(int index) override;

    bool FillLines();
    // The line of the impulse (every line for -1) shows the impulse system's bindings.
    bool RefreshLines(int impulse);

private:
    template <class Visit> void ForEachButton(Visit visit);
    void Apply(BindKeyButton& sender);
    void SetPageChanged();
};

bool BindKeysList::CreateFromPattern(Wnd* pattern, bool removePattern)
{
    Wnd* parent = pattern ? pattern->GetParentWnd() : nullptr;
    // The parent is checked before anything is made, so after a false the list has not been put
    // under a parent here and the caller can delete it.
    if (!parent || !Create(CStr(), kListStyle, pattern->GetRect(), pattern->GetId()))
        return false;
    CopyWndLook(*pattern, *this);
    SetDrawFlags(kListDrawFlags);
    parent->AddChild(this);
    parent->BringChildToTop(this);
    if (removePattern)
        ReleasePattern(pattern);
    return true;
}

bool BindKeysList::OnAttach()
{
    // The lines are made once; a later attach finds them and keeps them.
    if (m_items.empty())
        FillLines();
    if (WndStation* station = GetWndStation())
        station->SetFocus(this);
    return ListBoxWnd::OnAttach();
}

bool BindKeysList::FillLines()
{
    bool complete = true;
    const float width = GetClientRect().width;
    int index = 0;
    for (int impulse : BindKeysWnd::BindableImpulses()) {
        auto* line = new (std::nothrow) BindKeysLine;
        // Out of memory ends the filling, but the lines appended so far stay in the list.
        if (!line)
            return false;
        line->m_width = width;
        // Build stands before the && so that every line is built even after one has failed.
        complete = line->Build(impulse, ShownBindings(impulse), *this, index++) && complete;
        // An incomplete line is appended too: the list then owns it and frees the windows it did
        // get.
        Append(line);
    }
    return complete;
}

bool BindKeysList::RefreshLines(int impulse)
{
    bool result = true;
    for (const Item& item : m_items) {
        BindKeysLine* line = item.value;
        if (!line) {
            result = false;
            continue;
        }
        // With -1 no line is skipped. With an impulse the search stops at its first line, and an
        // impulse without a line still gives true.
        if (impulse != -1 && line->m_impulse != impulse)
            continue;
        line->ShowBindings(ShownBindings(line->m_impulse));
        if (impulse != -1)
            break;
    }
    return result;
}

UiRect BindKeysList::MeasureItem(int index) const
{
    // A line already deleted or an index out of range takes no room.
    if (index < 0 || index >= GetCount() || !m_items[index].value)
        return {};
    return {0, 0, m_items[index].value->m_width, kBindingLineHeight};
}

void BindKeysList::DrawItem(int index, const CVector2& position, const UiDrawContext&)
{
    BindKeysLine* line = index >= 0 && index < GetCount() ? m_items[index].value : nullptr;
    if (!line)
        return;
    // The position counts from the client area, the children's rectangles from the window: a
    // position of 64 and a client area at y 4 give 68.
    const float y = position.y + GetClientRect().y;
    for (Wnd* window : {static_cast<Wnd*>(line->m_keys[0]), static_cast<Wnd*>(line->m_keys[1]), line->m_background,
                        line->m_label}) {
        if (!window)
            continue;
        UiRect rect = window->GetRect();
        // Nothing is painted here. Only y changes, so the columns keep the x that Build gave them.
        rect.y = y;
        window->SetRect(rect, true);
    }
}

bool BindKeysList::OnDeleteItem(int index)
{
    if (BindKeysLine* line = index >= 0 && index < GetCount() ? m_items[index].value : nullptr) {
        // Release needs the line's pointers, so it goes before the delete.
        line->Release(*this);
        delete line;
        // The entry may outlive the line, and the null is what the other methods test for; a
        // second call for the same index then does nothing.
        m_items[index].value = nullptr;
    }
    return true;
}

template <class Visit> void BindKeysList::ForEachButton(Visit visit)
{
    for (const Item& item : m_items)
        if (item.value)
            for (BindKeyButton* button : item.value->m_keys)
                if (button)
                    visit(*button);
}

bool BindKeysList::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam*)
{
    // The id is tested first, then the cast makes sure of the type; notifications of other windows
    // end here as handled.
    auto* button = senderId == BindKeyButton::kId ? dynamic_cast<BindKeyButton*>(sender) : nullptr;
    if (!button)
        return true;
    switch (type) {
    case BindKeyButton::kCaptureStarted:
        // Keeps the capture to one slot at a time. StopCapturing sends no notification, so this
        // doesn't come back as a capture's end.
        ForEachButton([button](BindKeyButton& other) {
            if (&other != button)
                other.StopCapturing();
        });
        break;
    case BindKeyButton::kCaptureEnded:
        ForEachButton([button](BindKeyButton& other) {
            if (&other != button)
                other.SetDimmed(false);
        });
        break;
    case WE_CLICK:
    case WE_RCLICK:
    case WE_MCLICK:
    // A captured key and a mouse click are settled the same way; the button has put the code into
    // m_captured before either arrives.
    case BindKeyButton::kKeyCaptured:
        Apply(*button);
        break;
    default:
        break;
    }
    return true;
}

// The rules of a captured combination. A change is not shown here: the impulse system tells of
// it (event 29), and the page's refresh ends the capture.
void BindKeysList::Apply(BindKeyButton& sender)
{
    tkx::GameImpulse* impulses = KeyBindingImpulses();
    // Both are copies on purpose: SetKey empties the button's captured codes, and a refresh set
    // off by ChangeBinding can replace its key while this method still needs the old one.
    const tkx::Vector<int> captured = sender.GetCaptured();
    const tkx::Vector<int> old = sender.GetKey();
    const int impulse = sender.GetImpulse();
    // Without the impulse system or without a captured code the owner is set to the impulse
    // itself, so the next branch just puts the old combination back.
    const int owner = impulses && !captured.empty() ? impulses->FindImpulseByKeys(captured, kDrivingMode) : impulse;
    if (owner == impulse) {
        // The combination already belongs to this impulse, perhaps in its other slot; nothing is
        // bound twice and the page doesn't count as changed.
        sender.SetKey(old);
    } else if (owner == -1 || IsSharedImpulse(owner)) {
        SetPageChanged();
        // If the slot shows F and a free G is captured, F is unbound and G bound. An empty slot
        // has nothing to unbind and gains a key. A shared owner keeps its own binding beside the
        // new one.
        ChangeBinding(old, impulse, false);
        ChangeBinding(captured, impulse, true);
    } else if (!IsBindable(owner)) {
        // The owner has no line on this page, so the player couldn't give it another key here; the
        // combination is refused.
        sender.SetKey(old);
        ShowStringMsgBox(kReservedText, kOneButtonBox);
    } else if (BindingCount(owner) > 1) {
        const CStr question = FormatStringTableText(GetUiText(CStr(kExistsText)), QuotedImpulseName(owner));
        if (ShowTextMsgBox(question, kYesNoBox) == kYesAnswer) {
            SetPageChanged();
            // The owner loses this combination but has at least one other, as the count above was
            // over 1. Any answer but yes leaves all bindings as they were.
            ChangeBinding(captured, owner, false);
            ChangeBinding(old, impulse, false);
            ChangeBinding(captured, impulse, true);
        } else {
            sender.SetKey(old);
        }
    } else {
        // This is the owner's only combination, so taking it would leave the owner without a key;
        // it is refused without a choice.
        ShowTextMsgBox(FormatStringTableText(GetUiText(CStr(kExistsOnlyText)), QuotedImpulseName(owner)),
                       kOneButtonBox);
        sender.SetKey(old);
    }
}

void BindKeysList::SetPageChanged()
{
    // Works only while the page is the list's direct parent, which is the window the pattern was
    // in.
    if (auto* page = dynamic_cast<BindKeysWnd*>(GetParentWnd()))
        page->SetChanged();
}

tkx::Class BindKeysWnd::s_class = {"BindKeysWnd", sizeof(BindKeysWnd), tkx::CreateInstanceOf<BindKeysWnd>,
                                   &Wnd::StaticClass};

const tkx::Vector<int>& BindKeysWnd::BindableImpulses()
{
    // The order here is the order of the lines. The same list decides in Apply whose keys may be
    // taken, so an impulse added here becomes visible and open to that as well.
    static const tkx::Vector<int> impulses = {
        IM_CAR_ACC,       IM_CAR_BREAK,      IM_CAR_HAND_BREAK, IM_CAR_LEFT,       IM_CAR_RIGHT,
        IM_CAR_HORN,      IM_CAR_LIGHTS,     IM_CAR_GET_OUT_OF_DIFFICULT_PLACE,    IM_CAR_FIRE_0,
        IM_CAR_FIRE_0 + 1, IM_CAR_FIRE_0 + 2, IM_CAR_FIRE_0 + 3, IM_CAR_FIRE_0 + 4, IM_CAR_FIRE_0 + 5,
        IM_CAR_FIRE_6,    IM_CAR_FIRE_ALL,   IM_RELOAD_WEAPON,  IM_UI_INVENTORY,   IM_UI_VEHICLE_INFO,
        IM_UI_MENUBOOK,   IM_UI_QUESTLOG,    IM_UI_JOURNAL,     IM_UI_MAP,         IM_UI_BAR,
        IM_UI_ADDITIONAL_BUILDING,           IM_PAUSE,          IM_QUICK_SAVE,     IM_QUICK_LOAD,
        IM_UI_TOGGLE_INTERFACE,              IM_UI_PICKUP_ALL,  IM_UI_HELP,        IM_MP_WEAPON_PREV,
        IM_MP_WEAPON_NEXT, IM_MP_ADD_BOT,    IM_MP_KILL_BOT,    IM_UI_TEAM_JOIN,
    };
    return impulses;
}

Object* BindKeysWnd::Clone() const
{
    return FreshInstance<BindKeysWnd>();
}

bool BindKeysWnd::Init()
{
    // A second call must not search again: the first one has replaced the pattern window with the
    // list.
    if (m_bound)
        return true;
    Wnd* pattern = FindControlPattern(this, "lstBindings", StringsListBoxWnd::StaticClass());
    auto* list = pattern ? new BindKeysList : nullptr;
    if (list && !list->CreateFromPattern(pattern, true)) {
        windowskeleton::LogPatternCopyFailure("lstBindings");
        // A list that already has a parent is not deleted here, since the parent still refers to
        // it.
        if (!list->GetParent())
            delete list;
        list = nullptr;
    }
    m_lstBindings = list;
    m_btnSave = BindControl<ButtonWnd>(this, "btnSave");
    m_btnDefaults = BindControl<ButtonWnd>(this, "btnDefaults");
    // The other methods use the three pointers without tests of their own and rely on this flag,
    // so it is set only when all three are there.
    m_bound = m_lstBindings && m_btnSave && m_btnDefaults;
    if (!m_bound)
        tkx::LogLine(tkx::LOG_INFO, "BindKeysWnd error: fail to init because of a bad resource");
    return m_bound;
}

bool BindKeysWnd::OnAttach()
{
    m_changed = false;
    if (m_bound) {
        m_btnSave->Enable(false);
        m_btnDefaults->Enable(true);
        if (m_refreshPending)
            m_lstBindings->RefreshLines(-1);
    }
    return Wnd::OnAttach();
}

bool BindKeysWnd::OnEvent(Wnd*, int senderId, int type, const tkx::AIParam*)
{
    // Other notifications are reported as not handled, while a click counts as handled whichever
    // control sent it, even on a page that failed to bind.
    if (type != WE_CLICK)
        return false;
    if (m_bound) {
        if (senderId == kRevertId)
            Revert();
        else if (senderId == kSaveId)
            Save();
        else if (senderId == kDefaultsId)
            LoadDefaults();
    }
    return true;
}

bool BindKeysWnd::OnInterfaceEvent(const UiEventParam& param, int id)
{
    if (id != UIE_KEY_BINDINGS_CHANGED || !m_bound)
        return true;
    // Away from the screen the refresh is put off until the next attach. On screen the first
    // number of the message names the impulse whose line changes, or -1 for all of them.
    if (!IsUnderUiRoot(*this))
        m_refreshPending = true;
    else if (param.message)
        m_lstBindings->RefreshLines(param.FirstInt());
    return true;
}

void BindKeysWnd::SetChanged()
{
    m_changed = true;
    if (m_bound) {
        m_btnSave->Enable(true);
        // LoadDefaults switches this button off; the first change after it makes the defaults
        // worth loading again.
        m_btnDefaults->Enable(true);
    }
}

void BindKeysWnd::Revert()
{
    // Drops the unsaved changes by loading the profile's bindings again. The buttons are used
    // untested, so the page has to be bound; the callers check that.
    if (tkx::GameImpulse* impulses = KeyBindingImpulses())
        impulses->LoadFromProfile();
    m_changed = false;
    m_btnSave->Enable(false);
}

void BindKeysWnd::Save()
{
    if (tkx::GameImpulse* impulses = KeyBindingImpulses())
        impulses->SaveToProfile();
    m_changed = false;
    m_btnSave->Enable(false);
}

void BindKeysWnd::LoadDefaults()
{
    if (tkx::GameImpulse* impulses = KeyBindingImpulses())
        impulses->LoadFromDefaults();
    // The defaults are only loaded, not written, so they count as an unsaved change and Save
    // becomes available.
    m_changed = true;
    m_btnSave->Enable(true);
    m_btnDefaults->Enable(false);
}

// True lets the caller go on, for example to leave the page; false comes only from the cancel
// answer and keeps the changes pending.
bool BindKeysWnd::ConfirmChanges(bool saveWithoutAsking)
{
    if (!m_changed)
        return true;
    // A page that failed to bind doesn't ask and saves nothing, so it can't hold the caller back.
    if (saveWithoutAsking || !m_bound) {
        if (m_bound)
            Save();
        return true;
    }
    switch (ShowStringMsgBox(kChangedQuestion, kThreeButtons)) {
    case ModalWnd::kAnswerNo:
        Revert();
        return true;
    case ModalWnd::kAnswerCancel:
        return false;
    // Every answer other than no and cancel saves.
    default:
        Save();
        return true;
    }
}
