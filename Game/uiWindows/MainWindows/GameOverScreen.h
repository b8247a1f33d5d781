// The game-over screen that a score table becomes at the end of a network match (control mode
// CS_NET_GAME_OVER): the table's header and footer shown, the HUD hidden, the game paused in
// black and white ("BWFadeIn", "Shift") and the keys on the table, for TimeToShowGameOverStats
// milliseconds of real time or until Escape; what it took comes back when the table is detached,
// whatever the table's state or the control mode then, and the application returns to the main
// menu. During the match the table shows without header and footer. Every attach and detach
// posts 65692 (1, 0). Main thread only.
#pragma once
#include <cstdint>

class Wnd;

namespace ai {
class INetwork;
}  // namespace ai

class GameOverScreen {
public:
    void SetBlocks(Wnd* header, Wnd* footer);
    // The table was attached: true when it took the screen over (the caller refreshes it, then
    // StartClock).
    bool OnAttach(Wnd& table);
    void StartClock();
    void OnDetach();
    // The match is over for the table: its screen is up or the network game has finished.
    bool IsOver(const ai::INetwork* network) const { return m_taken || IsFinished(network); }
    bool IsTimeUp() const;
    // Escape in the game over, modifier bits ignored.
    static bool IsClosingKey(int keyCode, bool down);

private:
    static bool IsFinished(const ai::INetwork* network);
    void Take(Wnd& table);
    void GiveBack();

    Wnd* m_header = nullptr;
    Wnd* m_footer = nullptr;
    uint32_t m_attachTime = 0;
    bool m_taken = false;
};
