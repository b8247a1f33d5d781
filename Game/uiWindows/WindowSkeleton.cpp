/*
 * Makes a window's controls out of the pattern controls of its dialog, shows and hides windows by
 * their registry id, and fills texts that take one argument. The pattern is found under its owner,
 * an object is created by class name, its sub-windows are made like the pattern's, and the pattern
 * is released at the end. A step that can't make its object gives null and leaves no half-made
 * window behind.
 */
#include "Game/uiWindows/WindowSkeleton.h"

#include "Core/Kernel.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"

#include <cstring>

namespace {

// The step's own line, then the sub-window's.
Wnd* CreateFailed(const char* reason, const char* className)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("CREATE error - ") + reason);
    const bool image = className && std::strcmp(className, "ImageWnd") == 0;
    tkx::LogLine(tkx::LOG_INFO, image ? "CREATE_IMAGE error creation window" : "CREATE_WND error creation window");
    return nullptr;
}

}  // namespace

IUiManager* RunningUiManager()
{
    CTessark3d* game = GetGame();
    return game ? game->GetUiManager() : nullptr;
}

Object* AssertNotCopied(std::source_location where)
{
    tkx::Assert(false, "!\"this class must not be copied\"", where);
    return nullptr;
}

Wnd* FindControlPattern(Wnd* owner, const char* name, const tkx::Class* patternKind)
{
    Object* child = owner ? owner->FindChild(name) : nullptr;
    // The engine's class test comes before the C++ cast; a child with the right name but of
    // another kind ends as null, just like a missing one.
    Wnd* pattern = child && child->IsKindOf(patternKind) ? dynamic_cast<Wnd*>(child) : nullptr;
    if (!pattern)
        tkx::LogLine(tkx::LOG_INFO, CStr("Make control error: control ") + name + " is not found or incorrect type");
    return pattern;
}

namespace windowskeleton {

void LogMakeFailure(const char* name, const char* className)
{
    if (className)
        tkx::LogLine(tkx::LOG_INFO, CStr("Make control error: cannot create ") + name + " - cannot find rtti class " +
                                        className);
    else
        tkx::LogLine(tkx::LOG_INFO, CStr("Make control error: cannot create ") + name + " - cannot instantiate variable");
}

void LogPatternCopyFailure(const char* name)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("Make control error: cannot create ") + name + " from pattern class");
}

Wnd* NewWindowOfClass(const char* className)
{
    Object* object = className ? tkx::g_Kernel->New(className) : nullptr;
    // New gives a plain Object, so an object that is no window fails the cast and is destroyed
    // below instead of leaking.
    Wnd* window = dynamic_cast<Wnd*>(object);
    if (!window)
        delete object;
    return window;
}

}  // namespace windowskeleton

void ReleasePattern(Wnd* pattern)
{
    if (!pattern)
        return;
    // The count is tested only after the pattern has left its parent; a count above zero then
    // means another holder, and the pattern stays alive.
    if (Object* parent = pattern->GetParent())
        parent->RemoveChild(pattern);
    if (pattern->GetRefCount() <= 0)
        delete pattern;
}

Wnd* CreateChildFromPattern(Wnd* pattern, Wnd* owner, const char* className)
{
    if (!pattern)
        return CreateFailed("NULL pattern", className);
    Wnd* child = windowskeleton::NewWindowOfClass(className);
    if (!child)
        return CreateFailed("cannot instantiate object", className);
    // The child joins the owner only after Create succeeds, so a failure can delete it without
    // touching the owner.
    if (!child->Create(CStr(), pattern->GetStyle(), pattern->GetRect(), pattern->GetId())) {
        delete child;
        return CreateFailed("cannot create window", className);
    }
    if (owner) {
        owner->AddChild(child);
        owner->BringChildToTop(child);
    }
    CopyWndLook(*pattern, *child);
    return child;
}

bool ToggleSelf(Wnd* window, bool pauseGame)
{
    IUiManager* ui = RunningUiManager();
    if (!ui || !window)
        return false;
    const int id = window->GetRegistryId();
    if (IsUnderUiRoot(*window))
        return ui->ShowWindow(id, false, false, false, false, nullptr);
    return ui->ShowWindow(id, true, true, true, pauseGame, nullptr);
}

bool HideSelf(Wnd* window)
{
    IUiManager* ui = RunningUiManager();
    return ui && window && ui->ShowWindow(window->GetRegistryId(), false, false, false, false, nullptr);
}

CStr FormatStringTableText(const CStr& format, const CStr& argument)
{
    // With "Day %s of %s" and "3", at is 4 and the result is "Day " + "3" + " of %s". Without "%s"
    // the argument is dropped.
    const int at = format.FindStr("%s");
    if (at < 0)
        return format;
    return format.SubStr(0, at) + argument + format.SubStr(at + 2);
}
