// What the vehicle and the map pages of the multiplayer setup share (pages 6 and 5, windows 22
// and 21, from the server page's description buttons): a selector of every choice, the chosen
// one's picture (a LogoWnd) and description (a TextBoxWnd), and Back to the server page. Every
// showing refills the selector and selects the profile's value; a choice is stored in the
// profile at once (where the server page reads it) and shown. Names stored are only those
// listed: each entry's data indexes the names, checked against their count.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ui/Wnd.h"

class ButtonWnd;
class ComboBoxWnd;
class LogoWnd;
class TextBoxWnd;

class DescriptionPageWnd : public Wnd {
public:
    static constexpr int kSelectorId = 10870, kBackId = 10871;

    bool Init() override;
    // Refilled, and the profile's value selected.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    bool OnInterfaceEvent(const UiEventParam&, int) override { return HasStateFlag(kStateValid); }

    const tkx::Vector<CStr>& GetNames() const { return m_names; }

protected:
    // The subclass's class name for the log, its profile parameter and the selector's caption
    // for a stored value that no entry carries.
    virtual const char* ClassName() const = 0;
    virtual int ProfileParam() const = 0;
    virtual const char* UnknownText() const = 0;
    virtual void AddChoices(ComboBoxWnd& selector, tkx::Vector<CStr>& names) = 0;
    // The picture and the description of the listed name.
    virtual void ShowChoice(const CStr& name) = 0;
    // The subclass's own optional controls, after the shared ones were bound.
    virtual void InitExtra() {}

    bool Valid() const { return HasStateFlag(kStateValid); }
    void FillList();
    void SelectFromProfile();
    void OnSelected();
    void StoreSelection();

    ComboBoxWnd* m_cbSelector = nullptr;
    ButtonWnd* m_btnBack = nullptr;
    LogoWnd* m_framePicture = nullptr;
    TextBoxWnd* m_frameDescription = nullptr;
    tkx::Vector<CStr> m_names;
};
