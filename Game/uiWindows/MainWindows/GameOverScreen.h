// The game-over screen that a score table becomes at the end of a network match (control mode
// CS_NET_GAME_OVER): the table's header and footer shown, the HUD hidden, the game paused in
// black and white ("BWFadeIn", "Shift") and the keys on the table, for TimeToShowGameOverStats
// milliseconds of real time or until Escape; what it took comes back when the table is detached,
// whatever the table's state or the control mode then, and the application returns to the main
// menu. During the match the table shows without header and footer, refreshes every frame and
// hides while the console or a blocking window is up. Every attach and detach posts 65692 (1,
// 0). Main thread only.
#pragma once
#include <cstdint>
#include <functional>

class Wnd;

namespace ai {
class INetwork;
}  // namespace ai

class GameOverScreen {
public:
    void SetBlocks(Wnd* header, Wnd* footer);
    // The table was attached; in the game over it takes the screen and is refreshed.
    void OnAttach(Wnd& table, const std::function<void()>& refresh);
    void OnDetach();
    // The table's per-frame update: in the game over (its screen up, or the network game
    // finished) it hides once its time is up; during the match it hides while blocked, or is
    // refreshed.
    void OnFrameUpdate(Wnd& table, const std::function<void()>& refresh) const;
    // Escape in the game over, modifier bits ignored, hides the table: true when it did.
    static bool OnKey(Wnd& table, int keyCode, bool down);

private:
    bool IsOver(const ai::INetwork* network) const;
    bool IsTimeUp() const;
    void Take(Wnd& table);
    void GiveBack();

    Wnd* m_header = nullptr;
    Wnd* m_footer = nullptr;
    uint32_t m_attachTime = 0;
    bool m_taken = false;
};
