// The game application with the recording interface manager and a window station of the
// widgets' doubles, holding the interface strings of one file of the game's data: the bench of
// the window tests whose windows act through the interface manager and the application.
#pragma once
#include "Game/GameFixture.h"
#include "support/RepositoryFile.h"
#include "support/ui/UiDoubles.h"

#include <string>

namespace gamewindowtest {

class GameWindowTest : public gametest::GameTest {
protected:
    explicit GameWindowTest(const std::string& strings)
    {
        EXPECT_TRUE(StartMedia());
        host.sendTo = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        EXPECT_TRUE(station.Create(CStr(test::RepositoryFile(strings).c_str())));
    }
    ~GameWindowTest() override { game.DoneMedia(); }

    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station {&host};
};

}  // namespace gamewindowtest
