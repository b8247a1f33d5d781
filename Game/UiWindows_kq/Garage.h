// The garage screen (window 50), shown between missions: the player's vehicle turning in a 3D
// view ("vehicleModel", a ComplexModelWnd), the money ("playerMoney"), a summary of the bought
// upgrades ("textList") and the upgrade list ("list", a GarageList, registered as window 51),
// in which the player buys and sells. Every showing repairs and refills the vehicle and puts
// its main gun back as the upgrades have it; while on screen the garage follows the vehicle,
// money and upgrade events. The uninstall-all button (1000) asks first and on yes resets every
// upgrade with its refund.
//
// Without all four children the garage stays inert: it shows its dialog and never refreshes.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"

class ComplexModelWnd;
class GarageList;

class Garage : public Wnd {
public:
    static constexpr int kUninstallAllButton = 1000;
    static constexpr int kListWindow = 51;

    // Releases the model view and the list.
    ~Garage() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The vehicle, the money and the summary refreshed, then the window's.
    bool OnShow() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Binds the children, registers the list and the model view, loads the summary's words.
    bool Init() override;
    // 79 the vehicle, 90 and 108 the money, 106 the summary; only while on screen.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void RefreshVehicle();
    void RefreshMoney();
    void RefreshUpgradeText();
    // The "RequestUninstallAll" question; only a yes resets the upgrades.
    void RequestUninstallAll();

    ComplexModelWnd* GetModelView() const { return m_vehicleModel.get(); }
    GarageList* GetList() const { return m_list.get(); }

private:
    bool HasControls() const { return HasStateFlag(kStateValid); }

    ref_ptr<ComplexModelWnd> m_vehicleModel;
    Wnd* m_playerMoney = nullptr;
    Wnd* m_textList = nullptr;
    ref_ptr<GarageList> m_list;
};
