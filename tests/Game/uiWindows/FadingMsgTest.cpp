// The fading lists on a station of doubles with the kernel clock stepped by the test: how
// messages make room for each other, their life and fade, and the game messages of events 94
// and 95.
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MainWindows/FadingMsg.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "support/FixedStepClock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include "Core/timer/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fadingmsgtest {

// Puts a list on the station, feeds it messages directly or as interface events, and reads the
// outcome from the items it holds: their order, state, caption and rectangle. Time passes in two
// ways: Frame() steps the clock and lets the list age its items, while a test that needs seconds
// calls an item's Update() itself. The text extent of the graphics double decides how high a
// message becomes, so it has to be set before the message is added.
class FadingMsgTest : public ::testing::Test {
protected:
    FadingMsgTest()
    {
        for (tkx::Class* cl : {FadingMsgList::StaticClass(), FadingMsgItem::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        // Each text measures 22 high whatever it says, so the heights are known beforehand: 32 for
        // an ordinary message, 38 for an important one.
        ui.gfx.textExtent = {0, 22};
        // A frame shortened by an earlier skip is behind us.
        clock.Advance(0);
    }

    // A list of the window id over the rectangle, initialised as the interface manager does.
    FadingMsgList* List(int id, const UiRect& rect)
    {
        auto* list = new FadingMsgList;
        list->Create(CStr(), WS_VISIBLE, rect, 0);
        // The id comes before Init(), which fails for an id that belongs to neither kind of list.
        list->SetRegistryId(id);
        ui.station.AddChild(list);
        EXPECT_TRUE(list->Init());
        return list;
    }
    // The states in the order the list holds its items, oldest first; a message just added has
    // state 0.
    static std::vector<int> States(const FadingMsgList& list)
    {
        std::vector<int> states;
        for (const FadingMsgItem* item : list.GetItems())
            states.push_back(item->GetState());
        return states;
    }
    static std::vector<std::string> Captions(const FadingMsgList& list)
    {
        std::vector<std::string> captions;
        for (const FadingMsgItem* item : list.GetItems())
            captions.push_back(item->GetCaption().c_str());
        return captions;
    }
    // The clock moves first because Update() takes the frame time from it; the other way round the
    // list would age by the previous step.
    void Frame(FadingMsgList& list, int milliseconds)
    {
        clock.Advance(milliseconds);
        list.Update();
    }
    // Without parameters the text is shown as it stands, placeholders included.
    bool Add(FadingMsgList& list, const char* text) { return list.AddMessage(CStr(text), {}); }

    struct Bench : dlgtest::UiBench {
        test::TempFolder folder;
    } ui;
    test::FixedStepClock clock;
};

// Ordinary messages are 32 high (22 of text and the edges) with gaps of 8: four would still fit
// the 300-unit list, but it shows three, so a fourth makes the oldest fade at once.
TEST_F(FadingMsgTest, OrdinaryMessagesStackUpwardsAndTheFourthFadesTheOldest)
{
    FadingMsgList* list = List(FadingMsgList::kOrdinaryWindow, {16, 448, 420, 300});
    for (const char* text : {"one", "two", "three"})
        ASSERT_TRUE(Add(*list, text));
    EXPECT_EQ(States(*list), (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(Add(*list, "four"));
    // Four messages take 4 * 32 + 3 * 8 = 152 of the 300 units, so it is the count and not the
    // room that makes "one" fade. A fading message stays in the list until its fade is over.
    EXPECT_EQ(States(*list), (std::vector<int>{FadingMsgItem::kFading, 0, 0, 0})) << "four held, the oldest fades";
    const std::deque<FadingMsgItem*>& items = list->GetItems();
    // Positions are relative to the list: its own y of 448 plays no part, and the bottom message
    // starts at 300 - 32 = 268.
    EXPECT_EQ(items.back()->GetRect().y, 300 - 32) << "the newest stands on the bottom";
    EXPECT_EQ(items[2]->GetRect().y, 268 - 8 - 32) << "older ones stack above it";
    EXPECT_EQ(items.back()->GetRect().width, 420);
}

TEST_F(FadingMsgTest, ImportantMessagesHangDownAndPushEachOtherOut)
{
    FadingMsgList* list = List(FadingMsgList::kImportantWindow, {212, 24, 600, 90});
    ASSERT_TRUE(Add(*list, "first"));
    ASSERT_TRUE(Add(*list, "second"));
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"first", "second"}));
    // This list shows one message at a time: the second makes the first fade at once, although 38
    // + 8 + 38 = 84 fits into 90.
    EXPECT_EQ(States(*list), (std::vector<int>{FadingMsgItem::kFading, 0}));
    ASSERT_TRUE(Add(*list, "third"));
    // A third message would need 130 of the 90 units, so the one already fading is removed without
    // waiting for its end, and "second" starts to fade in its place.
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"second", "third"})) << "the oldest was destroyed";
    EXPECT_EQ(States(*list), (std::vector<int>{FadingMsgItem::kFading, 0}));
    EXPECT_EQ(list->GetItems().back()->GetRect().y, 0) << "the newest hangs from the top";
    EXPECT_EQ(list->GetItems().front()->GetRect().y, 38 + 8);
    // The removed item must leave the window's children as well as the list of items.
    EXPECT_EQ(list->GetChildCount(), 2);
}

TEST_F(FadingMsgTest, AMessageTallerThanTheListClearsItAndIsAddedAnyway)
{
    FadingMsgList* list = List(FadingMsgList::kOrdinaryWindow, {0, 0, 420, 300});
    ASSERT_TRUE(Add(*list, "one"));
    ASSERT_TRUE(Add(*list, "two"));
    // Only the message added from here on is 400 high and so exceeds the 300 of the list; the two
    // before it keep their height and are removed at once instead of fading.
    ui.gfx.textExtent = {0, 400};
    ASSERT_TRUE(Add(*list, "huge"));
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"huge"}));
    EXPECT_EQ(list->GetChildCount(), 1);
}

// The item counts the milliseconds it is given; the list gives it the kernel clock's scaled frame
// time (kept short here: the fixed clock must not run far ahead of the real one).
TEST_F(FadingMsgTest, AMessageLivesFiveSecondsThenFadesOverOneAndAHalf)
{
    FadingMsgList* list = List(FadingMsgList::kOrdinaryWindow, {0, 0, 420, 300});
    ASSERT_TRUE(list->AddMessage(CStr("Crates %1s @ffa0b0c0x"), {}));
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"Crates %1s @ffa0b0c0x"})) << "no parameters: no formatting";
    // The list removes this item in the last frame of the test, so the pointer must not be used
    // after that.
    FadingMsgItem* item = list->GetItems().front();
    // 4959 given directly and 40 through the list make 4999, one millisecond short of the fade.
    item->Update(4959);
    Frame(*list, 40);
    EXPECT_EQ(item->GetState(), FadingMsgItem::kShown);
    EXPECT_EQ(item->GetElapsed(), 4999);
    tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    const float scale = timer->GetTimeScale();
    // With a scale of 0 the clock still steps by 40, but the scaled frame time is 0. The old scale
    // is put back because the timer belongs to the kernel, not to this test.
    timer->SetTimeScale(0);
    Frame(*list, 40);
    EXPECT_EQ(item->GetElapsed(), 4999) << "a stopped clock stops the ageing";
    timer->SetTimeScale(scale);
    item->Update(1);
    EXPECT_EQ(item->GetState(), FadingMsgItem::kFading);
    item->Update(750);
    // The top byte of the colour is its alpha. Half of the 1500 ms gives 128, which is the 80
    // written into the caption's colour code below.
    EXPECT_EQ(item->GetTextColor() >> 24, 128u);
    EXPECT_EQ(std::string(item->GetCaption().c_str()), "Crates %1s @80a0b0c0x");
    item->Update(749);
    EXPECT_EQ(item->GetTextColor() >> 24, 1u) << "1499 ms: never 0";
    // 750 + 749 + 1 = 1500 ms since the fade began. The last millisecond goes through the list,
    // because it is the list that drops a finished item.
    Frame(*list, 1);
    EXPECT_TRUE(list->GetItems().empty()) << "finished at 1500 ms and gone";
}

TEST_F(FadingMsgTest, AlphaAndColourCodes)
{
    EXPECT_EQ(FadingAlpha(0, 1500), 255);
    EXPECT_EQ(FadingAlpha(750, 1500), 128);
    // One millisecond before the end only 0.17 of 255 would be left; the result is still 1.
    EXPECT_EQ(FadingAlpha(1499, 1500), 1);
    // A code is an "@" with at least eight characters after it, and the first two of them are
    // replaced by the alpha in hexadecimal, 128 being 80. Six or seven characters are too few and
    // stay untouched. The characters are not checked for being digits: in "@@ffffffff" the first
    // "@" opens the code, so the second "@" and one f give way to 80 and seven f remain.
    const struct {
        const char* caption;
        const char* faded;
    } cases[] = {
        {"@ffa0b0c0x", "@80a0b0c0x"},
        {"a @ffffffffb @ff000000", "a @80ffffffb @80000000"},
        {"short @ff0000", "short @ff0000"},
        {"seven @ff00000", "seven @ff00000"},
        {"@", "@"},
        {"@@ffffffff", "@80fffffff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ApplyAlphaToColourCodes(CStr(c.caption), 128).c_str()), c.faded) << c.caption;
}

// Fills in the fields that the kinds read: the kind, a second number and a text. The event's type
// stays unset, as the list is told the interface event separately.
tkx::ApplicationEvent GameMessage(int kind, int second = 0, const char* text = "")
{
    tkx::ApplicationEvent message;
    message.m_payload.i[0] = kind;
    message.m_payload.i[1] = second;
    message.m_text = text;
    return message;
}

TEST_F(FadingMsgTest, GameMessagesShowTheirKindsText)
{
    // The raw string needs its x delimiter: the value "(no kind)" contains a closing bracket
    // followed by a quote, which would end a plain one. The entry with the empty id supplies the
    // text for numbers that are no kind.
    const std::string strings = ui.folder.Write("strings.xml", R"x(<resource><string id="fm_sunrise" value="Sunrise" />
        <string id="" value="(no kind)" /></resource>)x");
    ASSERT_TRUE(ui.station.Create(CStr(strings.c_str())));
    FadingMsgList* list = List(FadingMsgList::kOrdinaryWindow, {0, 0, 420, 300});
    for (int kind : {11, 25}) {
        const tkx::ApplicationEvent message = GameMessage(kind);
        UiEventParam param;
        param.message = &message;
        EXPECT_TRUE(list->OnInterfaceEvent(param, UIE_MONEY_RECEIVED));
    }
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"Sunrise", "(no kind)"})) << "25 is no kind: the empty id";
    // Both calls report the event as handled, yet add nothing, which the unchanged size of 2
    // confirms.
    EXPECT_TRUE(list->OnInterfaceEvent(UiEventParam{}, UIE_MONEY_RECEIVED)) << "without its event: nothing";
    EXPECT_TRUE(list->OnInterfaceEvent(UiEventParam{}, UIE_APP_66564)) << "the important list's event";
    EXPECT_EQ(list->GetItems().size(), 2u);
}

TEST_F(FadingMsgTest, EachKindMakesItsParameter)
{
    const std::string strings = ui.folder.Write("strings.xml", R"(<resource><string id="perk_demo" value="Demo perk" /></resource>)");
    ASSERT_TRUE(ui.station.Create(CStr(strings.c_str())));
    // The loader finds no prototype at all; the test needs just the localized name registered
    // next.
    ai::PrototypeManager prototypes{[](const CStr&) { return static_cast<ai::PrototypeInfo*>(nullptr); }};
    prototypes.SetLocalizedName(CStr("crate"), CStr("Wooden crate"));
    ai::PrototypeManager* before = ai::GetPrototypeManager();
    ai::SetPrototypeManager(&prototypes);
    // One row for each source of a parameter: a fixed impulse name (7, 10), the event's text as it
    // is (8), its second number as an id (16, 17, 24), its text looked up in the string table
    // (20), or as a prototype whose localized name is shown (22). Kind 3 with -1 still makes a
    // parameter, an empty one.
    const struct {
        int kind;
        int second;
        const char* text;
        int type;
        std::string value;
    } cases[] = {
        {3, -1, "", tkx::AIPARAM_STRING, ""},
        {7, 0, "", tkx::AIPARAM_STRING, "IM_CAR_HORN"},
        {8, 0, "Shells", tkx::AIPARAM_STRING, "Shells"},
        {10, 0, "", tkx::AIPARAM_STRING, "IM_UI_INVENTORY"},
        {16, 250, "", tkx::AIPARAM_ID, "250"},
        {17, 40, "", tkx::AIPARAM_ID, "40"},
        {24, 7, "", tkx::AIPARAM_ID, "7"},
        {20, 0, "perk_demo", tkx::AIPARAM_STRING, "Demo perk"},
        {22, 0, "crate", tkx::AIPARAM_STRING, "Wooden crate"},
    };
    for (const auto& c : cases) {
        const tkx::Vector<tkx::AIParam> params = FadingMessageParams(GameMessage(c.kind, c.second, c.text));
        ASSERT_EQ(params.size(), 1u) << c.kind;
        EXPECT_EQ(params[0].GetType(), c.type) << c.kind;
        // Ids are turned into decimal text so that one column can hold the expected value of
        // either type.
        const std::string value = c.type == tkx::AIPARAM_ID ? std::to_string(params[0].AsInt()) : params[0].AsString().c_str();
        EXPECT_EQ(value, c.value) << c.kind;
    }
    // The number and the text are filled in, so an empty result can come only from the kind.
    for (int kind : {0, 11, 25, -1})
        EXPECT_TRUE(FadingMessageParams(GameMessage(kind, 5, "x")).empty()) << kind;
    ai::SetPrototypeManager(before);
}

TEST_F(FadingMsgTest, AListOfAnotherIdRefusesMessages)
{
    // The capture has to exist before Init(), whose message it collects.
    test::LogCapture log;
    FadingMsgList list;
    list.Create(CStr(), WS_VISIBLE, {0, 0, 100, 100}, 0);
    list.SetRegistryId(9);
    EXPECT_FALSE(list.Init());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"FadingMsgList: error - fail to init because of a bad resource"}));
    EXPECT_FALSE(list.AddMessage(CStr("x"), {}));
    EXPECT_EQ(list.GetChildCount(), 0);
}

}  // namespace fadingmsgtest
