// The game's interface manager as the rest of the game reaches it: the registry of the interface
// windows by id, their showing and hiding, the interface events, the impulses and application
// messages the interface takes first, the loading screen, the message box and the fading
// messages, and the sub-managers of the interface (quest descriptions, level descriptions,
// saves). The application makes one by the class name "BrakkUiManager" at its media start-up,
// holds it for the run and releases it at shutdown; while that class is not registered the game
// runs without interface windows and every caller does without the manager.
//
// The object is reference counted: AddRef and Release return the new count and Release deletes
// it at zero. Window ids are the interface-window table's (Game/GameNames.h); interface events
// are ints with a kind (3 for the application's own) and a data pointer. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

class ILevelInfoManager;
class QuestInfoManager;
class SavesManager;
class WeaponGroupManager;
class Wnd;
template <class T> class ref_ptr;

namespace tkx {
class AIParam;
struct ApplicationEvent;
struct ImpulseRecord;
namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn
}  // namespace tkx

class IUiManager {
public:
    // The kind of the interface events the application sends.
    static constexpr int kApplicationEventKind = 3;
    // The interface events the application sends with that kind.
    static constexpr int kLevelEndEvent = 109;

    virtual ~IUiManager() = default;
    virtual int Release() = 0;
    virtual int AddRef() = 0;

    // The interface and its sub-managers; false when something failed to load.
    virtual bool Init() = 0;
    // Clears the windows and the sub-managers; keepLevelData keeps what the level still needs.
    virtual bool Clear(bool keepLevelData) = 0;
    // The frame step with the frame time in seconds.
    virtual int Update(float frameTime) = 0;
    // Shows or hides the whole interface; silent sends no notice of it.
    virtual bool ShowInterface(bool show, bool silent) = 0;
    // The hidden state the player's interface toggle left; false until the first toggle.
    virtual bool IsInterfaceHiddenByUser() = 0;
    // Passes an interface event to the windows.
    virtual int DispatchEvent(int key, int kind, void* param) = 0;
    // Offers an impulse to the interface; true while a modal window is shown, so that the
    // interface consumes it.
    virtual bool OnImpulse(const tkx::ImpulseRecord* record, Wnd* focus) = 0;
    // Offers an application event to the interface; nonzero when the interface took it.
    virtual int OnAppMessage(const tkx::ApplicationEvent* event) = 0;
    // The interface's part of a saved game, a child of the parent node.
    virtual bool SaveGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) = 0;
    virtual bool LoadGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) = 0;

    // The window of the id as a counted reference; null when there is none.
    virtual void GetWindow(ref_ptr<Wnd>& window, int id) = 0;
    // Shows (with force, over a modal window, pausing the game; a modal window's result goes
    // to modalResult when given) or hides the window of the id.
    virtual bool ShowWindow(int id, bool show, bool force, bool overModal, bool pauseGame, int* modalResult) = 0;
    virtual bool HideAllWindows() = 0;
    // The window exists and lies under the interface root.
    virtual bool IsWindowOpen(int id) = 0;
    // A modal window, the loading screen or the main menu is shown.
    virtual bool IsModalShown() = 0;
    // True for the game modes 0 and 1.
    virtual bool IsMenuGameMode(int mode) = 0;
    // The window id of an interface-window name; -1 for a name not in the table.
    virtual int GetWindowIdByName(const CStr& name) = 0;

    // The loading screen: restarted with the number of loading stages, then the progress of
    // each step with its caption.
    virtual void BeginLoading(int stageCount) = 0;
    virtual void SetLoadingProgress(int percent, const char* text) = 0;
    // A modal message box of the kind (1 ok, 2 yes and no); its answer, 3 when no box could be
    // made.
    virtual int ShowMsgBox(const CStr& title, const CStr& text, int kind, bool pauseGame) = 0;
    // A message added to the fading list, or to the important one; the text is a pattern, or
    // the id of an interface string, formatted with the parameters.
    virtual void AddFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params) = 0;
    virtual void AddFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params) = 0;
    virtual void AddImportantFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params) = 0;
    virtual void AddImportantFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params) = 0;

    // The sub-managers; null while absent.
    virtual QuestInfoManager* GetQuestInfoManager() = 0;
    virtual const ILevelInfoManager* GetLevelInfoManager() = 0;
    virtual SavesManager* GetSavesManager() = 0;
    // The weapon groups of the game logic's first player; only while a player exists.
    virtual WeaponGroupManager* GetWeaponGroupManager() = 0;
};
