// What every game window shares. A game window is a registered Wnd or ModalWnd class that the
// interface manager makes by name from its window item, loads its dialog into, and
// initialises: Init binds the named controls (BindControl and FinishInit, WndControls.h), makes
// its own controls from pattern controls of its dialog (MakeControl), and the valid flag
// (Wnd::kStateValid) then guards every action that touches them. Controls cloned from patterns
// at run time make their sub-windows with CreateChildFromPattern and find the patterns with
// FindChildPattern. A window is never copied (the copy guards below, for Wnd::Clone), shows and
// hides itself through the interface manager by its registry id (ToggleSelf, HideSelf), and
// fills the format texts of the string table with FormatStringTableText. A control the window
// changes from code stays silent under a SilentChange. Every failure is a null or false result
// and an info line; nothing throws. Main thread only.
#pragma once
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/stringtkx.h"
#include "Engine/ui/Wnd.h"

class IUiManager;

// The running game's interface manager; null without one.
IUiManager* RunningUiManager();

// Copy guards. Wnd::Clone of a window that must never be copied asserts and gives null.
Object* AssertNotCopied(std::source_location where = std::source_location::current());
// The window class asks for a fresh instance instead: nothing is taken from the source.
template <class T> Object* FreshInstance() { return new T(); }
// Asserts "0", then the fresh instance.
template <class T> Object* AssertedFreshInstance(std::source_location where = std::source_location::current())
{
    tkx::Assert(false, "0", where);
    return new T();
}

// Creates the control object of a MakeControl; null when it can't be made.
using ControlFactory = Wnd* (*)();

// The direct child of the name when it is of the kind; null with the "Make control error" line
// otherwise.
Wnd* FindControlPattern(Wnd* owner, const char* name, const tkx::Class* patternKind);

// A control of the owner's own class T made from the pattern control of that name and kind in
// the owner's dialog: the object is made by class name or by the factory, then
// T::CreateFromPattern(pattern, removePattern) copies the pattern (and, with removePattern,
// removes and destroys it: a pattern several controls are made from passes true for the last
// of them only). Null after the failure's one line; the owner's Init then fails.
template <class T>
T* MakeControl(Wnd* owner, const char* name, const tkx::Class* patternKind, const char* className,
               bool removePattern = true);
template <class T>
T* MakeControl(Wnd* owner, const char* name, const tkx::Class* patternKind, ControlFactory factory,
               bool removePattern = true);

// A pattern leaves its parent, then goes when nobody else holds it. Control classes call it
// from their CreateFromPattern when asked to remove the pattern.
void ReleasePattern(Wnd* pattern);

// A new child of the owner of the class ("Wnd", or "ImageWnd" for image sub-windows) made like
// the pattern without its children: created with the pattern's style, rectangle and id, added on
// top of the owner, then given the pattern's look. Null after the failure's line and the
// "CREATE_WND" ("CREATE_IMAGE") line.
Wnd* CreateChildFromPattern(Wnd* pattern, Wnd* owner, const char* className);

// The direct child of the name when it is a T; null with the "GET_CHILD_PATTERN" line otherwise.
template <class T> T* FindChildPattern(Wnd* parent, const char* name)
{
    T* child = parent ? dynamic_cast<T*>(parent->FindChild(name)) : nullptr;
    if (!child)
        tkx::LogLine(tkx::LOG_INFO, CStr("GET_CHILD_PATTERN error - cannot find child wnd ") + name);
    return child;
}

// While it lives the control tells its parent nothing: a window that changes its own controls
// from code keeps the change from echoing back. The control's notify bit comes back afterwards.
class SilentChange {
public:
    explicit SilentChange(Wnd& control) : m_control(control), m_notifying(control.IsNotifying())
    {
        m_control.SetNotifyParent(false);
    }
    ~SilentChange() { m_control.SetNotifyParent(m_notifying); }
    SilentChange(const SilentChange&) = delete;
    SilentChange& operator=(const SilentChange&) = delete;

private:
    Wnd& m_control;
    bool m_notifying;
};

// Shows the window through the interface manager when it is not under the interface root (with
// force, over modal windows, pausing the game unless told not to), hides it otherwise. False
// without the manager.
bool ToggleSelf(Wnd* window, bool pauseGame = true);
// Hides the window of the registry id. False without the manager.
bool HideSelf(Wnd* window);

// The format with its first "%s" replaced by the argument; every other "%" stays as it is. The
// string table is data: its texts never reach printf.
CStr FormatStringTableText(const CStr& format, const CStr& argument);

// Implementation of MakeControl.
namespace windowskeleton {
// The "cannot create" line of the class-name or the allocation failure.
void LogMakeFailure(const char* name, const char* className);
void LogPatternCopyFailure(const char* name);
template <class T> T* FinishMakeControl(Wnd* made, Wnd* pattern, const char* name, bool removePattern)
{
    T* control = dynamic_cast<T*>(made);
    if (!control) {
        delete made;
        return nullptr;
    }
    if (!control->CreateFromPattern(pattern, removePattern)) {
        LogPatternCopyFailure(name);
        if (!control->GetParent() && control->GetRefCount() <= 0)
            delete control;
        return nullptr;
    }
    return control;
}
Wnd* NewWindowOfClass(const char* className);
}  // namespace windowskeleton

template <class T>
T* MakeControl(Wnd* owner, const char* name, const tkx::Class* patternKind, const char* className, bool removePattern)
{
    Wnd* pattern = FindControlPattern(owner, name, patternKind);
    if (!pattern)
        return nullptr;
    Wnd* made = windowskeleton::NewWindowOfClass(className);
    if (!made || !dynamic_cast<T*>(made)) {
        delete made;
        windowskeleton::LogMakeFailure(name, className);
        return nullptr;
    }
    return windowskeleton::FinishMakeControl<T>(made, pattern, name, removePattern);
}

template <class T>
T* MakeControl(Wnd* owner, const char* name, const tkx::Class* patternKind, ControlFactory factory, bool removePattern)
{
    Wnd* pattern = FindControlPattern(owner, name, patternKind);
    if (!pattern)
        return nullptr;
    Wnd* made = factory ? factory() : nullptr;
    if (!made) {
        windowskeleton::LogMakeFailure(name, nullptr);
        return nullptr;
    }
    return windowskeleton::FinishMakeControl<T>(made, pattern, name, removePattern);
}
