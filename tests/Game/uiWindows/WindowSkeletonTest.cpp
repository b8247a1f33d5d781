// The game windows' skeleton over fixture dialogs: binding by exact name, kind and depth, the
// valid flag and the bad-resource line, a subclass under a failed parent, the guarded actions
// of an invalid window, controls made from patterns, children cloned from patterns, the copy
// guards and the string table's format texts.
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/ModalWnd.h"
#include "Game/UiManager/WndControls.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/RepositoryFile.h"
#include "support/ui/UiDoubles.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace windowskeletontest {

// A control made from the pattern "row": it copies the pattern's rectangle into a child of the
// pattern's parent and, when asked, lets the pattern go.
class Row final : public Wnd {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    // Takes the style and rectangle from the pattern. A refusal or a failed Create returns before
    // the parent or the pattern is touched, so the pattern can still serve a later call.
    bool CreateFromPattern(Wnd* pattern, bool removePattern)
    {
        if (refuse || !Create(CStr(), pattern->GetStyle(), pattern->GetRect(), 0))
            return false;
        // The parent is reached through the pattern, so this has to come before ReleasePattern.
        pattern->GetParentWnd()->AddChild(this);
        if (removePattern)
            ReleasePattern(pattern);
        return true;
    }
    // Makes the copy fail on request. Being static, it reaches rows that MakeControl creates
    // inside itself, but it also outlives a test, so whoever sets it has to clear it again.
    static inline bool refuse = false;
};
tkx::Class Row::s_class = {"SkeletonRow", sizeof(Row), tkx::CreateInstanceOf<Row>, &Wnd::StaticClass};

// A game window as the skeleton has it: two bound controls and a made one, an action guarded by
// the valid flag.
class Probe : public ModalWnd {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    bool Init() override
    {
        // An initialised window skips the binding and hands its stored valid flag to FinishInit,
        // so a repeated Init gives the first answer again. Binding twice would go wrong at "row",
        // whose pattern the first MakeControl has let go.
        if (HasStateFlag(kStateInitialised))
            return FinishInit(this, HasStateFlag(kStateValid), "SkeletonProbe");
        ++bindings;
        // The three results are stored first and combined afterwards. Chained with && the first
        // failure would hide the others; with both title and ok missing, both lines have to reach
        // the log.
        m_title = BindControl<Wnd>(this, "title");
        m_ok = BindControl<ButtonWnd>(this, "ok");
        m_row = MakeControl<Row>(this, "row", Wnd::StaticClass(), "SkeletonRow");
        // One null pointer is enough to make the window invalid. FinishInit turns the result into
        // the valid flag and the return value, and on failure logs the bad-resource line under
        // this name.
        return FinishInit(this, m_title && m_ok && m_row, "SkeletonProbe");
    }
    // Touches a control: only while valid.
    bool Retitle()
    {
        // After a failed Init m_title may be null, so the flag has to be tested before the pointer
        // is used.
        if (!HasStateFlag(kStateValid))
            return false;
        m_title->SetCaption(CStr("retitled"));
        return true;
    }
    Object* Clone() const override { return AssertNotCopied(); }
    int bindings = 0;

protected:
    Wnd* m_title = nullptr;
    ButtonWnd* m_ok = nullptr;
    Row* m_row = nullptr;
};
tkx::Class Probe::s_class = {"SkeletonProbe", sizeof(Probe), tkx::CreateInstanceOf<Probe>, &ModalWnd::StaticClass};

// A window under another game window: the parent binds first and its failure stays.
class ProbeChild final : public Probe {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    bool Init() override
    {
        // The parent's result is kept rather than returned at once, so extra is bound, or its
        // absence logged, even under a failed parent. Passing it on in the && below keeps a good
        // extra from turning the window valid again.
        const bool parent = Probe::Init();
        m_extra = BindControl<Wnd>(this, "extra");
        return FinishInit(this, parent && m_extra, "SkeletonProbeChild");
    }
    // Unlike Probe, this guard asserts and still returns an object: a new ProbeChild with its own
    // defaults, which the caller has to delete.
    Object* Clone() const override { return AssertedFreshInstance<ProbeChild>(); }
    Wnd* m_extra = nullptr;
};
tkx::Class ProbeChild::s_class = {"SkeletonProbeChild", sizeof(ProbeChild), tkx::CreateInstanceOf<ProbeChild>,
                                  &Probe::StaticClass};

// Records the setters a clone runs, in order.
class SpyWnd final : public Wnd {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    // The comma operator records the call first and then returns what the base setter returns. The
    // base still does its work, so the tests can read the copied values back through the getters.
    bool SetCaption(const CStr& text) override { return Note("caption " + std::string(text.c_str())), Wnd::SetCaption(text); }
    void SetRect(const UiRect& rect, bool moveBase) override { Note("rect"), Wnd::SetRect(rect, moveBase); }
    void SetFont(int id) override { Note("font"), Wnd::SetFont(id); }
    void SetFormat(int format) override { Note("format"), Wnd::SetFormat(format); }
    void SetWndColor(uint32_t colour) override { Note("window colour"), Wnd::SetWndColor(colour); }
    void SetTextColor(uint32_t colour) override { Note("text colour"), Wnd::SetTextColor(colour); }
    void SetTextColorDisabled(uint32_t colour) override { Note("disabled colour"), Wnd::SetTextColorDisabled(colour); }
    void SetClientEdges(const float edges[4]) override { Note("edges"), Wnd::SetClientEdges(edges); }
    void SetPaneName(const CStr& name) override { Note("pane"), Wnd::SetPaneName(name); }
    void SetPaneFlags(int flags) override { Note("pane flags"), Wnd::SetPaneFlags(flags); }
    void SetScrollPaneName(const CStr& name) override { Note("scroll pane"), Wnd::SetScrollPaneName(name); }
    bool SetBackTexture(int handle) override { return Note("texture"), Wnd::SetBackTexture(handle); }
    bool SetParam(int id, const void* value) override { return Note("param " + std::to_string(id)), Wnd::SetParam(id, value); }
    // Shared by all spies, because the spy under test is created inside CreateChildFromPattern.
    // Entries stay until a test clears them.
    static inline std::vector<std::string> calls;

private:
    static void Note(const std::string& call) { calls.push_back(call); }
};
tkx::Class SpyWnd::s_class = {"SkeletonSpyWnd", sizeof(SpyWnd), tkx::CreateInstanceOf<SpyWnd>, &Wnd::StaticClass};

class WindowSkeletonTest : public ::testing::Test {
protected:
    WindowSkeletonTest()
    {
        host.station = &station;
        RegisterUiClasses();
        // The kernel outlives a single fixture and GoogleTest builds a new fixture for each test,
        // so a class registered by an earlier test must be skipped.
        for (tkx::Class* cl : {&Row::s_class, &Probe::s_class, &ProbeChild::s_class, &SpyWnd::s_class})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        station.SetGfx(&gfx);
    }
    // Done runs in the destructor's body, while gfx is still alive; as the last member, gfx is
    // destroyed before the station that was given its address.
    ~WindowSkeletonTest() override { station.Done(); }

    template <class T = Wnd> ref_ptr<T> Load(const char* file)
    {
        Object* loaded = LoadDialog(test::RepositoryFile(std::string("tests/data/ui/skeleton/") + file).c_str());
        // A file whose window is not a T gives an empty reference, and the loaded object is
        // deleted here because no reference took it over. Deleting null does nothing.
        T* window = dynamic_cast<T*>(loaded);
        if (!window)
            delete loaded;
        return ref_ptr<T>(window);
    }

    uitest::LoopHost host;
    uitest::Station station {&host};
    dlgtest::GfxDouble gfx;
};

TEST_F(WindowSkeletonTest, BindingLogsEveryBadControlAndDecidesTheValidFlag)
{
    // The log must match in number, order and text. The window in missing_two.xml is a ProbeChild,
    // which gives four lines: two controls, then the bad-resource line from the parent's Init and
    // another from its own. A wrong kind or depth is reported like a missing control.
    const struct {
        const char* file;
        bool valid;
        std::vector<std::string> log;
    } cases[] = {
        {"missing_two.xml", false,
         {"Get control error: control title is not found or incorrect type",
          "Get control error: control ok is not found or incorrect type",
          "SkeletonProbe: error - fail to init because of a bad resource",
          "SkeletonProbeChild: error - fail to init because of a bad resource"}},
        {"base_kind.xml", false,
         {"Get control error: control ok is not found or incorrect type",
          "SkeletonProbe: error - fail to init because of a bad resource"}},
        {"derived_kind.xml", true, {}},
        {"grandchild.xml", false,
         {"Get control error: control ok is not found or incorrect type",
          "SkeletonProbe: error - fail to init because of a bad resource"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ref_ptr<Probe> probe = Load<Probe>(c.file);
        ASSERT_TRUE(probe);
        test::LogCapture log;
        EXPECT_EQ(probe->Init(), c.valid);
        EXPECT_EQ(log.texts(), c.log);
        EXPECT_EQ(probe->HasStateFlag(Wnd::kStateValid), c.valid);
        EXPECT_EQ(probe->Retitle(), c.valid) << "the guarded action runs only while valid";
        // The interface manager marks it initialised: Init binds nothing again.
        probe->SetStateFlag(Wnd::kStateInitialised, true);
        EXPECT_EQ(probe->Init(), c.valid);
        EXPECT_EQ(probe->bindings, 1);
    }
}

TEST_F(WindowSkeletonTest, ASubclassUnderAFailedParentStaysInvalid)
{
    ref_ptr<ProbeChild> probe = Load<ProbeChild>("missing_two.xml");
    ASSERT_TRUE(probe);
    EXPECT_FALSE(probe->Init());
    EXPECT_NE(probe->m_extra, nullptr) << "its own control is there";
    EXPECT_FALSE(probe->HasStateFlag(Wnd::kStateValid));
}

TEST_F(WindowSkeletonTest, AnInvalidModalWindowStillEndsOnItsAnswerIds)
{
    ref_ptr<Probe> probe = Load<Probe>("base_kind.xml");
    ASSERT_TRUE(probe);
    EXPECT_FALSE(probe->Init());
    Wnd* no = dynamic_cast<Wnd*>(probe->FindChild("no"));
    ASSERT_NE(no, nullptr);
    // DoModal does not return until an answer arrives, so the click has to come from inside its
    // loop. The handler is set beforehand and sends the click in frame 0.
    host.onFrame = [&](int, int frame) {
        if (frame == 0)
            no->NotifyParent(WE_CLICK, nullptr);
    };
    EXPECT_EQ(station.DoModal(probe.get()), ModalWnd::kAnswerNo);
}

TEST_F(WindowSkeletonTest, MakeControlLogsEachFailureOnce)
{
    ref_ptr<Wnd> rows = Load("pattern_siblings.xml");
    ASSERT_TRUE(rows);
    // All cases share one loaded window. That works because a failed MakeControl leaves the
    // pattern in place: "label" is found again in the last case after two failures before it. An
    // unregistered class gives two lines, the kernel's own and then MakeControl's.
    const struct {
        const char* what;
        const char* name;
        const tkx::Class* kind;
        const char* className;
        bool refuse;
        std::vector<std::string> log;
    } cases[] = {
        {"no pattern", "missing", Wnd::StaticClass(), "SkeletonRow", false,
         {"Make control error: control missing is not found or incorrect type"}},
        {"pattern of another kind", "label", ButtonWnd::StaticClass(), "SkeletonRow", false,
         {"Make control error: control label is not found or incorrect type"}},
        {"class not registered", "label", Wnd::StaticClass(), "NoSuchRow", false,
         {"Kernel::New -- class NoSuchRow is not registered ",
          "Make control error: cannot create label - cannot find rtti class NoSuchRow"}},
        {"the copy fails", "label", Wnd::StaticClass(), "SkeletonRow", true,
         {"Make control error: cannot create label from pattern class"}},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        Row::refuse = c.refuse;
        EXPECT_EQ(MakeControl<Row>(rows.get(), c.name, c.kind, c.className), nullptr) << c.what;
        EXPECT_EQ(log.texts(), c.log) << c.what;
    }
    Row::refuse = false;
    test::LogCapture log;
    // This overload takes a function that creates the object instead of a class name. The kernel
    // is not asked, so a null result gives a single line.
    EXPECT_EQ(MakeControl<Row>(rows.get(), "label", Wnd::StaticClass(), [] { return static_cast<Wnd*>(nullptr); }),
              nullptr);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Make control error: cannot create label - cannot instantiate variable"});
}

TEST_F(WindowSkeletonTest, AMadeControlTakesThePatternsPlaceAndTheRemovedPatternGoes)
{
    ref_ptr<Wnd> rows = Load("pattern_siblings.xml");
    ASSERT_TRUE(rows);
    Row* kept = MakeControl<Row>(rows.get(), "label", Wnd::StaticClass(), "SkeletonRow", false);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(rows->FindChild("label"), nullptr) << "kept for the next control";
    Row* last = MakeControl<Row>(rows.get(), "label", Wnd::StaticClass(), "SkeletonRow");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(rows->FindChild("label"), nullptr) << "the last control let the pattern go";
    EXPECT_EQ(last->GetParent(), rows.get());
    EXPECT_EQ(last->GetRect().width, 60);
}

TEST_F(WindowSkeletonTest, AChildClonedFromAPatternCopiesItsLookInOrder)
{
    ref_ptr<Wnd> rows = Load("pattern_siblings.xml");
    ASSERT_TRUE(rows);
    Wnd* pattern = FindChildPattern<Wnd>(rows.get(), "cellPattern");
    ASSERT_NE(pattern, nullptr);
    Wnd owner;
    owner.Create(CStr(), WS_VISIBLE, {0, 0, 400, 24}, 0);
    // Gives the owner a first child, so that bringing the cell to the top changes the order and
    // shows in GetFirstChild.
    owner.AddChild(new Wnd);
    SpyWnd::calls.clear();
    Wnd* cell = CreateChildFromPattern(pattern, &owner, "SkeletonSpyWnd");
    ASSERT_NE(cell, nullptr);
    // The caption is set twice, first empty and then with the pattern's "cell"; the look follows
    // in a fixed order and the parameter comes last. A setter added, dropped or moved in the
    // cloning changes this list.
    EXPECT_EQ(SpyWnd::calls, (std::vector<std::string>{"caption ", "caption cell", "rect", "font", "format",
                                                       "window colour", "text colour", "disabled colour", "edges",
                                                       "pane", "pane flags", "scroll pane", "texture", "param 16384"}));
    EXPECT_EQ(owner.GetFirstChild(), cell) << "brought to the top";
    EXPECT_EQ(cell->GetChildCount(), 0) << "the pattern's children stay behind";
    // Id, name, style, wrap and tip have no entry in the spy's list, so they are checked by their
    // values.
    EXPECT_EQ(cell->GetId(), 666);
    EXPECT_EQ(cell->GetName(), CStr("cellPattern"));
    EXPECT_EQ(cell->GetStyle(), 768u);
    EXPECT_EQ(cell->GetWrap(), 0);
    EXPECT_EQ(cell->GetTip(), CStr("the tip"));
    EXPECT_EQ(cell->GetWndColor(), 0x66ffffffu);
}

TEST_F(WindowSkeletonTest, CloningFailuresLogTheirLineAndTheSubWindowsLine)
{
    ref_ptr<Wnd> rows = Load("pattern_siblings.xml");
    ASSERT_TRUE(rows);
    Wnd owner;
    // The last line depends on the class asked for: "ImageWnd" gives CREATE_IMAGE, the other names
    // here give CREATE_WND. The reason stands before it, and for an unregistered class the
    // kernel's line comes before both.
    const struct {
        Wnd* pattern;
        const char* className;
        std::vector<std::string> log;
    } cases[] = {
        {nullptr, "Wnd", {"CREATE error - NULL pattern", "CREATE_WND error creation window"}},
        {nullptr, "ImageWnd", {"CREATE error - NULL pattern", "CREATE_IMAGE error creation window"}},
        {rows.get(), "NoSuchWnd",
         {"Kernel::New -- class NoSuchWnd is not registered ", "CREATE error - cannot instantiate object",
          "CREATE_WND error creation window"}},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        EXPECT_EQ(CreateChildFromPattern(c.pattern, &owner, c.className), nullptr);
        EXPECT_EQ(log.texts(), c.log);
    }
    EXPECT_EQ(owner.GetChildCount(), 0);
    test::LogCapture log;
    // The window does have a "label", but not as a ButtonWnd, and a wrong kind is reported like a
    // missing name.
    EXPECT_EQ(FindChildPattern<ButtonWnd>(rows.get(), "label"), nullptr);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"GET_CHILD_PATTERN error - cannot find child wnd label"});
}

TEST_F(WindowSkeletonTest, CopyGuardsAndFormatTexts)
{
    test::AssertRecorder asserts;
    Probe probe;
    EXPECT_EQ(probe.Clone(), nullptr);
    ProbeChild child;
    Object* fresh = child.Clone();
    ASSERT_NE(dynamic_cast<ProbeChild*>(fresh), nullptr);
    EXPECT_EQ(static_cast<ProbeChild*>(fresh)->m_extra, nullptr) << "nothing taken from the source";
    delete fresh;
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"!\"this class must not be copied\"", "0"}));

    // Of the three, %s alone is a placeholder; %d and %% are left as they stand, unlike in printf.
    EXPECT_EQ(FormatStringTableText(CStr("a %s b %d %%"), CStr("x")), CStr("a x b %d %%"));
    // The inserted text is not searched again, so a "%s" put in for "%s" simply stays.
    EXPECT_EQ(FormatStringTableText(CStr("%s and %s"), CStr("%s")), CStr("%s and %s"));
    EXPECT_EQ(FormatStringTableText(CStr("none %d"), CStr("x")), CStr("none %d"));
}

}  // namespace windowskeletontest
