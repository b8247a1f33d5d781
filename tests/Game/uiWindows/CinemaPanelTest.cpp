// The cinema panel and the fade panel on the game without a start-up, over the recording
// interface manager, a sound double and the kernel clock stepped by the test: the message queue's
// delays and display times, voices holding a message, skips, the two layouts, the portrait slots,
// unknown ids and an invalid panel; the fade's opacity and the end of an own fade.
#include "Core/cvar/EngineConfig.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Game/GameNames.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/ModelWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiMisc/MsgInfo.h"
#include "Game/UiMisc/MsgManager.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "Game/uiWindows/MiscWindows/AutoScrollTextWnd.h"
#include "Game/uiWindows/MiscWindows/CinemaFadePanel.h"
#include "Game/uiWindows/MiscWindows/CinemaPanel.h"
#include "support/CVarOverride.h"
#include "support/FixedStepClock.h"
#include "support/sound/FakeSoundManager.h"
#include "tests/Game/GameFixture.h"

#include <memory>
#include <string>

namespace cinemapaneltest {
namespace {

// Drives the cinema panel and the fade panel update by update on a clock that moves only when a
// test advances it, so delays and display times come out as exact milliseconds. The panel tests
// queue message ids; the panel finds their texts in the message manager that the fixture fills,
// and plays voices on a sound double. Window changes are recorded by the interface manager and
// read with Take, mode changes through modeRequests. The fade tests check the opacity formula
// alone first, then a fade of its own and one that follows the cinematic. kUnknown is never added
// to the manager.
constexpr int kTalk = 20, kSilent = 21, kStory = 22, kSlotFive = 23, kSlotMinusThree = 24, kUnknown = 99;
// A render target handle the portrait patterns hand on.
constexpr int kPatternTarget = 7;

// The time is in seconds, with -1 for a message that names none. The slot is stored unchecked, so
// that 5 and -3 reach the panel as they are.
std::unique_ptr<MsgInfo> Message(int id, const char* text, int time, const char* sound, int type, int slot)
{
    auto info = std::make_unique<MsgInfo>();
    info->id = id;
    info->value = text;
    info->time = time;
    info->sound = sound;
    info->msgType = type;
    info->modelName = "portrait";
    info->modelSlot = slot;
    return info;
}

class CinemaPanelTest : public gametest::GameTest {
protected:
    CinemaPanelTest()
    {
        // A class the kernel already knows, for example from an earlier test, is not registered a
        // second time.
        for (tkx::Class* cl : {CinemaPanel::StaticClass(), ItemModelWnd::StaticClass(),
                               AutoScrollTextWnd::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        EXPECT_TRUE(StartMedia());
        // The game and the interface manager get plain pointers to members of this fixture; the
        // destructor has to take them back.
        game.UseSound(&sound);
        ui->messages = messages.get();
        // The messages differ in what the tests need: a voice and 3 s, no time at all, the scroll
        // layout, and two slots outside 0 and 1.
        messages->AddMsg(Message(kTalk, "Convoy, this is Dust Town.", 3, "voice.ogg", MsgInfo::kNormal, 1), MsgManager::Source::kGlobal);
        messages->AddMsg(Message(kSilent, "Over.", -1, "", MsgInfo::kNormal, 0), MsgManager::Source::kGlobal);
        messages->AddMsg(Message(kStory, "Three trucks left.", 2, "", MsgInfo::kScroll, 0), MsgManager::Source::kGlobal);
        messages->AddMsg(Message(kSlotFive, "Five.", 1, "", MsgInfo::kNormal, 5), MsgManager::Source::kGlobal);
        messages->AddMsg(Message(kSlotMinusThree, "Minus three.", 1, "", MsgInfo::kNormal, -3), MsgManager::Source::kGlobal);
        clock.Advance(0);
    }
    // Members of this class are destroyed before those of its base, so without these resets the
    // game and the interface manager would hold pointers to a dead sound double and message
    // manager while they shut down.
    ~CinemaPanelTest() override
    {
        ui->messages = nullptr;
        game.UseSound(nullptr);
    }

    // A panel with the dialog's controls, registered as window 1 and initialised.
    CinemaPanel* MakePanel()
    {
        auto* panel = new CinemaPanel;
        panel->Create(CStr(), WS_VISIBLE, {0, 0, 1024, 768}, 0);
        // The controls are found by name, so the names here have to be those of the dialog, and
        // all of them are added before Init.
        for (const char* name : {"wndText", "UpPanel", "DownPanel", "wndScrollText"})
            Add(*panel, new Wnd, name);
        for (const char* name : {"wndScrollImage", "wndScrollImageUpOverlay", "wndScrollImageDownOverlay",
                                 "wndPortraitOverlay"})
            Add(*panel, new ImageWnd, name);
        for (const char* name : {"wndPortrait_0", "wndPortrait_1"}) {
            auto* pattern = new ModelWnd;
            pattern->CreateWithTexture(-1, 0, {0, 0, 100, 100}, 0, kPatternTarget);
            pattern->SetName(name);
            panel->AddChild(pattern);
        }
        panel->SetRegistryId(CinemaPanel::kWindowId);
        // The registry's reference keeps the panel alive; the plain pointer returned is good as
        // long as this entry stays.
        ui->windows[CinemaPanel::kWindowId] = ref_ptr<Wnd>(panel);
        // Init comes last, when the controls and the window id are in place. A panel that skips it
        // is tried at the end of UnknownIdsAndAnInvalidPanelUseUpTheirEntries.
        EXPECT_TRUE(panel->Init());
        return panel;
    }
    static void Add(Wnd& panel, Wnd* control, const char* name)
    {
        control->Create(CStr(), WS_VISIBLE, {0, 0, 100, 20}, 0);
        control->SetName(name);
        panel.AddChild(control);
    }
    // One update after the milliseconds.
    void Frame(CinemaPanel& panel, int milliseconds)
    {
        // The clock moves before the update, so the update sees the new time. Frame(panel, 0) is
        // an update in which no time passes.
        clock.Advance(milliseconds);
        panel.Update();
    }
    // Updates in steps of 100 ms until the panel shows a message; the milliseconds that took.
    int UntilShown(CinemaPanel& panel)
    {
        int waited = 0;
        // The bound of 20 s turns a message that never comes into a wrong number instead of an
        // endless loop. A panel that already shows one gives 0; one that shows it in the 20th step
        // gives 2000.
        for (; waited < 20000 && !panel.IsShowingMessage(); waited += 100)
            Frame(panel, 100);
        return waited;
    }
    // The counterpart of UntilShown: 100 ms steps until no message shows, with the same bound.
    int UntilEnded(CinemaPanel& panel)
    {
        int waited = 0;
        for (; waited < 20000 && panel.IsShowingMessage(); waited += 100)
            Frame(panel, 100);
        return waited;
    }
    static std::string Text(const CinemaPanel& panel) { return panel.GetTextWnd()->GetCaption().c_str(); }

    std::unique_ptr<MsgManager> messages = std::make_unique<MsgManager>();
    test::FakeSoundManager sound;
    test::FixedStepClock clock;
};

TEST_F(CinemaPanelTest, TheDelayCountsFromThePreviousMessagesEnd)
{
    CinemaPanel* panel = MakePanel();
    ASSERT_TRUE(panel->HasStateFlag(Wnd::kStateValid));
    // The two delays tell the rules apart: -4 must not shift anything, and the 2 s must not start
    // to run while the first message is showing.
    panel->AddMessage(kSilent, -4.0f);
    panel->AddMessage(kTalk, 2.0f);
    EXPECT_EQ(panel->GetMessages().front().delay, 0.0f) << "a negative delay is none";
    Frame(*panel, 0);
    ASSERT_TRUE(panel->IsShowingMessage()) << "the first shows on the next update";
    EXPECT_EQ(Text(*panel), "Over.");
    EXPECT_EQ(panel->GetDisplayTime(), CinemaPanel::kDefaultDisplaySeconds) << "without a time";
    // The first message has no time of its own, so the default applies: 100 steps of 100 ms.
    EXPECT_EQ(UntilEnded(*panel), 10000);
    EXPECT_EQ(Text(*panel), "") << "the text goes with the message";
    // Counted from the moment it was queued, the delay would have run out during the 10 s before,
    // and this would be 0.
    EXPECT_EQ(UntilShown(*panel), 2000) << "two seconds after the first one ended";
    EXPECT_EQ(Text(*panel), "Convoy, this is Dust Town.");
}

TEST_F(CinemaPanelTest, AVoiceHoldsItsMessageUntilItEndsAndIsDeleted)
{
    CinemaPanel* panel = MakePanel();
    panel->AddMessage(kTalk, 0);
    Frame(*panel, 0);
    ASSERT_EQ(sound.created.size(), 1u);
    EXPECT_EQ(sound.created[0].file, "voice.ogg");
    // The id is kept now because the panel forgets it when the voice is deleted, as the last line
    // of this test shows.
    const int voice = panel->GetVoiceSound();
    ASSERT_NE(panel->GetVoiceChannel(), -1);
    Frame(*panel, 3000);
    EXPECT_TRUE(panel->IsShowingMessage()) << "its 3 s are over, the voice still plays";
    // Taking the channel out of the playing set is how the double lets a voice end; the next
    // update closes the message and deletes the sound.
    sound.playing.erase(panel->GetVoiceChannel());
    Frame(*panel, 100);
    EXPECT_FALSE(panel->IsShowingMessage());
    EXPECT_EQ(sound.deleted, std::vector<int>{voice});

    // Sound switched off while a voice plays: the voice is deleted all the same.
    panel->AddMessage(kTalk, 0);
    Frame(*panel, 0);
    ASSERT_NE(panel->GetVoiceSound(), -1);
    const int second = panel->GetVoiceSound();
    {
        // The braces limit the override to EndMessage, so that sound is on when the voice starts
        // and off when it has to be deleted.
        const test::CVarOverride off(CVAR(snd_Enable), "0");
        panel->EndMessage();
    }
    EXPECT_EQ(sound.deleted, (std::vector<int>{voice, second}));
    EXPECT_EQ(panel->GetVoiceSound(), -1);
}

TEST_F(CinemaPanelTest, ASkipShowsTheNextMessageAtOnceOrAsksToSkipTheCinematic)
{
    CinemaPanel* panel = MakePanel();
    panel->AddMessage(kSilent, 0);
    // Only 100 ms pass before this message shows, so the skip must have set aside its 30 s delay.
    panel->AddMessage(kTalk, 30.0f);
    Frame(*panel, 0);
    panel->RequestSkip();
    Frame(*panel, 100);
    EXPECT_EQ(Text(*panel), "Convoy, this is Dust Town.") << "in the same update, whatever its delay";
    Cinematic* cinematic = game.GetCinematic();
    ASSERT_NE(cinematic, nullptr);
    cinematic->SetSkippable(false);
    // Cleared so that the requests compared below come from the skips that follow.
    game.modeRequests.clear();
    // The last message is showing and the queue is empty. This skip ends the message; with the
    // cinematic not skippable, nothing more may happen.
    panel->RequestSkip();
    Frame(*panel, 100);
    EXPECT_FALSE(panel->IsShowingMessage());
    EXPECT_TRUE(game.modeRequests.empty()) << "the cinematic may not be skipped";
    cinematic->SetSkippable(true);
    // Now nothing shows and nothing waits, so the same request passes on to the cinematic.
    panel->RequestSkip();
    Frame(*panel, 100);
    EXPECT_EQ(game.modeRequests, std::vector<int>{IM_MODE_GAME}) << "the empty queue asks to skip the cinematic";
}

TEST_F(CinemaPanelTest, AScrollMessageSwapsTheLayoutsControls)
{
    CinemaPanel* panel = MakePanel();
    EXPECT_TRUE(panel->IsDirectChild(panel->GetTextWnd()));
    EXPECT_FALSE(panel->IsDirectChild(panel->GetScrollText())) << "the scroll layout waits detached";
    panel->AddMessage(kTalk, 0);
    panel->AddMessage(kStory, 0);
    // This update shows kTalk in the portrait layout; the skip then brings kStory, so the swap is
    // tested from a layout in use.
    Frame(*panel, 0);
    panel->RequestSkip();
    Frame(*panel, 0);
    EXPECT_EQ(panel->GetLayout(), CinemaPanel::kScrollLayout);
    // The casts give the list one element type. Detached controls can still be reached through the
    // getters, so the check is whether they are children of the panel.
    for (Wnd* gone : {panel->GetTextWnd(), static_cast<Wnd*>(panel->GetPortrait(0)),
                      static_cast<Wnd*>(panel->GetPortrait(1))})
        EXPECT_FALSE(panel->IsDirectChild(gone));
    EXPECT_EQ(panel->FindChild("UpPanel"), nullptr) << "the borders detached";
    EXPECT_TRUE(panel->IsDirectChild(panel->GetScrollText()));
    EXPECT_TRUE(panel->IsDirectChild(panel->GetScrollImage()));
    EXPECT_EQ(std::string(panel->GetScrollText()->GetCaption().c_str()), "Three trucks left.");
    panel->Reset();
    EXPECT_EQ(panel->GetLayout(), CinemaPanel::kPortraitLayout);
    EXPECT_TRUE(panel->IsDirectChild(panel->GetTextWnd()));
    // Take lists the recorded calls in order. Its last entry names window 1, the panel's registry
    // id, with 0 for hidden.
    EXPECT_EQ(ui->Take().back(), "ShowWindow 1 0 0 0 0 0") << "the reset hides the panel";
}

// A slot outside the two portraits takes the nearer one; the portrait shows even without its model.
TEST_F(CinemaPanelTest, PortraitSlotsStayWithinTheTwoPortraits)
{
    // Slot 5 goes to portrait 1 and slot -3 to portrait 0. The expected portraits alternate 1, 0,
    // 1, 0, so a panel that never switched would fail.
    const struct {
        int message;
        int portrait;
    } cases[] = {{kTalk, 1}, {kSilent, 0}, {kSlotFive, 1}, {kSlotMinusThree, 0}};
    CinemaPanel* panel = MakePanel();
    for (const auto& c : cases) {
        panel->AddMessage(c.message, 0);
        // The skip ends the message of the round before, so the new one shows in an update without
        // any time passing.
        panel->RequestSkip();
        Frame(*panel, 0);
        EXPECT_TRUE(panel->GetPortrait(c.portrait)->IsVisible()) << "message " << c.message;
        EXPECT_FALSE(panel->GetPortrait(1 - c.portrait)->IsVisible()) << "message " << c.message;
    }
}

TEST_F(CinemaPanelTest, UnknownIdsAndAnInvalidPanelUseUpTheirEntries)
{
    CinemaPanel* panel = MakePanel();
    // A scroll message goes first so that the return to the portrait layout can be seen; a fresh
    // panel starts in that layout anyway.
    panel->AddMessage(kStory, 0);
    Frame(*panel, 0);
    ASSERT_EQ(panel->GetLayout(), CinemaPanel::kScrollLayout);
    panel->AddMessage(kUnknown, 0);
    panel->RequestSkip();
    Frame(*panel, 0);
    EXPECT_EQ(panel->GetLayout(), CinemaPanel::kPortraitLayout) << "an unknown id: the portrait layout";
    EXPECT_FALSE(panel->IsShowingMessage());
    EXPECT_FALSE(panel->HasPendingMessages());

    // Neither created nor initialised. Each update uses up one entry, so two updates empty the
    // queue of two.
    CinemaPanel invalid;
    invalid.AddMessage(kTalk, 0);
    invalid.AddMessage(kStory, 0);
    for (int frame = 0; frame < 2; ++frame)
        Frame(invalid, 0);
    EXPECT_FALSE(invalid.HasPendingMessages());
    EXPECT_FALSE(invalid.IsShowingMessage());
    // kTalk has a voice, so showing it would have created a sound.
    EXPECT_TRUE(sound.created.empty()) << "nothing was shown";
}

// The opacity at elapsed 0, half and the whole period of a second, darkening and clearing.
TEST(CinemaFadePanel, OpacityFollowsTheFadeWithinOneTo255)
{
    // The opacity is the elapsed share of the period times 255, or the remaining share when
    // clearing, and not less than 1: 500 of 1000 ms gives 127.5, and 0 ms gives 1 instead of 0.
    // The largest 32-bit time counts as long past the end and must not wrap into an early one.
    const struct {
        uint32_t elapsed;
        bool clearing;
        float opacity;
    } cases[] = {{0, false, 1.0f},     {500, false, 127.5f}, {1000, false, 255.0f}, {3000, false, 255.0f},
                 {0, true, 255.0f},    {500, true, 127.5f},  {1000, true, 1.0f},    {3000, true, 1.0f},
                 {0xFFFFFFFFu, false, 255.0f}, {0xFFFFFFFFu, true, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CinemaFadePanel::FadeOpacity(c.elapsed, 1.0f, c.clearing), c.opacity)
            << c.elapsed << " ms, clearing " << c.clearing;
    EXPECT_FLOAT_EQ(CinemaFadePanel::FadeOpacity(0, 0.0f, false), 255.0f) << "no period: over at once";
}

// Needs only the media and the clock; the panel itself is made in each test.
class CinemaFadePanelTest : public gametest::GameTest {
protected:
    CinemaFadePanelTest() { EXPECT_TRUE(StartMedia()); }
    test::FixedStepClock clock;
};

// The game's root takes a released capture back itself: the capture is not looked at here.
TEST_F(CinemaFadePanelTest, AnOwnFadeThatClearsEndsHiddenWithTheCursorBack)
{
    CinemaFadePanel fade;
    WndStation* root = game.GetRootWindow();
    clock.Advance(40);
    fade.StartFade(1, 1.0f);
    EXPECT_FLOAT_EQ(fade.GetOpacity(), 1.0f);
    // Drops the calls recorded so far, so that the next check sees what Draw alone does.
    ui->Take();
    fade.Draw(UiDrawContext{});
    EXPECT_TRUE(ui->Take().empty()) << "the first frame draws, even at the end value";
    // Zero clears: the fade starts at 255 and falls to 1, the reverse of the StartFade(1) above.
    // It takes the capture and hides the cursor while it runs.
    fade.StartFade(0, 1.0f);
    EXPECT_EQ(root->GetCapture(), root);
    EXPECT_FALSE(root->IsCursorVisible());
    EXPECT_FLOAT_EQ(fade.GetOpacity(), 255.0f);
    clock.Advance(1000);
    EXPECT_FLOAT_EQ(fade.GetOpacity(), 1.0f);
    fade.Draw(UiDrawContext{});
    // Since the last Take, window 2 was shown by the clearing fade and then hidden when it was
    // over.
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{"ShowWindow 2 1 1 0 0 0", "ShowWindow 2 0 0 0 0 0"}));
    EXPECT_TRUE(root->IsCursorVisible());
}

// A quarter of the period into each phase of the cinematic: phases 1 and 4 clear from black.
TEST_F(CinemaFadePanelTest, FollowingTheCinematicItClearsInPhasesOneAndFour)
{
    Cinematic* cinematic = game.GetCinematic();
    ASSERT_NE(cinematic, nullptr);
    CinemaFadePanel fade;
    fade.StartWithCinematic();
    ASSERT_TRUE(fade.IsFollowingCinematic());
    for (int phase = Cinematic::CINE_STARTING; phase <= Cinematic::CINE_IDLE; ++phase) {
        cinematic->SetState(phase);
        // Adding the negative of the present value sets the state time to 0, so each phase is
        // measured at exactly 250 ms and nothing carries over from the one before.
        cinematic->AddStateTime(-cinematic->GetStateTime());
        cinematic->SetStateStart(0);
        cinematic->AddStateTime(250);
        const bool clearing = phase == Cinematic::CINE_START_FADE || phase == Cinematic::CINE_ENDING;
        // A quarter of the period has passed: 0.25 x 255 = 63.75 when darkening, 0.75 x 255 =
        // 191.25 when clearing.
        EXPECT_FLOAT_EQ(fade.GetOpacity(), clearing ? 191.25f : 63.75f) << "phase " << phase;
    }
    // The cinematic belongs to the game, not to this test, so the state left by the loop is put
    // back to its defaults.
    cinematic->LoadDefaults();
}

}  // namespace
}  // namespace cinemapaneltest
