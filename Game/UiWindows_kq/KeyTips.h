// The key tips (window 46): a modal help screen of the game's commands, each a KeyLabel (the
// command's name, the interface string of its impulse name) beside a KeyVal (the first key
// combination bound to it, "Invalid key" without one). The help impulse (event 16) shows and
// hides it; a change of the bindings (event 29) refreshes the KeyVals that are its direct
// children.
#pragma once
#include "Engine/ui/ModalWnd.h"

class KeyTips : public ModalWnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};

class KeyLabel : public Wnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The window keys, then "impulse": the caption names it ("Invalid impulse" for a name the
    // impulses do not know).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    int GetImpulse() const { return m_impulse; }

private:
    int m_impulse = -1;
};

class KeyVal : public Wnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The window keys, then "impulse", then the keys shown.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    // The first combination bound in the first binding mode, its key names joined by " + ".
    void Refresh();
    int GetImpulse() const { return m_impulse; }

private:
    int m_impulse = -1;
};
