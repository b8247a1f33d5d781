// The client page and the direct connection over the shipped dialogs: the search through the
// recording network, the lines of the answers, the details with the peer's texts escaped, the
// connect of an installed map only, and the typed address and port.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MultiplayerPageFixture.h"
#include "GameLogic/Net/ServerDescription.h"

#include <memory>

namespace multiplayertest {

namespace {

// Runs the page that lists found servers and the page for a typed address against a network that
// only records its requests. Answers are handed to the first page as events; a selected line fills
// the details and decides whether the connect button is enabled. On the second page the port text
// is checked before a request is made. NetworkRequests and Take hand over what was recorded and
// empty the record, so a test reads them once for each step.
constexpr const char* kInstalledMap = "data\\maps\\mp_arena.ssl";

class ClientOptionsWndTest : public MultiplayerPageTest {
protected:
    ClientOptionsWndTest()
    {
        folder.Write("data/maps/mp_arena.ssl", "");
        // The map is written to the test folder and also entered in the file server, under the
        // backslash path. The page is loaded after both.
        tkx::g_Kernel->GetFileServer()->AddFile(kInstalledMap);
        page = Load<ClientOptionsWnd>("mp_client.xml");
    }
    // The file server belongs to the kernel and not to this fixture, so the entry is taken out
    // again; otherwise the map could still count as installed in a later test.
    ~ClientOptionsWndTest() override { tkx::g_Kernel->GetFileServer()->RemoveFile(kInstalledMap); }

    // A server's answer as the network posts it.
    void Answer(const char* host, const char* description, const char* map, uint8_t teams)
    {
        auto answer = std::make_shared<ai::ServerDescription>();
        answer->hostText = host;
        // The address is one 32-bit number, which the connect request later prints in decimal:
        // 0x0A000001 is 167772161.
        answer->address = {0x0A000001u, 23456};
        answer->description = description;
        answer->mapName = map;
        answer->vehicle = "dustHauler";
        answer->players = 1;
        answer->maxPlayers = 8;
        answer->teamCount = teams;
        tkx::ApplicationEvent event;
        event.m_type = ai::AE_SERVER_FOUND;
        event.m_object = answer;
        UiEventParam param;
        // The event is a local, so its address is good only during the call below; the record
        // itself is shared and may outlive it.
        param.message = &event;
        EXPECT_TRUE(page->OnInterfaceEvent(param, UIE_APP_66575));
    }
    void Select(int line)
    {
        Control<ServerDescrListBoxWnd>(*page, "wndServersList")->SetCurSel(line);
        // The details and the connect button are read only after the selection's events have been
        // delivered.
        Deliver();
    }
    int Lines() { return Control<ServerDescrListBoxWnd>(*page, "wndServersList")->GetCount(); }
    bool ConnectEnabled() { return Control<ButtonWnd>(*page, "btnClientConnect")->IsEnabled(); }
    std::string Details() { return Control<Wnd>(*page, "frame_gameDescr")->GetCaption().c_str(); }

    ref_ptr<ClientOptionsWnd> page;
};

}  // namespace

TEST_F(ClientOptionsWndTest, EveryShowingAndRefreshSearchesAfresh)
{
    ASSERT_TRUE(page->HasStateFlag(Wnd::kStateValid));
    EXPECT_FALSE(ConnectEnabled());
    station.AddChild(page.get());
    // Putting the page on the station is what shows it, and showing starts the search.
    EXPECT_EQ(NetworkRequests(), (std::vector<std::string>{"OpenLocators 1", "SendServerQuery"}));
    Answer("alpha", "one", "mp_arena", 1);
    Answer("bravo", "two", "mp_arena", 1);
    EXPECT_EQ(Lines(), 2) << "a line for every answer";
    EXPECT_TRUE(page->OnEvent(nullptr, ClientOptionsWnd::kRefreshId, WE_CLICK, nullptr));
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(NetworkRequests(), std::vector<std::string>{"SendServerQuery"}) << "the locators are open";
    // An event without a record is still handled, but adds no line.
    EXPECT_TRUE(page->OnInterfaceEvent({}, UIE_APP_66575));
    EXPECT_EQ(Lines(), 0) << "no record, no line";
}

// The peer's texts are escaped, so that none of them colours, breaks or hides the details.
TEST_F(ClientOptionsWndTest, TheDetailsNameTheServerWithItsTextsEscaped)
{
    station.AddChild(page.get());
    Answer("evil|@ffff0000", "a$b&c#", "mp_arena", 1);
    Answer("teams", "t", "mp_arena", 3);
    Select(0);
    // The escape is a # before each of | @ $ & and # itself, so a$b&c# becomes a#$b#&c##. The
    // plain | are the page's own separators. One team reads DM, the three of the next answer TDM.
    EXPECT_EQ(Details(), "Server: evil#|#@ffff0000|Game: DM|a#$b#&c##|");
    EXPECT_TRUE(ConnectEnabled());
    Select(1);
    EXPECT_EQ(Details(), "Server: teams|Game: TDM|t|");
    // No selection empties the details and disables the button again.
    Select(-1);
    EXPECT_EQ(Details(), "");
    EXPECT_FALSE(ConnectEnabled());
}

TEST_F(ClientOptionsWndTest, ConnectWaitsForAMapInstalledHere)
{
    station.AddChild(page.get());
    // The first name is well formed but not installed; the next three hold path signs or a space.
    // The installed map comes last, so that its line is still selected when connect is clicked.
    for (const char* map : {"mp_dunes", "..\\mp_arena", "mp/arena", "mp arena", "mp_arena"}) {
        Answer("host", "game", map, 1);
        // Answers are added at the end, so the last line is the newest.
        Select(Lines() - 1);
        EXPECT_EQ(ConnectEnabled(), std::string(map) == "mp_arena") << map;
    }
    // Drops the requests of the search, and the next line the window calls, so that only the
    // click's are compared.
    NetworkRequests();
    ui->Take();
    // With a client game already on, the connect has to stop it first, hence Stop before
    // ConnectToServer.
    test::Network().mode = ai::CLIENT_GAME;
    EXPECT_TRUE(page->OnEvent(nullptr, ClientOptionsWnd::kConnectId, WE_CLICK, nullptr));
    EXPECT_EQ(NetworkRequests(), (std::vector<std::string>{"Stop", "ConnectToServer 167772161 23456 host ''"}));
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{"ShowWindow 17 0 0 0 0 0", "ShowWindow 15 0 0 0 0 0",
                                                    "ShowWindow 42 1 0 0 0 0"}));
}

class ClientAddOptionsWndTest : public MultiplayerPageTest {
protected:
    ClientAddOptionsWndTest() { page = Load<ClientAddOptionsWnd>("mp_client_add.xml"); }
    EditWnd* Field(const char* name) { return Control<EditWnd>(*page, name); }
    // Types both fields and clicks connect. The handler's result is not looked at; the tests judge
    // by the requests, the windows and the log.
    void Connect(const char* server, const char* port)
    {
        Field("editServer")->SetCaption(CStr(server));
        Field("editPort")->SetCaption(CStr(port));
        page->OnEvent(nullptr, ClientAddOptionsWnd::kConnectId, WE_CLICK, nullptr);
    }

    ref_ptr<ClientAddOptionsWnd> page;
};

TEST_F(ClientAddOptionsWndTest, EveryShowingResetsTheFields)
{
    ASSERT_TRUE(page->HasStateFlag(Wnd::kStateValid));
    // The second round is the real test: the fields were changed before the page was taken off, so
    // correct values can only come from a reset on showing.
    for (int showing = 0; showing < 2; ++showing) {
        station.AddChild(page.get());
        EXPECT_STREQ(Field("editServer")->GetCaption().c_str(), "");
        EXPECT_STREQ(Field("editPort")->GetCaption().c_str(), "23456");
        Field("editServer")->SetCaption(CStr("somewhere"));
        Field("editPort")->SetCaption(CStr("1"));
        station.RemoveChild(page.get());
    }
    station.AddChild(page.get());
    Field("editServer")->SetCaption(CStr("somewhere"));
    EXPECT_TRUE(page->OnEvent(nullptr, ClientAddOptionsWnd::kDefaultId, WE_CLICK, nullptr));
    EXPECT_STREQ(Field("editServer")->GetCaption().c_str(), "");
    EXPECT_TRUE(page->OnEvent(nullptr, ClientAddOptionsWnd::kBackId, WE_CLICK, nullptr));
}

// A port is a whole number from 1 to 65535 in the notation of C (decimal, 0x, 0): anything else
// stays on the page with a line, where it used to connect to its low 16 bits.
TEST_F(ClientAddOptionsWndTest, OnlyAWholePortInRangeConnects)
{
    // 0x5BA0 is 23456 and 010 is octal for 8. The address stays 0 in the requests because the host
    // is passed on as text. 65535 and 65536 mark the upper limit, and 123abc shows that a number
    // followed by other signs is refused as a whole.
    const struct {
        const char* port;
        const char* request;  // null: refused
    } cases[] = {
        {"23456", "ConnectToServer 0 23456 host ''"},
        {"0x5BA0", "ConnectToServer 0 23456 host ''"},
        {"010", "ConnectToServer 0 8 host ''"},
        {"65535", "ConnectToServer 0 65535 host ''"},
        {"70000", nullptr},
        {"65536", nullptr},
        {"0", nullptr},
        {"abc", nullptr},
        {"", nullptr},
        {"123abc", nullptr},
        {"-1", nullptr},
        {"-18446744073709551615", nullptr},  // strtoul's negation would make it 1
        {"99999999999999999999999", nullptr},
    };
    station.AddChild(page.get());
    for (const auto& c : cases) {
        // Empties the window calls of the previous case, or the count of 3 and the check for none
        // would include them.
        ui->Take();
        Connect("host", c.port);
        // Kept in a variable because reading empties the record.
        const std::vector<std::string> requests = NetworkRequests();
        if (c.request) {
            EXPECT_EQ(requests, std::vector<std::string>{c.request}) << c.port;
            // The closing is only recorded, so the same page can serve the next case.
            EXPECT_EQ(ui->Take().size(), 3u) << "closed on success";
        } else {
            EXPECT_TRUE(requests.empty()) << c.port;
            EXPECT_EQ(log.texts().back(), std::string("ClientAddOptionsWnd: the port \"") + c.port +
                                              "\" is not a number from 1 to 65535; nothing is connected");
            EXPECT_TRUE(ui->Take().empty()) << "the page stays";
        }
    }
}

TEST_F(ClientAddOptionsWndTest, AFailedConnectKeepsThePage)
{
    station.AddChild(page.get());
    // The request is still recorded but reports failure; the page must then neither close nor
    // reset its fields.
    test::Network().requestResult = false;
    Connect("nowhere", "23456");
    EXPECT_EQ(NetworkRequests(), std::vector<std::string>{"ConnectToServer 0 23456 nowhere ''"});
    EXPECT_TRUE(ui->Take().empty());
    EXPECT_STREQ(Field("editServer")->GetCaption().c_str(), "nowhere") << "the typed values stay";
}

}  // namespace multiplayertest
