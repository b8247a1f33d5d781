// The title screen: the first window the player sees and the one every finished or abandoned
// game returns to. The interface manager makes it from its dialog at start-up; reading the
// dialog registers it under IW_MAIN_MENU (42), resident, and subscribes it to the frame tick,
// the profile change and the exit request. Its buttons open the other front-end windows (play
// screen 43, load 5, options 47, profile change 4, credits 55, the multiplayer dialog 15 through
// the application message 65693) or ask whether to quit; its labels show the build caption
// ("version") and the current profile ("curProfile").
//
// A toy beside the buttons: inside the dialog's "decalsRect" the cursor turns into a crosshair
// and every press leaves a decal, a textured sprite of random size, angle and life that fades
// out in its last "decalFadeTime" seconds. At most 25 live at once; the 26th press takes the
// oldest slot. Attaching the menu clears them. Every key is consumed here.
#pragma once
#include "Core/math/CVector2.h"
#include "Engine/ui/Wnd.h"

#include <array>
#include <memory>

namespace tkx {
class Cursor;
}

class MainMenu : public Wnd {
public:
    static constexpr int kDecalSlots = 25;
    // The buttons' control ids.
    static constexpr int kPlayButton = 200, kOptionsButton = 201, kProfileButton = 202, kQuitButton = 203,
                         kCreditsButton = 204, kMultiplayerButton = 205, kLoadButton = 206;
    static constexpr int kSettingsButton = 207;
    static constexpr int kAboutButton = 208;

    struct Decal {
        float x = 0, y = 0;  // centre in interface space
        float size = 0;      // full edge length
        float angle = 0;     // radians
        float timeLeft = -1;  // seconds; negative: an empty slot
    };

    MainMenu();
    ~MainMenu() override;

    Object* Clone() const override;
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool OnAttach() override;
    bool OnDetach() override;
    bool Draw(const UiDrawContext& context) override;
    bool OnLeftButton(int state, const CVector2& point) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The crosshair while the mouse is inside the decal area, else the station's default.
    tkx::Cursor* GetCursor() const override;
    // The exit request (18), the profile change (100) and the frame tick (112).
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

    // The "version" label shows the application's title.
    void UpdateGameVersion();
    // The "curProfile" label shows "Player: " and the current profile's name in its colour.
    void OnCurProfileChanged();
    // The quit question; a yes hides the menu and posts the quit event.
    void AskQuitGame();
    // After a video: the mouse is released and the hardware cursor shown again, while the menu
    // is on screen.
    void RestoreCursor();

    // Decals (MainMenuDecals.cpp).
    void AddDecal(const CVector2& point);
    void UpdateDecals(float dt);
    void ClearDecals();
    void DrawDecals() const;
    const std::array<Decal, kDecalSlots>& GetDecals() const { return m_decals; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    MainMenu(const MainMenu&);
    void ReadDecalAttributes(tkx::cmn::XmlNode* node);
    void RegisterWithInterface();
    bool IsInDecalsRect(const CVector2& point) const;
    bool IsOnScreen() const;

    float m_decalSizeRange[2] = {0, 0};
    float m_decalTimeRange[2] = {0, 0};
    float m_decalFadeTime = 1.0f;
    uint32_t m_curProfileColor = 0xFFFFFFFF;
    UiRect m_decalsRect;
    int m_decalTexture = -1;
    std::array<Decal, kDecalSlots> m_decals;
    int m_nextDecal = 0;
    bool m_noDecalsAlive = true;
    std::unique_ptr<tkx::Cursor> m_crosshair;
};
