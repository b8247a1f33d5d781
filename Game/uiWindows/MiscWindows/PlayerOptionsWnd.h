// The player's page of the multiplayer setup (page 2, window 18): the nickname, the three colours
// and the paint mask (peace or combat) of the vehicle, the logo painted on it and the automatic
// change flag, all profile parameters (21, 32, 33, 34, 35) read at every showing and stored by
// Apply or Default (the flag at its click). While shown, a live vehicle of the profile's type
// (parameter 25) turns in a model view painted with the choice: made on attach in god mode, far
// out of the world's way and out of the simulation, removed on detach with its skin number given
// back. Without a world, a profile or a vehicle of that type the page works without it.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"
#include "GameLogic/CustomSkinInfo.h"

class ButtonWnd;
class CheckWnd;
class ColorBoxWnd;
class ComboBoxWnd;
class ComplexModelWnd;
class EditWnd;
class LogoWnd;

namespace ai {
class Vehicle;
}

class PlayerOptionsWnd : public Wnd {
public:
    static constexpr int kDefaultId = 10830, kApplyId = 10831, kColor1Id = 10832, kColor2Id = 10833,
                         kColor3Id = 10834, kNameId = 10835, kMaskId = 10836, kLogoId = 10837,
                         kAutoChangeId = 10839;
    // The preview vehicle's name.
    static constexpr const char* kPreviewName = "a";

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    // Every control from the profile, then the preview vehicle.
    bool OnAttach() override;
    // The preview vehicle goes and its skin number is given back.
    bool OnDetach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    ComplexModelWnd* GetPreview() const { return m_wndTruckPicture.get(); }
    const ai::CustomSkinInfo& GetCustomSkin() const { return m_customSkin; }

private:
    bool Valid() const { return HasStateFlag(kStateValid); }
    void FillColourPicker(ColorBoxWnd& picker, int slot);
    void FillColourPickers();
    void FillMasks();
    void FillLogos();
    void LoadColours();
    void LoadName();
    void LoadMask();
    void LoadLogo();
    void LoadAutoChange();
    void SaveColours();
    void SaveName();
    void SaveMask();
    void SaveLogo();
    void SaveAutoChange();
    void MakePreview();
    void RemovePreview();
    ai::Vehicle* PreviewVehicle() const;
    void UpdatePreview();
    void OnLogoChanged();
    void OnNameChanged();
    void Apply();
    void SetDefaults();
    void EnableButtons();

    ColorBoxWnd* m_clrColorBox[3] = {};
    ButtonWnd* m_btnDefault = nullptr;
    ButtonWnd* m_btnApply = nullptr;
    EditWnd* m_editPlayerName = nullptr;
    ComboBoxWnd* m_cbSheme = nullptr;
    ComboBoxWnd* m_cbLogo = nullptr;
    // Held by the page: the registry may refuse it.
    ref_ptr<ComplexModelWnd> m_wndTruckPicture;
    LogoWnd* m_frameLogoPicture = nullptr;
    CheckWnd* m_checkAutoChange = nullptr;
    ai::CustomSkinInfo m_customSkin;
};
