// An interface manager that records what the application asks of it, for the game's tests: the
// calls that change or ask about windows and events as lines of text in order ("ShowWindow 3 1 1
// 1 1 0", "DispatchEvent 109 3", "DispatchEvent 108 3 passage 0" for the level-loaded event with
// its value (0 a level, 1 a passage, 2 a saved game), "IsWindowOpen 41", "BeginLoading 11", "SetLoadingProgress 30 text", the fading
// messages as "AddFadingMsg text 3:12" with each parameter's kind and text), the
// frame updates and impulses as counts, the application messages offered as their types,
// with the answers the test sets (a modal window shown, windows by id, a failing Init, the
// message box's answer, icons by name); a window that replaces one is held in windows. Counted
// like the real one; the test keeps it alive with a reference of its own.
#pragma once
#include "Core/AIParam.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/ui/Wnd.h"
#include "Game/UiManager/IUiManager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

class RecordingUiManager : public IUiManager {
public:
    // The application's level-loaded event, whose data is the passage flag.
    static constexpr int kLevelLoadedEvent = 108;

    int Release() override
    {
        const int count = --m_count;
        if (count <= 0)
            delete this;
        return count;
    }
    int AddRef() override { return ++m_count; }
    int ForwardToOwner(int) override { return 0; }

    bool Init() override
    {
        Record("Init");
        return initResult;
    }
    bool Clear(bool keepLevelData) override
    {
        Record("Clear " + std::to_string(keepLevelData));
        return true;
    }
    int Update(float) override
    {
        ++updates;
        return 0;
    }
    bool ShowInterface(bool show, bool silent) override
    {
        Record("ShowInterface " + std::to_string(show) + " " + std::to_string(silent));
        return true;
    }
    bool IsInterfaceHidden() override { return false; }
    bool IsInterfaceHiddenByUser() override { return false; }
    int DispatchEvent(int key, int kind, void* param) override
    {
        const std::string passage =
            key == kLevelLoadedEvent && param ? " passage " + std::to_string(*static_cast<int*>(param)) : "";
        Record("DispatchEvent " + std::to_string(key) + " " + std::to_string(kind) + passage);
        if (onDispatch)
            onDispatch(key);
        return 0;
    }
    bool OnImpulse(const tkx::ImpulseRecord*, Wnd*) override
    {
        ++impulses;
        return modalShown;
    }
    int OnAppMessage(const tkx::ApplicationEvent* event) override
    {
        appMessages.push_back(event->m_type);
        appMessageIntegers.push_back(event->m_payload.i[0]);
        return takeAppMessages ? 1 : 0;
    }
    // The interface's part of a saved game as the interface writes it: its hidden flag and the
    // three nodes of its sub-managers, empty.
    bool SaveGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) override
    {
        parent->SetAttribute("isHidden", "0");
        for (const char* name : {"LevelInfoManager", "NavPointManager", "QuestInfoManager"}) {
            ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_ELEMENT, name));
            parent->AppendChild(child.get());
        }
        Record("SaveGui");
        return true;
    }
    bool LoadGui(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override { return true; }

    void GetWindow(ref_ptr<Wnd>& window, int id) override
    {
        const auto found = windows.find(id);
        window = found == windows.end() ? nullptr : found->second;
    }
    bool AddWindow(ref_ptr<Wnd>, int*, bool, bool) override { return false; }
    // Held in windows, as the registry holds it.
    bool ReplaceWindow(ref_ptr<Wnd> window, int id, bool resident, bool show) override
    {
        Record("ReplaceWindow " + std::to_string(id) + " " + std::to_string(resident) + " " + std::to_string(show));
        windows[id] = window;
        return true;
    }
    bool CreateWindowById(int) override { return false; }
    bool DestroyWindow(int) override { return false; }
    bool SubscribeWindow(int id, const std::vector<int>& events) override
    {
        std::string line = "SubscribeWindow " + std::to_string(id);
        for (int event : events)
            line += " " + std::to_string(event);
        Record(line);
        return true;
    }
    bool ShowWindow(int id, bool show, bool force, bool overModal, bool pauseGame, int* modalResult) override
    {
        Record("ShowWindow " + std::to_string(id) + " " + std::to_string(show) + " " + std::to_string(force) + " " +
               std::to_string(overModal) + " " + std::to_string(pauseGame) + " " + std::to_string(modalResult != nullptr));
        if (onShowWindow)
            onShowWindow(id, show, modalResult);
        return true;
    }
    bool HideAllWindows() override { return true; }
    bool IsWindowOpen(int id) override
    {
        Record("IsWindowOpen " + std::to_string(id));
        return windows.count(id) != 0;
    }
    bool IsWindowVisible(int id) override { return windows.count(id) != 0; }
    bool IsModalShown() override { return modalShown; }
    bool IsMenuGameMode(int mode) override { return mode == 0 || mode == 1; }
    int GetWindowIdByName(const CStr&) override { return -1; }

    void BeginLoading(int stageCount) override { Record("BeginLoading " + std::to_string(stageCount)); }
    void SetLoadingProgress(int percent, const char* text) override
    {
        Record("SetLoadingProgress " + std::to_string(percent) + " " + (text ? text : "(null)"));
    }
    int ShowMsgBox(const CStr& title, const CStr& text, int kind, bool pauseGame) override
    {
        Record("ShowMsgBox \"" + std::string(title.c_str()) + "\" \"" + text.c_str() + "\" " + std::to_string(kind) + " " +
               std::to_string(pauseGame));
        if (onQuestion)
            onQuestion();
        return msgBoxAnswer;
    }
    void AddFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params) override
    {
        RecordMessage("AddFadingMsg", text, params);
    }
    void AddFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params) override
    {
        RecordMessage("AddFadingMsgByStrId", stringId, params);
    }
    void AddImportantFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params) override
    {
        RecordMessage("AddImportantFadingMsg", text, params);
    }
    void AddImportantFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params) override
    {
        RecordMessage("AddImportantFadingMsgByStrId", stringId, params);
    }

    int GetIcon(const CStr& name, int variant) override
    {
        const auto found = icons.find(name.c_str());
        return found == icons.end() || variant != 0 ? -1 : found->second;
    }
    CStr GetQuestInfoPath() override { return CStr(); }
    CStr GetDialogsPath() override { return CStr(); }
    CStr GetDynamicDialogsPath() override { return CStr(); }
    CStr GetLevelInfoPath() override { return CStr(); }
    CStr GetCheckpointInfoPath() override { return CStr(); }
    CStr GetSplashesPath() override { return CStr(); }
    int GetGuiFloatPrecision() override { return 2; }
    const std::vector<int>& GetTakenQuests() override { return takenQuests; }

    QuestInfoManager* GetQuestInfoManager() override { return nullptr; }
    RepliesManager* GetRepliesManager() override { return nullptr; }
    TrackedObjects* GetTrackedObjects() override { return nullptr; }
    ParamTextFormatter* GetTextFormatter() override { return nullptr; }
    LevelInfoManager* GetLevelInfoManager() override { return levelInfo; }
    NavPointManager* GetNavPointManager() override { return nullptr; }
    SavesManager* GetSavesManager() override { return saves; }
    MsgManager* GetMsgManager() override { return messages; }
    HelpManager* GetHelpManager() override { return help; }
    ai::WeaponGroupManager* GetWeaponGroupManager() override { return nullptr; }

    int References() const { return m_count; }
    // The calls recorded since the last take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    bool initResult = true;
    bool modalShown = false;
    std::map<int, ref_ptr<Wnd>> windows;
    // The saves, level information, message and help managers handed out; the test keeps them.
    SavesManager* saves = nullptr;
    LevelInfoManager* levelInfo = nullptr;
    MsgManager* messages = nullptr;
    HelpManager* help = nullptr;
    std::function<void(int)> onDispatch;
    // The types of the application messages offered, and whether the manager takes them.
    std::vector<int> appMessages;
    // The first integer of each of them.
    std::vector<int> appMessageIntegers;
    bool takeAppMessages = false;
    int updates = 0;
    int impulses = 0;
    std::vector<int> takenQuests;
    // What ShowMsgBox answers: 3, no box could be made, unless the test says otherwise.
    int msgBoxAnswer = 3;
    // The icons' textures of variant 0 by name.
    std::map<std::string, int> icons;
    // Runs when ShowMsgBox is asked, before it answers.
    std::function<void()> onQuestion;
    // Runs after ShowWindow was recorded, with its id, its show flag and its result pointer (a
    // modal run's result goes there).
    std::function<void(int, bool, int*)> onShowWindow;

private:
    void Record(const std::string& call) { calls.push_back(call); }
    // "AddFadingMsg text", then each parameter as " kind:value".
    void RecordMessage(const char* call, const CStr& text, const tkx::Vector<tkx::AIParam>& params)
    {
        std::string line = std::string(call) + " " + text.c_str();
        for (const tkx::AIParam& param : params)
            line += " " + std::to_string(param.GetType()) + ":" + param.ToString().c_str();
        Record(line);
    }

    int m_count = 0;
};

}  // namespace test
