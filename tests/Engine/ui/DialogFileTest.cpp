// Dialog files on a station of doubles: the window keys and their defaults, the number forms,
// the tree's failures with their log lines, the two loaders and the write-and-read round trip.
#include "Engine/ui/DialogFile.h"

#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/WndAnimation.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Looks for a whole line, so the text must match to the last character, trailing spaces included.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// For lines whose tail varies, such as an address. The search is tied to position 0, so a match
// further into a line does not count.
bool StartsWithAny(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// Every test writes its dialogs into its own temporary folder and loads them through the real
// loaders, with the bench standing in for the station, the graphics and the host.
class DialogFileTest : public ::testing::Test {
protected:
    // A dialog file of the nodes under "Prefabs"; its absolute path.
    std::string Dialog(const std::string& name, const std::string& nodes)
    {
        return folder.Write(name, "<Prefabs>" + nodes + "</Prefabs>");
    }
    // A window read from a top node of the attributes given.
    ref_ptr<Wnd> Read(const std::string& attributes, const char* className = "Wnd")
    {
        // The same file is written over on each call; the window does not need it once it has been
        // read.
        const std::string path =
            Dialog("one.xml", std::string("<Node name=\"w\" class=\"") + className + "\" " + attributes + "/>");
        // Gives an empty pointer both when the load fails and when the object is not a Wnd, so a
        // caller that is not sure of its input checks the result first.
        return ref_ptr<Wnd>(dynamic_cast<Wnd*>(LoadDialog(path.c_str())));
    }

    dlgtest::UiBench ui;
    test::TempFolder folder;
};

TEST_F(DialogFileTest, ANodeWithoutKeysResetsWhatTheTableResetsAndKeepsTheRest)
{
    Wnd window;
    // The values set here differ from the defaults, so a key that is reset can be told from one
    // that is kept.
    window.Create("old caption", WS_VISIBLE | WS_TABSTOP, {5, 6, 7, 8}, 9);
    window.SetOrder(4);
    window.SetWrap(0);
    window.SetFormat(2);
    window.SetPaneName("custom");
    window.SetScrollPaneName("Scroll2");
    window.SetWndColor(0xff112233);
    window.SetFont(3);
    window.SetTextColor(0xff445566);
    window.SetTextColorDisabled(0xff778899);
    const CStr tip("old tip");
    // The tip goes in by the address of a string, not by its characters.
    window.SetParam(Wnd::kTooltipParam, &tip);
    window.SetClientEdges(1, 2, 3, 4);

    // The node has a name and a class but no other key, so whatever changes in the window comes
    // from the defaults.
    ASSERT_TRUE(LoadExistingDialog(&window, Dialog("bare.xml", "<Node name=\"w\" class=\"Wnd\"/>").c_str()));
    const UiRect rect = window.GetRect();
    // The rectangle, caption, tip, font and text colours are reset by their absence. Code that
    // reads a dialog into a live window loses them unless the file repeats them.
    EXPECT_EQ((std::vector<float> {rect.x, rect.y, rect.width, rect.height}), (std::vector<float> {0, 0, 0, 0}));
    EXPECT_EQ(std::string(window.GetCaption().c_str()), "");
    EXPECT_EQ(std::string(window.GetTip().c_str()), "");
    EXPECT_EQ(window.GetPaneFlags(), 0);
    EXPECT_EQ(window.GetFont(), 0);
    EXPECT_EQ(window.GetTextColor(), ui.gfx.GetColor(0));
    // The text colours fall back to entries of the graphics palette, 0 for the normal and 4 for
    // the disabled one, and not to fixed values.
    EXPECT_EQ(window.GetTextColorDisabled(), ui.gfx.GetColor(4));

    // From here on the absent keys leave the window's values alone, so style, order, id, panes,
    // window colour and edges survive the read.
    EXPECT_EQ(window.GetStyle(), uint32_t(WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(window.GetOrder(), 4);
    EXPECT_EQ(window.GetId(), 9);
    EXPECT_EQ(window.GetWrap(), 0);
    EXPECT_EQ(window.GetFormat(), 2);
    EXPECT_EQ(std::string(window.GetPaneName().c_str()), "custom");
    EXPECT_EQ(std::string(window.GetScrollPaneName().c_str()), "Scroll2");
    EXPECT_EQ(window.GetWndColor(), 0xff112233u);
    EXPECT_EQ(std::vector<float>(window.GetClientEdges(), window.GetClientEdges() + 4),
              (std::vector<float> {1, 2, 3, 4}));
}

TEST_F(DialogFileTest, CaptionsAndTipsAreStoredExpanded)
{
    ref_ptr<Wnd> w = Read("caption=\"^ok^ word\" tip=\"^cancel^^abc^\"");
    EXPECT_EQ(std::string(w->GetCaption().c_str()), "Ok word");
    // References may stand side by side: "^cancel^" gives "Cancel", and the unknown "^abc^" gives
    // its own name followed by "MISSING!", not an empty string.
    EXPECT_EQ(std::string(w->GetTip().c_str()), "CancelabcMISSING!");
    ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
    ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    // The expanded text is what gets written, so the references are gone after a save.
    ASSERT_TRUE(w->WriteToXmlNode(document.get(), node.get()));
    EXPECT_STREQ(node->GetAttribute("caption"), "Ok word");
    EXPECT_STREQ(node->GetAttribute("tip"), "CancelabcMISSING!");
}

TEST_F(DialogFileTest, KeyForms)
{
    // Two numbers in "org" set the position and leave the size 0. The edges are taken only when
    // there are exactly four numbers; three or five leave them all 0, while brackets, commas and
    // semicolons merely separate. A font id of 3 wins over a name, a name without a size gives -1,
    // and a name with a size gives the 7 of the graphics double.
    struct Case {
        const char* attributes;
        std::vector<float> rect, edges;
        int font;
    } cases[] = {
        {"org=\"10 20\"", {10, 20, 0, 0}, {0, 0, 0, 0}, 0},
        {"org=\"1 2 3 4\" clientEdges=\"1 2 3\"", {1, 2, 3, 4}, {0, 0, 0, 0}, 0},
        {"clientEdges=\"1 2 3 4 5\"", {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {"clientEdges=\"(1,2;3 4)\"", {0, 0, 0, 0}, {1, 2, 3, 4}, 0},
        {"font=\"3\" fontName=\"Title\" fontSize=\"14\"", {0, 0, 0, 0}, {0, 0, 0, 0}, 3},
        {"fontName=\"Title\"", {0, 0, 0, 0}, {0, 0, 0, 0}, -1},
        {"fontName=\"Title\" fontSize=\"14\"", {0, 0, 0, 0}, {0, 0, 0, 0}, 7},
    };
    for (const Case& c : cases) {
        // Lookups are gathered by the double across windows, so they are cleared for each case.
        ui.gfx.fonts.clear();
        ref_ptr<Wnd> w = Read(c.attributes);
        ASSERT_TRUE(w) << c.attributes;
        const UiRect r = w->GetRect();
        EXPECT_EQ((std::vector<float> {r.x, r.y, r.width, r.height}), c.rect) << c.attributes;
        EXPECT_EQ(std::vector<float>(w->GetClientEdges(), w->GetClientEdges() + 4), c.edges) << c.attributes;
        EXPECT_EQ(w->GetFont(), c.font) << c.attributes;
        // Only a name without a font id is looked up: in the fonts file, with any fallback.
        if (c.font == 3) {
            // With an id present, the name and size beside it must not cause a lookup.
            EXPECT_TRUE(ui.gfx.fonts.empty());
        }
        // A recorded size must be 14 when there is one and 0 otherwise; each lookup must also go
        // by name and with mode 2.
        for (const dlgtest::FontLookup& lookup : ui.gfx.fonts)
            EXPECT_EQ((std::vector<float> {lookup.size > 0 ? 14.0f : 0.0f, float(lookup.byName), float(lookup.mode)}),
                      (std::vector<float> {lookup.size, 1, 2}))
                << c.attributes;
    }

    // The style is a decimal number, while colours are hexadecimal without a prefix.
    ref_ptr<Wnd> w = Read("style=\"262656\" order=\"2\" id=\"5\" wndColor=\"ff0000ff\" textColor=\"zz\" "
                          "textColorDisabled=\"\" baseOrigin=\"1 1\" org=\"30 40 50 60\"");
    EXPECT_EQ(w->GetStyle(), 262656u);
    EXPECT_EQ(w->GetOrder(), 2);
    EXPECT_EQ(w->GetId(), 5);
    EXPECT_EQ(w->GetWndColor(), 0xff0000ffu);
    // A colour that does not read, or an empty one, keeps the schema default.
    EXPECT_EQ(w->GetTextColor(), ui.gfx.GetColor(0));
    EXPECT_EQ(w->GetTextColorDisabled(), ui.gfx.GetColor(4));
    // Creation moves the base origin to the rectangle, whatever the file says.
    EXPECT_EQ((std::vector<float> {w->GetBaseOrigin().x, w->GetBaseOrigin().y}), (std::vector<float> {30, 40}));
}

TEST_F(DialogFileTest, VectorHelpers)
{
    // Reading stops at the first word that is not a number, so the 3 behind it is lost and the
    // rest stays 0.
    const Vec4 partial = ParseVec4("1 x 3");
    EXPECT_EQ(std::vector<float>(partial.v, partial.v + 4), (std::vector<float> {1, 0, 0, 0}));
    // A null text is allowed and gives zeros.
    const Vec4 none = ParseVec4(nullptr);
    EXPECT_EQ(std::vector<float>(none.v, none.v + 4), (std::vector<float> {0, 0, 0, 0}));
    // Components that the text does not give are 0.
    const Vec2 half = ParseVec2("5");
    EXPECT_EQ(std::vector<float>(half.v, half.v + 2), (std::vector<float> {5, 0}));
    // Formatting uses three decimals for whole numbers too, so finer fractions do not survive a
    // save.
    EXPECT_EQ(std::string(FormatVec4({{1, -2.5f, 0, 1024}}).c_str()), "1.000 -2.500 0.000 1024.000");
    EXPECT_EQ(std::string(FormatVec2({{0.25f, 3}}).c_str()), "0.250 3.000");
    const float list[] = {1, 2.5f, -3};
    EXPECT_EQ(std::string(FormatFloatList(list, 3).c_str()), "1.000 2.500 -3.000");
    // Unlike ParseVec4, the list reader goes on after a word that is no number and counts it as 0.
    // Runs of separators add nothing, so the two commas yield no element: 1, 0, 2.
    const tkx::Vector<float> parsed = ParseFloatList("\t1,,abc;(2)");
    EXPECT_EQ(std::vector<float>(parsed.begin(), parsed.end()), (std::vector<float> {1, 0, 2}));
}

TEST_F(DialogFileTest, LoadersOnBrokenFiles)
{
    // These files are well-formed XML but hold no usable dialog: a wrong root, no node under it,
    // or a node without a class.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"noroot.xml", "<Other><Node name=\"w\" class=\"Wnd\"/></Other>"},
        {"nonode.xml", "<Prefabs><Item/></Prefabs>"},
        {"noclass.xml", "<Prefabs><Node name=\"w\" org=\"1 2 3 4\"/></Prefabs>"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Write(c.name, c.text);
        EXPECT_EQ(LoadDialog(path.c_str()), nullptr) << c.name;
        Wnd window;
        window.Create("kept", 0, {1, 1, 1, 1}, 0);
        // The two loaders differ here: LoadDialog has no object to return, while reading into an
        // existing window counts as a success that changes nothing.
        EXPECT_TRUE(LoadExistingDialog(&window, path.c_str())) << c.name;
        EXPECT_EQ(std::string(window.GetCaption().c_str()), "kept") << c.name;
        // The node without a class does have a rectangle, 3 wide; a width of 1 shows that its keys
        // were not read.
        EXPECT_EQ(window.GetRect().width, 1) << c.name;
    }

    test::LogCapture log;
    EXPECT_EQ(LoadDialog(Dialog("alien.xml", "<Node name=\"w\" class=\"NoSuchWnd\"/>").c_str()), nullptr);
    // The log line ends in a space, which the exact comparison needs.
    EXPECT_TRUE(Contains(log.texts(), "Kernel::New -- class NoSuchWnd is not registered "));

    const std::string missing = folder / "missing.xml";
    const std::string broken = folder.Write("broken.xml", "<Prefabs><Node");
    Wnd window;
    // A file that cannot be opened or parsed fails in both loaders, unlike the well-formed files
    // above.
    for (const std::string& path : {missing, broken}) {
        EXPECT_EQ(LoadDialog(path.c_str()), nullptr);
        EXPECT_FALSE(LoadExistingDialog(&window, path.c_str()));
    }
    EXPECT_TRUE(Contains(log.texts(), "LoadDialog: ReadXmlFile: Cannot open file " + missing));
    // The two causes have messages of their own, each with the path, so the log tells a missing
    // file from a damaged one.
    EXPECT_TRUE(Contains(log.texts(), "LoadDialog: ReadXmlFile: Cannot parse file " + broken));
}

TEST_F(DialogFileTest, ExistingDialogWarnsOnlyOnAForeignClass)
{
    const std::string asButton = Dialog("button.xml", "<Node name=\"b\" class=\"ButtonWnd\" caption=\"Hi\"/>");
    const std::string asImage = Dialog("image.xml", "<Node name=\"b\" class=\"ImageWnd\" caption=\"Ho\"/>");
    const std::string warning = "LoadExistingDialog (" + asImage +
                                "): warning! classes mismatches, existing: CheckWnd being loaded ImageWnd";
    CheckWnd box;
    {
        // The block ends this capture before the next one starts, so each load is checked against
        // its own lines.
        test::LogCapture log;
        EXPECT_TRUE(LoadExistingDialog(&box, asButton.c_str()));
        // A ButtonWnd node read into a CheckWnd is accepted without a warning.
        EXPECT_FALSE(StartsWithAny(log.texts(), "LoadExistingDialog"));
        EXPECT_EQ(std::string(box.GetCaption().c_str()), "Hi");
    }
    test::LogCapture log;
    EXPECT_TRUE(LoadExistingDialog(&box, asImage.c_str()));
    // The mismatch is only reported: the load still returns true and the caption is taken from the
    // foreign node.
    EXPECT_TRUE(Contains(log.texts(), warning)) << ::testing::PrintToString(log.texts());
    EXPECT_EQ(std::string(box.GetCaption().c_str()), "Ho");
}

TEST_F(DialogFileTest, ChildFailuresStopTheReadAndKeepWhatWasBuilt)
{
    // The button is the second node of the file, so an extern reference has to find it by name and
    // not take the first one.
    const std::string common = Dialog("common.xml", "<Node name=\"first\" class=\"Wnd\"/>"
                                                    "<Node name=\"okButton\" class=\"ButtonWnd\" caption=\"Common\" "
                                                    "paneName=\"fancy\" org=\"1 2 3 4\" id=\"1\"/>");
    // Written without the "Prefabs" element that Dialog adds, to have a file whose root is the
    // node itself.
    const std::string plain = folder.Write("plain.xml", "<Node name=\"okButton\" class=\"ButtonWnd\"/>");
    // The cases are a name already taken, an extern without a colon, one without a path, a file
    // that is absent, one with the wrong root, a node name that is not there, and an unknown
    // class. The message is compared as a prefix, since some lines go on, for instance with an
    // address.
    struct Case {
        std::string child;
        std::string message;
    } cases[] = {
        {"<Node name=\"a\" class=\"Wnd\"/>",
         "ChildNodeFromXmlNode: node w/ same name already exists as a child: 'a', address = "},
        {"<Node name=\"x\" extern=\"nocolon\"/>", "ChildNodeFromXmlFile: invalid 'extern' format :nocolon"},
        {"<Node name=\"x\" extern=\":okButton\"/>", "ChildNodeFromXmlFile: invalid 'extern' format ::okButton"},
        {"<Node name=\"x\" extern=\"" + folder / "absent.xml" + ":okButton\"/>",
         "ChildNodeFromXmlFile: ReadXmlFile: Cannot open file " + folder / "absent.xml"},
        {"<Node name=\"x\" extern=\"" + plain + ":okButton\"/>",
         "ChildNodeFromXmlFile: Prefabs node should be root node in " + plain + ":okButton"},
        {"<Node name=\"x\" extern=\"" + common + ":cancel\"/>", "ChildNodeFromXmlFile: cannot find cancel in " + common},
        {"<Node name=\"x\" class=\"NoSuchWnd\"/>", "ChildNodeFromXmlNode: Cannot load node: name = x"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        // The failing child stands between two good ones, which shows both what is kept and where
        // reading stops.
        const std::string path = Dialog("tree.xml", "<Node name=\"top\" class=\"Wnd\"><Node name=\"a\" class=\"Wnd\"/>" +
                                                        c.child + "<Node name=\"later\" class=\"Wnd\"/></Node>");
        // A failure below the top node does not fail the load: the caller gets a window with part
        // of its children, and only the log tells.
        ref_ptr<Object> top = LoadDialog(path.c_str());
        ASSERT_TRUE(top) << c.child;
        // Only "a" is there: the failing child is not attached, and "later" is never read.
        EXPECT_EQ(top->GetChildCount(), 1) << c.child;
        EXPECT_NE(top->FindChild("a"), nullptr);
        EXPECT_EQ(top->FindChild("later"), nullptr);
        EXPECT_TRUE(StartsWithAny(log.texts(), c.message)) << c.child << ::testing::PrintToString(log.texts());
    }

    // The referencing node's keys go over the extern node's; its absent keys follow the table.
    ref_ptr<Object> top = LoadDialog(
        Dialog("extern.xml", "<Node name=\"top\" class=\"Wnd\"><Node name=\"ok\" extern=\"" + common +
                                 ":okButton\" caption=\"Mine\" org=\"10 10 50 20\"/></Node>")
            .c_str());
    ASSERT_TRUE(top);
    // The child bears the name of the referencing node, "ok", not the "okButton" it was taken
    // from.
    auto* ok = dynamic_cast<ButtonWnd*>(top->FindChild("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(top->GetChildCount(), 1);
    EXPECT_EQ(std::string(ok->GetCaption().c_str()), "Mine");
    EXPECT_EQ(ok->GetRect().x, 10);
    // The node's own rectangle replaces the extern one, which was 3 wide.
    EXPECT_EQ(ok->GetRect().width, 50);
    // The pane name and the id stand only in the extern node. They are keys that keep their value
    // when absent, so reading the second node over the first does not lose them.
    EXPECT_EQ(std::string(ok->GetPaneName().c_str()), "fancy");
    EXPECT_EQ(ok->GetId(), 1);
}

// Names, classes and the keys the round trip must keep, one line per window in tree order.
void Describe(Object* object, std::vector<std::string>& lines, int depth = 0)
{
    // The tree must consist of windows only, as the result of the cast is used directly.
    auto* w = dynamic_cast<Wnd*>(object);
    char text[512];
    const UiRect r = w->GetRect();
    // The indent grows by one space per level, so a window that moves to another parent changes
    // its line. Numbers have three decimals, the precision of the written file; text beyond the
    // buffer is cut.
    std::snprintf(text, sizeof text, "%*s%s:%s org %.3f %.3f %.3f %.3f style %x id %d order %d font %d colours %x %x %x"
                  " pane %s/%d caption '%s' tip '%s'",
                  depth, "", w->GetName().c_str(), w->GetClass()->m_name, r.x, r.y, r.width, r.height, w->GetStyle(),
                  w->GetId(), w->GetOrder(), w->GetFont(), w->GetWndColor(), w->GetTextColor(),
                  w->GetTextColorDisabled(), w->GetPaneName().c_str(), w->GetPaneFlags(), w->GetCaption().c_str(),
                  w->GetTip().c_str());
    std::string line = text;
    // The record for showing comes first, then the one for hiding; both are described even when
    // not enabled, so that defaults are compared too.
    for (WndAnimation* record : {w->GetShowAnimation(), w->GetHideAnimation()}) {
        std::snprintf(text, sizeof text, " animation %d %d %d %.3f %.3f %d %.3f %.3f %.3f %.3f %s %s %d %d",
                      record->enabled, record->immediate, record->type, record->speed, record->accel, record->delay,
                      record->startPt.x, record->startPt.y, record->endPt.x, record->endPt.y,
                      record->soundMoveName.c_str(), record->soundStopName.c_str(), record->soundMoveEnabled,
                      record->soundStopEnabled);
        line += text;
    }
    if (auto* box = dynamic_cast<CheckWnd*>(w))
        line += std::string(" checked ") + (box->IsChecked() ? "1" : "0") + " " + box->GetCheckedPaneName().c_str();
    // A window is added before its children, which puts the top window at index 0 and its first
    // child at 1.
    lines.push_back(line);
    for (Object* child = object->GetFirstChild(); child; child = child->GetNextSibling())
        Describe(child, lines, depth + 1);
}

TEST_F(DialogFileTest, WrittenDialogsReadBackEqual)
{
    const std::string path = Dialog(
        "dialog.xml",
        "<Node name=\"dialog\" class=\"Wnd\" org=\"100 50 400 300\" style=\"16896\" caption=\"Settings\" tip=\"t\" "
        "paneName=\"wnd3\" paneFlags=\"3\" font=\"2\" wndColor=\"80102030\" textColor=\"ffa0a0a0\" "
        "clientEdges=\"4 4 4 4\" wrap=\"1\" format=\"2\" order=\"0\" id=\"7\">"
        "<Animations><AnimationOnShow animationType=\"TO_LEFT\" animationSpeed=\"500\" animationAccel=\"20\" "
        "animationDelayTime=\"100\" soundMoveName=\"whoosh\" soundMoveEnabled=\"yes\"/>"
        "<AnimationOnHide animationType=\"USER\" Immediate=\"1\" animationStartPt=\"1 2\" animationEndPt=\"-300 2\" "
        "soundStopEnabled=\"1\"/></Animations>"
        "<Node name=\"ok\" class=\"ButtonWnd\" org=\"10 250 80 24\" caption=\"^ok^ now\" id=\"1\" order=\"1\"/>"
        "<Node name=\"sound\" class=\"CheckWnd\" org=\"10 10 200 20\" caption=\"Sound\" isChecked=\"1\" "
        "checkedPaneName=\"myChecked\" textColorDisabled=\"ff333333\"/>"
        "<Node name=\"yes\" class=\"GlyphButton\" org=\"100 250 80 24\" caption=\"Yes\" id=\"1\">"
        "<Node name=\"inner\" class=\"Wnd\" org=\"1 1 2 2\"/></Node>"
        "</Node>");
    ref_ptr<Object> first = LoadDialog(path.c_str());
    ASSERT_TRUE(first);

    // The loaders accept a node only under a "Prefabs" root, so the written node is wrapped in one
    // before the file is saved.
    ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
    ref_ptr<tkx::cmn::XmlNode> root = document->CreateNode(tkx::cmn::XML_ELEMENT, "Prefabs");
    ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    // Writing the top window also writes its children and its animation records into the node.
    ASSERT_TRUE(first->WriteToXmlNode(document.get(), node.get()));
    root->AppendChild(node.get());
    document->AppendChild(root.get());
    CStr error;
    const std::string written = folder / "written.xml";
    ASSERT_TRUE(tkx::WriteXmlFile(written.c_str(), document.get(), error)) << error.c_str();
    ref_ptr<Object> second = LoadDialog(written.c_str());
    ASSERT_TRUE(second);

    // The comparison is between two loaded trees, not between the two files, as the texts differ:
    // defaults are spelled out and captions are expanded.
    std::vector<std::string> before, after;
    Describe(first.get(), before);
    Describe(second.get(), after);
    EXPECT_EQ(before, after);
    // The dialog, its three children and the window inside the last one make five. This also
    // guards the indexes used below.
    ASSERT_EQ(before.size(), 5u);
    // Captions are written as shown, not as the string references they were read from.
    EXPECT_NE(before[1].find("caption 'Ok now'"), std::string::npos) << before[1];
    // Reads as enabled, not immediate, type 1 for "TO_LEFT", then the speed, the acceleration and
    // the delay.
    EXPECT_NE(before[0].find(" animation 1 0 1 500.000 20.000 100 "), std::string::npos) << before[0];
    // Enabled and immediate, with type 0 for "USER". The speed, acceleration and delay are absent
    // from the file and read as 0, followed by the start and end points.
    EXPECT_NE(before[0].find(" animation 1 1 0 0.000 0.000 0 1.000 2.000 -300.000 2.000"), std::string::npos)
        << before[0];
    // A record that is not enabled is not written: it reads back as the default record.
    auto* dialog = dynamic_cast<Wnd*>(first.get());
    // Only the record for showing is turned off, so the one for hiding must still be written.
    dialog->GetShowAnimation()->enabled = false;
    // A fresh node is needed, since the first one already carries both records.
    ref_ptr<tkx::cmn::XmlNode> again = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    dialog->WriteToXmlNode(document.get(), again.get());
    // An empty node serves as a holder that FirstChild points at the element it finds; its result
    // tells whether there was one.
    ref_ptr<tkx::cmn::XmlNode> records = document->CreateNode(tkx::cmn::XML_EMPTY);
    ASSERT_TRUE(again->FirstChild(records.get(), "Animations"));
    ref_ptr<tkx::cmn::XmlNode> record = document->CreateNode(tkx::cmn::XML_EMPTY);
    // The "Animations" element itself is still there, because one of its records is enabled.
    EXPECT_FALSE(records->FirstChild(record.get(), "AnimationOnShow"));
    EXPECT_TRUE(records->FirstChild(record.get(), "AnimationOnHide"));
}

}  // namespace
