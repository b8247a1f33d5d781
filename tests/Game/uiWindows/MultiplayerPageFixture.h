// The multiplayer dialog's windows inside the game application on a station of doubles: the
// shipped dialogs and strings, the recording interface manager and network, a current profile
// of a game logic, and the notifications of the controls delivered on request.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/DialogFile.h"
#include "Game/GameFixture.h"
#include "Game/uiWindows/MiscWindows/ClientAddOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ClientOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsWnd.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/ProfileGameLogic.h"
#include "support/RepositoryFile.h"
#include "support/game/RecordingNetwork.h"
#include "support/ui/UiDoubles.h"

#include <string>
#include <vector>

namespace multiplayertest {

class MultiplayerPageTest : public gametest::GameTest {
protected:
    MultiplayerPageTest()
    {
        EXPECT_TRUE(StartMedia());
        RegisterUiClasses();
        for (tkx::Class* cl : {MultiplayerOptionsWnd::StaticClass(), MultiplayerOptionTabButton::StaticClass(),
                               ServerOptionsWnd::StaticClass(), ClientOptionsWnd::StaticClass(),
                               ServerDescrListBoxWnd::StaticClass(), ClientAddOptionsWnd::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        host.sendTo = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        EXPECT_TRUE(station.Create(CStr(test::RepositoryFile("data/if/strings/ui_multiplayer.xml").c_str())));
        logic.SelectNewProfile("host");
        ui->Take();
    }
    ~MultiplayerPageTest() override
    {
        for (Object* child = station.GetFirstChild(); child; child = station.GetFirstChild())
            station.RemoveChild(child);
        ui->windows.clear();
        ai::g_GlobalProperties.m_multiplayerTypes = m_savedTypes;
        game.DoneMedia();
    }

    // The window of the class read from the shipped dialog and initialised.
    template <class T> ref_ptr<T> Load(const char* dialog)
    {
        ref_ptr<T> window(new T);
        const std::string path = test::RepositoryFile(std::string("data/if/dialogs/") + dialog);
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(path.c_str())));
        window->Init();
        // As in the game, the echoes of the initialisation reach a window that is not shown.
        Deliver();
        return window;
    }
    template <class T> static T* Control(Wnd& window, const char* name)
    {
        T* control = dynamic_cast<T*>(window.FindChild(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The notifications posted so far, and those they cause, handed to the windows.
    void Deliver() { EXPECT_TRUE(host.DeliverPosted()); }
    // The profile parameters the windows wrote since the last call, by id in order.
    std::vector<int> StoredParams()
    {
        game.events.clear();
        game.DispatchEvents();
        std::vector<int> ids;
        for (const gametest::SentEvent& event : game.events)
            if (event.type == ai::AE_PROFILE_PARAM_CHANGED)
                ids.push_back(event.i0);
        return ids;
    }
    tkx::AIParam Param(int id)
    {
        tkx::AIParam value;
        EXPECT_TRUE(logic.profiles().GetCurProfile()->GetParam(id, value)) << id;
        return value;
    }
    void SetParam(int id, const tkx::AIParam& value) { logic.profiles().GetCurProfile()->SetParam(id, value); }
    std::vector<std::string> NetworkRequests()
    {
        std::vector<std::string> requests = test::Network().requests;
        test::Network().requests.clear();
        return requests;
    }

    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station {&host};
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;

private:
    tkx::Vector<ai::MultiplayerType> m_savedTypes = ai::g_GlobalProperties.m_multiplayerTypes;
};

}  // namespace multiplayertest
