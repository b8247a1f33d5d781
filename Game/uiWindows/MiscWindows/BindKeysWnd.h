// The key-binding page (window 0), shown inside the control page of the options window: one line
// per bindable impulse of the driving mode (CS_VEHICLE), the impulse's name and two key slots
// (BindKeyButton). A slot clicked captures a key, a combination or a mouse button, and the
// binding changes in the impulse system ("IMPULSES") at once: a key of an impulse the page does
// not list is refused as reserved, the only key of another listed impulse is refused, a key
// another impulse shares is taken after a question (the steering impulses share theirs without
// one). The impulse system tells of every change (interface event 29), and the page shows its
// lines again from the system. Save writes the bindings to the current profile, Defaults loads
// the default set, revert the profile's; leaving the page with unsaved changes asks
// "BindingsChanged" (ConfirmChanges). Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ui/Wnd.h"

class BindKeysList;
class ButtonWnd;

class BindKeysWnd : public Wnd {
public:
    // The buttons' ids.
    static constexpr int kRevertId = 700000, kSaveId = 700001, kDefaultsId = 700002;
    // The bindable impulses in the order of the lines.
    static const tkx::Vector<int>& BindableImpulses();

    // A fresh page: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Makes the list from its pattern "lstBindings" and binds "btnSave" and "btnDefaults" once.
    bool Init() override;
    // Nothing changed yet; a change that came while the page was away shows.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Event 29: the line of the impulse (every line for -1) shows the bindings again.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

    // The page's leave step: true when nothing changed; saveWithoutAsking saves; otherwise
    // "BindingsChanged" is asked: no reverts, cancel keeps the page (false), yes saves.
    bool ConfirmChanges(bool saveWithoutAsking);
    // Bindings changed since the last attach, save, load or revert (Save and Defaults enabled).
    void SetChanged();
    bool IsChanged() const { return m_changed; }

private:
    void Revert();
    void Save();
    void LoadDefaults();

    bool m_bound = false;
    bool m_refreshPending = false;
    BindKeysList* m_lstBindings = nullptr;
    ButtonWnd* m_btnSave = nullptr;
    ButtonWnd* m_btnDefaults = nullptr;
    bool m_changed = false;
};
