// The vehicle page of the multiplayer setup (page 6, window 22): every multiplayer vehicle under
// each type that offers it, the chosen one's icon and description (its interface string) and,
// where the dialog holds the pattern "wndModelPreview" and the view can be made, the vehicle
// turning in a context view as a temporary object that the view removes when the page goes. The
// choice is the profile's vehicle type (parameter 25).
#pragma once
#include "Game/uiWindows/MiscWindows/DescriptionPageWnd.h"

class ContextModelWnd;

class ViewCarWnd : public DescriptionPageWnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    ContextModelWnd* GetModelPreview() const { return m_modelPreview; }

protected:
    const char* ClassName() const override { return "ViewCarWnd"; }
    int ProfileParam() const override;
    const char* UnknownText() const override { return "unknown car type: "; }
    void AddChoices(ComboBoxWnd& selector, tkx::Vector<CStr>& names) override;
    void ShowChoice(const CStr& name) override;
    void InitExtra() override;

private:
    ContextModelWnd* m_modelPreview = nullptr;
};
