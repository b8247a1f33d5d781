// The quest log (window 48): the list of the quests taken on this level ("list", a QuestList,
// registered as window 49 so that it follows the quest events while the log is closed), the
// selected quest's short text ("questName") and its full description ("diz", a TextBoxWnd). The
// quest-log key (interface event 4) opens it over the game, paused, and closes it again.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ModalWnd.h"

class QuestList;
class TextBoxWnd;

class QuestLog : public ModalWnd {
public:
    // The id of the list's selection notices.
    static constexpr int kListId = 1000;

    ~QuestLog() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    bool OnShow() override;
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    // The list's selection change shows the selected quest.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // 4 toggles the log.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

    // The short text and the full description of the quest's description; both unchanged, with a
    // log line, without one.
    static void GetQuestName(CStr* name, int questId, CStr* description);

private:
    void ShowSelectedQuest();

    ref_ptr<QuestList> m_list;
    TextBoxWnd* m_diz = nullptr;
    Wnd* m_questName = nullptr;
};
