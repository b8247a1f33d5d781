// The fading lists: adding, placing and stacking the messages, their ageing and the game
// messages of events 94 and 95; the message windows themselves are FadingMsgItem.cpp.
#include "Game/uiWindows/MainWindows/FadingMsg.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/ParamTextFormatter.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <vector>

tkx::Class FadingMsgList::s_class = {"FadingMsgList", sizeof(FadingMsgList), tkx::CreateInstanceOf<FadingMsgList>,
                                     &Wnd::StaticClass};

namespace {

// The kinds whose one parameter is made from the event; the other kinds have none.
enum class KindParam { kQuestBrief, kImpulseName, kEventText, kObjectId, kUiString, kLocalizedName };

// The impulse is read only for kImpulseName and stays -1 in the other rules.
struct KindRule {
    int kind;
    KindParam param;
    int impulse = -1;
};

// A kind may stand here only once: FadingMessageParams does not stop at the first match, so a
// second rule would add a second parameter.
constexpr KindRule kKindRules[] = {
    {3, KindParam::kQuestBrief},          {7, KindParam::kImpulseName, IM_CAR_HORN},
    {8, KindParam::kEventText},           {10, KindParam::kImpulseName, IM_UI_INVENTORY},
    {15, KindParam::kEventText},          {16, KindParam::kObjectId},
    {17, KindParam::kObjectId},           {18, KindParam::kQuestBrief},
    {19, KindParam::kQuestBrief},         {20, KindParam::kUiString},
    {21, KindParam::kUiString},           {22, KindParam::kLocalizedName},
    {23, KindParam::kLocalizedName},      {24, KindParam::kObjectId},
};

// Without a station the id itself is returned, so a message shows its id rather than nothing.
CStr UiString(const CStr& id)
{
    const WndStation* station = GetWndStation();
    return station ? station->GetStringValue(id) : id;
}

}  // namespace

// The first payload int selects the rule: kind 16 yields the second int as an object id, kind 8
// the event's text. A kind without a rule gives an empty list, which makes AddMessage leave the
// text unformatted.
tkx::Vector<tkx::AIParam> FadingMessageParams(const tkx::ApplicationEvent& event)
{
    tkx::Vector<tkx::AIParam> params;
    const int kind = event.m_payload.i[0];
    for (const KindRule& rule : kKindRules) {
        if (rule.kind != kind)
            continue;
        switch (rule.param) {
        case KindParam::kQuestBrief:
            // The quest descriptions come with the quest log: until then no brief text is found.
            params.push_back(tkx::AIParam(CStr()));
            break;
        case KindParam::kImpulseName:
            params.push_back(tkx::AIParam(g_ImpulseNames.NameOf(rule.impulse)));
            break;
        case KindParam::kEventText:
            params.push_back(tkx::AIParam(event.m_text));
            break;
        case KindParam::kObjectId:
            params.push_back(tkx::AIParam(event.m_payload.i[1]));
            break;
        case KindParam::kUiString:
            params.push_back(tkx::AIParam(UiString(event.m_text)));
            break;
        case KindParam::kLocalizedName: {
            const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
            // Without the prototype manager the raw name from the event is used.
            params.push_back(tkx::AIParam(prototypes ? prototypes->GetLocalizedName(event.m_text) : event.m_text));
            break;
        }
        }
    }
    return params;
}

FadingMsgList::~FadingMsgList() { DestroyAll(); }

Object* FadingMsgList::Clone() const { return FreshInstance<FadingMsgList>(); }

// Reads the window's height, so the rectangle must be set beforehand. On failure the kind stays
// kNotInitialised, which makes FadingMsgItem::Setup refuse every message.
bool FadingMsgList::Init()
{
    const int id = GetRegistryId();
    if (id != kOrdinaryWindow && id != kImportantWindow) {
        tkx::LogLine(tkx::LOG_INFO, "FadingMsgList: error - fail to init because of a bad resource");
        return false;
    }
    const bool important = id == kImportantWindow;
    m_important = important ? kImportant : kOrdinary;
    m_stackDown = important ? 1 : 0;
    m_reserve = important ? m_reserveImportant : m_reserveOrdinary;
    // Height that messages may fill before older ones must fade: an ordinary list 200 high keeps
    // 40 in reserve and has 160 free.
    m_freeHeight = m_rect.height - m_reserve;
    return true;
}

bool FadingMsgList::Done(int)
{
    DestroyAll();
    return true;
}

// The list deletes its messages itself, as m_items holds plain pointers. Both Done and the
// destructor come here; a second call finds the list empty.
void FadingMsgList::DestroyAll()
{
    tkx::WaitForRenderThread();
    while (!m_items.empty()) {
        delete m_items.front();
        m_items.pop_front();
    }
}

bool FadingMsgList::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if ((event == UIE_MONEY_RECEIVED || event == UIE_APP_66564) && param.message)
        ShowGameMessage(*param.message);
    else if (event == UIE_FRAME_SHOWN)
        Update();
    return true;
}

// The event's kind gives a name, the name is the id of an interface string, and that string is the
// text the parameters are put into.
bool FadingMsgList::ShowGameMessage(const tkx::ApplicationEvent& event)
{
    return AddMessage(UiString(g_FadingMessageNames.NameOf(event.m_payload.i[0])), FadingMessageParams(event));
}

bool FadingMsgList::AddMessageByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params)
{
    return AddMessage(UiString(stringId), params);
}

// Formats the text, makes the window and lets Place find room. The item joins the children and
// m_items only after Setup has succeeded, so on failure it can simply be deleted.
bool FadingMsgList::AddMessage(const CStr& text, const tkx::Vector<tkx::AIParam>& params)
{
    tkx::WaitForRenderThread();
    CStr shown = text;
    IUiManager* ui = RunningUiManager();
    if (!params.empty() && ui && ui->GetTextFormatter()) {
        std::vector<FormatParam> arguments;
        for (const tkx::AIParam& param : params)
            arguments.push_back(FormatParam::FromAIParam(param));
        ui->GetTextFormatter()->Format(arguments, shown);
    }
    Object* made = tkx::g_Kernel->New("FadingMsgItem");
    auto* item = dynamic_cast<FadingMsgItem*>(made);
    if (!item) {
        delete made;
        return false;
    }
    // Top edge for the important list, bottom edge for the ordinary one. Setup needs it for the
    // first rectangle; Restack then sets the final y.
    const CVector2 anchor{0, m_important == kImportant ? 0.0f : m_rect.height};
    if (!item->Setup(m_important, shown, anchor, m_rect.width)) {
        delete item;
        return false;
    }
    AddChild(item);
    Place(item);
    return true;
}

// Makes room until the new message fits, trying three ways in turn: take free space, use the
// reserve while an older message fades, or destroy the oldest and try again. An empty list accepts
// a message of any height.
void FadingMsgList::Place(FadingMsgItem* item)
{
    const bool important = m_important == kImportant;
    const int most = important ? m_maxImportant : m_maxOrdinary;
    const int extra = important ? m_extraImportant : m_extraOrdinary;
    const float height = item->GetRect().height;
    while (!m_items.empty()) {
        const int held = int(m_items.size());
        // Height of the messages already held with the gaps between them. Three of 32 with gaps of
        // 8 make 16 + 96 = 112, and another of 32 then needs 8 + 112 + 32 = 152.
        float stack = m_gap * float(held - 1);
        for (const FadingMsgItem* shown : m_items)
            stack += shown->GetRect().height;
        const float needed = m_gap + stack + height;
        if (needed <= m_freeHeight && held < most)
            break;
        if (needed <= m_freeHeight + m_reserve && held < most + extra) {
            // Picks the oldest message beyond the normal limit: with a limit of 3, holding 3 fades
            // index 0, holding 4 index 1 and holding 5 index 2. If height alone is short, the
            // difference is negative and index 0 is used.
            m_items[size_t(std::max(0, held - most))]->StartFading();
            break;
        }
        DestroyOldest();
    }
    Append(item);
}

// The back of m_items is the newest message and the front the oldest; Place, Restack and Update
// depend on this order.
void FadingMsgList::Append(FadingMsgItem* item)
{
    m_items.push_back(item);
    Restack();
}

// Must not be called on an empty list, as it takes the front without a check.
void FadingMsgList::DestroyOldest()
{
    tkx::WaitForRenderThread();
    delete m_items.front();
    m_items.pop_front();
    Restack();
}

// Walks from newest to oldest: the newest sits at the list's edge and each older one is placed
// against its newer neighbour. In an ordinary list 200 high, messages of 32 with a gap of 8 get y
// 168, 128 and 88. Position x and the sizes stay.
void FadingMsgList::Restack()
{
    tkx::WaitForRenderThread();
    const FadingMsgItem* newer = nullptr;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        FadingMsgItem* item = *it;
        const UiRect own = item->GetRect();
        float y = 0;
        if (!newer)
            y = m_stackDown ? 0 : m_rect.height - own.height;
        else if (m_stackDown)
            y = newer->GetRect().Bottom() + m_gap;
        else
            y = newer->GetRect().y - m_gap - own.height;
        item->SetRect({own.x, y, own.width, own.height}, true);
        newer = item;
    }
}

// All messages age first and are removed afterwards, so the deque does not change during the loop.
// Only the front is checked: a finished message behind an unfinished one waits its turn.
void FadingMsgList::Update()
{
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameTime();
    for (FadingMsgItem* item : m_items)
        item->Update(frame);
    while (!m_items.empty() && m_items.front()->GetState() == FadingMsgItem::kFinished)
        DestroyOldest();
}
