// The map page of the multiplayer setup (page 5, window 21): the maps "mp*.ssl" of the maps
// folder, the chosen one's picture and description from its level record ("imageDescr",
// "diz0"; none without a record). The choice is the profile's map (parameter 24).
#pragma once
#include "Game/uiWindows/MiscWindows/DescriptionPageWnd.h"

class ViewMapWnd : public DescriptionPageWnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

protected:
    const char* ClassName() const override { return "ViewMapWnd"; }
    int ProfileParam() const override;
    const char* UnknownText() const override { return "unknown game map: "; }
    void AddChoices(ComboBoxWnd& selector, tkx::Vector<CStr>& names) override;
    void ShowChoice(const CStr& name) override;
};
