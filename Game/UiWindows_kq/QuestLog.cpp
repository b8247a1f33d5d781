/*
 * Shows the description of whichever quest is selected in the bound list. Init binds the three
 * controls and registers the list with the UI manager; after that OnShow and the list's change
 * notices both lead to ShowSelectedQuest, which turns the selected row into a quest id and the id
 * into texts through GetQuestName. That function is static, and the rows use it for their names
 * too.
 */
#include "Game/UiWindows_kq/QuestLog.h"

#include "Core/Log.h"
#include "Engine/ui/TextBoxWnd.h"
#include "Engine/ui/UiTypes.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiWindows_kq/QuestItem.h"
#include "Game/UiWindows_kq/QuestList.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Quest.h"

tkx::Class QuestLog::s_class = {"QuestLog", sizeof(QuestLog), tkx::CreateInstanceOf<QuestLog>, &ModalWnd::StaticClass};

QuestLog::~QuestLog() = default;

Object* QuestLog::Clone() const { return FreshInstance<QuestLog>(); }

// The id leads to the quest, and the quest's name to its description. Either output may be null
// when the caller does not want it, as QuestItem does with the full text.
void QuestLog::GetQuestName(CStr* name, int questId, CStr* description)
{
    QuestInfoManager* infos = GameQuestInfos();
    const ai::Quest* quest = ai::g_QuestManager ? ai::g_QuestManager->GetQuest(questId) : nullptr;
    const QuestInfo* info = infos && quest ? infos->GetQuestInfo(quest->GetName()) : nullptr;
    if (!info) {
        tkx::LogLine(tkx::LOG_INFO, "GetQuestName error - quest info was not found");
        return;
    }
    if (name)
        *name = info->GetBriefDiz();
    if (description)
        *description = info->GetFullDiz();
}

bool QuestLog::Init()
{
    // A repeated call must not bind the controls and register the list again.
    if (HasStateFlag(kStateInitialised))
        return true;
    m_list = BindControl<QuestList>(this, "list");
    m_diz = BindControl<TextBoxWnd>(this, "diz");
    m_questName = BindControl<Wnd>(this, "questName");
    if (IUiManager* ui = GetGameUiManager(); ui && m_list)
        ui->ReplaceWindow(m_list, IW_QUESTLOG_LIST, true, false);
    FinishInit(this, m_list && m_diz && m_questName, "QuestLog");
    return true;
}

bool QuestLog::OnShow()
{
    ShowSelectedQuest();
    return ModalWnd::OnShow();
}

void QuestLog::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    CTessark3d* game = GetGame();
    // In the main menu mode the pane is not drawn; without a game object it is.
    if (!game || game->GetGameMode() != CTessark3d::kGameModeMainMenu)
        ModalWnd::DrawPane(context, colour);
}

bool QuestLog::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != WE_CHANGED || senderId != kListId)
        return false;
    // While the log is closed the notice is taken but the texts stay, because OnShow refreshes
    // them on opening.
    if (IsAttached())
        ShowSelectedQuest();
    return true;
}

bool QuestLog::OnInterfaceEvent(const UiEventParam&, int id)
{
    IUiManager* ui = GetGameUiManager();
    if (id != UIE_UI_QUESTLOG || !ui)
        return true;
    // Being under the UI root counts as open, so the same event opens a closed log and closes an
    // open one.
    const bool show = !IsUnderUiRoot(*this);
    ui->ShowWindow(IW_QUESTLOG, show, show, show, show, nullptr);
    return true;
}

void QuestLog::ShowSelectedQuest()
{
    if (!HasStateFlag(kStateValid))
        return;
    const int selected = m_list->GetSelected();
    if (selected == -1) {
        m_diz->SetCaption(CStr());
        return;
    }
    // Both start empty, so a quest without a description clears the texts instead of leaving those
    // of the previous selection.
    CStr name, description;
    GetQuestName(&name, m_list->GetRowQuestId(selected), &description);
    m_questName->SetCaption(name);
    m_diz->SetCaption(description);
}
