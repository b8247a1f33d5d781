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
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"

#include <vector>

class HelpManager;
class LevelInfoManager;
class MsgManager;
class NavPointManager;
class ParamTextFormatter;
class QuestInfoManager;
class RepliesManager;
class SavesManager;
class TrackedObjects;
class Wnd;
namespace ai {
class WeaponGroupManager;
}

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
    // Passes the value to the owning manager; 0 without one (the game's manager has none).
    virtual int ForwardToOwner(int value) = 0;

    // The interface and its sub-managers; false when something failed to load.
    virtual bool Init() = 0;
    // Clears the windows and the sub-managers; keepLevelData keeps what the level still needs.
    virtual bool Clear(bool keepLevelData) = 0;
    // The frame step with the frame time in seconds.
    virtual int Update(float frameTime) = 0;
    // Shows or hides the whole interface; silent sends no notice of it.
    virtual bool ShowInterface(bool show, bool silent) = 0;
    virtual bool IsInterfaceHidden() = 0;
    // The hidden state the player's interface toggle left; false until the first toggle.
    virtual bool IsInterfaceHiddenByUser() = 0;
    // Passes an interface event to the windows.
    virtual int DispatchEvent(int key, int kind, void* param) = 0;
    // Offers an impulse to the interface; true while a modal window is shown, so that the
    // interface consumes it.
    virtual bool OnImpulse(const tkx::ImpulseRecord* record, Wnd* focus) = 0;
    // Offers an application event to the interface; 0: the application goes on with its own
    // handling.
    virtual int OnAppMessage(const tkx::ApplicationEvent* event) = 0;
    // The interface's part of a saved game, a child of the parent node.
    virtual bool SaveGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) = 0;
    virtual bool LoadGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) = 0;

    // The window of the id as a counted reference; null when there is none.
    virtual void GetWindow(ref_ptr<Wnd>& window, int id) = 0;
    // Registers the window under the next free id (outId), or under a fixed id; resident
    // windows survive the clearing between levels; show shows it at once.
    virtual bool AddWindow(ref_ptr<Wnd> window, int* outId, bool resident, bool show) = 0;
    virtual bool ReplaceWindow(ref_ptr<Wnd> window, int id, bool resident, bool show) = 0;
    // Makes the window of the id from its item of the window list.
    virtual bool CreateWindowById(int id) = 0;
    virtual bool DestroyWindow(int id) = 0;
    // The window gets the interface events of the list.
    virtual bool SubscribeWindow(int id, const std::vector<int>& events) = 0;
    // Shows (with force, over a modal window, pausing the game; a modal window's result goes
    // to modalResult when given) or hides the window of the id.
    virtual bool ShowWindow(int id, bool show, bool force, bool overModal, bool pauseGame, int* modalResult) = 0;
    virtual bool HideAllWindows() = 0;
    // The window exists and lies under the interface root.
    virtual bool IsWindowOpen(int id) = 0;
    // Open, and its show or hide animation is not running.
    virtual bool IsWindowVisible(int id) = 0;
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

    // The texture of the named icon's variant (0 or 1); -1 when missing.
    virtual int GetIcon(const CStr& name, int variant) = 0;
    // The current values of the data paths of the interface.
    virtual CStr GetQuestInfoPath() = 0;
    virtual CStr GetDialogsPath() = 0;
    virtual CStr GetDynamicDialogsPath() = 0;
    virtual CStr GetLevelInfoPath() = 0;
    virtual CStr GetCheckpointInfoPath() = 0;
    virtual CStr GetSplashesPath() = 0;
    // The decimals of the numbers the interface shows.
    virtual int GetGuiFloatPrecision() = 0;
    // The quests taken, in order, without repeats; emptied between levels.
    virtual const std::vector<int>& GetTakenQuests() = 0;

    // The sub-managers; null while absent.
    virtual QuestInfoManager* GetQuestInfoManager() = 0;
    virtual RepliesManager* GetRepliesManager() = 0;
    virtual TrackedObjects* GetTrackedObjects() = 0;
    virtual ParamTextFormatter* GetTextFormatter() = 0;
    virtual LevelInfoManager* GetLevelInfoManager() = 0;
    virtual NavPointManager* GetNavPointManager() = 0;
    virtual SavesManager* GetSavesManager() = 0;
    virtual MsgManager* GetMsgManager() = 0;
    virtual HelpManager* GetHelpManager() = 0;
    // The weapon groups of the game logic's first player; only while a player exists.
    virtual ai::WeaponGroupManager* GetWeaponGroupManager() = 0;
};
