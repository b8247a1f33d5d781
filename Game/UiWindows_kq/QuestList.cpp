/*
 * Keeps one QuestItem row per accepted quest and follows the quest events. OnInterfaceEvent sends
 * a taken quest to AddQuest and a changed one to UpdateQuestState, which recolours the row or
 * removes it through RemoveRow. A row is both a child window and a list item, so adding and
 * removing always deal with both. Selection goes through SelectItem, which copies the base list's
 * selected index into the rows' own flags.
 */
#include "Game/UiWindows_kq/QuestList.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/WaitForRenderThread.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiWindows_kq/QuestItem.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"

namespace {

// Null without a manager as well as for a quest without a description; AddQuest relies on this to
// skip such quests.
QuestInfo* DescriptionOf(int questId)
{
    QuestInfoManager* infos = GameQuestInfos();
    return infos ? infos->GetQuestInfoByQuestId(questId) : nullptr;
}

}  // namespace

tkx::Class QuestList::s_class = {"QuestList", sizeof(QuestList), tkx::CreateInstanceOf<QuestList>, &Wnd::StaticClass};

QuestList::~QuestList() { ReleaseQuestItemDrawInfo(); }

Object* QuestList::Clone() const { return FreshInstance<QuestList>(); }

bool QuestList::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ItemListWnd::ReadFromXmlNode(file, node))
        return false;
    ref_ptr<tkx::cmn::XmlNode> info = file->CreateNode(tkx::cmn::XML_EMPTY);
    if (node->FirstChild(info.get(), "ItemInfo"))
        ReadQuestItemDrawInfo(info.get());
    else
        tkx::LogLine(tkx::LOG_INFO, "QuestList::ReadFromXmlNode - canot find node \"ItemInfo\"");
    return true;
}

bool QuestList::OnShow()
{
    // The search stops at the first row not completed. With every row completed, or none at all,
    // first stays -1 and the selection is cleared.
    int first = -1;
    for (int i = 0; i < GetItemCount() && first == -1; ++i)
        if (const auto* row = dynamic_cast<const QuestItem*>(GetItem(i)); row && !row->IsCompleted())
            first = i;
    SelectItem(first);
    return Wnd::OnShow();
}

bool QuestList::OnMouseMove(const CVector2& point, const CVector2& delta)
{
    const bool result = Wnd::OnMouseMove(point, delta);
    // A point outside the rows keeps the selection, and moving within the selected row does not
    // select it again.
    if (const int hit = HitTest(point); hit >= 0 && hit != GetSelected())
        SelectItem(hit);
    return result;
}

bool QuestList::Done(int)
{
    // Rows must not be taken away while the render thread may be drawing them.
    tkx::WaitForRenderThread();
    while (GetItemCount() > 0) {
        // The pointer is fetched before RemoveItem, since afterwards the index no longer leads to
        // this row.
        Wnd* row = GetItem(GetItemCount() - 1);
        RemoveItem(GetItemCount() - 1);
        RemoveChild(row);
    }
    SelectItem(-1);
    return true;
}

bool QuestList::OnInterfaceEvent(const UiEventParam& param, int id)
{
    if (id == UIE_QUEST_TAKEN)
        AddQuest(param.FirstInt());
    else if (id == UIE_QUEST_SETTLED)
        UpdateQuestState(param.FirstInt());
    return true;
}

void QuestList::SelectItem(int index)
{
    // The base goes first: the flags are compared with GetSelected(), the index it actually holds,
    // not with the argument.
    ItemListWnd::SelectItem(index);
    for (int i = 0; i < GetItemCount(); ++i)
        if (auto* row = dynamic_cast<QuestItem*>(GetItem(i)))
            row->SetSelected(i == GetSelected());
}

// The quest must exist in the quest manager and have a description that names the current level;
// otherwise no row is made.
void QuestList::AddQuest(int questId)
{
    const QuestInfo* info = DescriptionOf(questId);
    if (!ai::g_QuestManager || !ai::g_QuestManager->GetQuest(questId) || !info ||
        !info->HasLevel(GetCurrentLevelName()))
        return;
    auto* row = dynamic_cast<QuestItem*>(tkx::g_Kernel->New("QuestItem"));
    if (!row)
        return;
    row->SetQuest(questId);
    AddChild(row);
    // A quest that is not harvesting goes in front of a harvesting one at the end: with rows A, H
    // and H harvesting, a new B is inserted at index 1, giving A, B, H. Other rows are appended.
    const auto* last = dynamic_cast<const QuestItem*>(GetItem(GetItemCount() - 1));
    const QuestInfo* lastInfo = last ? DescriptionOf(last->GetQuestId()) : nullptr;
    if (!info->IsHarvesting() && lastInfo && lastInfo->IsHarvesting())
        InsertItem(GetItemCount() - 1, row);
    else
        AddItem(row);
}

void QuestList::UpdateQuestState(int questId)
{
    int index = -1;
    for (int i = 0; i < GetItemCount() && index == -1; ++i)
        if (GetRowQuestId(i) == questId)
            index = i;
    auto* row = dynamic_cast<QuestItem*>(GetItem(index));
    if (!row)
        return;
    // The event brings only the quest's id, so the state is asked for here. States other than
    // these three leave the row alone.
    switch (GetQuestStatusKind(kStaticQuestKind, questId)) {
    case ai::QuestState::NOT_COMPLETE:
        row->SetCompleted(false);
        break;
    case ai::QuestState::COMPLETE:
        row->SetCompleted(true);
        break;
    case ai::QuestState::FAILED:
        RemoveRow(index);
        break;
    default:
        break;
    }
}

int QuestList::GetRowQuestId(int index) const
{
    const auto* row = dynamic_cast<const QuestItem*>(GetItem(index));
    return row ? row->GetQuestId() : -1;
}

void QuestList::RemoveRow(int index)
{
    tkx::WaitForRenderThread();
    Wnd* row = GetItem(index);
    RemoveItem(index);
    RemoveChild(row);
    // The rows behind the removed one have moved up by one index, so the highlight flags are set
    // again.
    SelectItem(GetSelected());
}

// The space between rows is counted into the item's height, not the row window's: a row 20 high
// with space 4 takes up 24.
UiRect QuestList::GetItemRect(int index) const
{
    const Wnd* row = GetItem(index);
    return row ? UiRect {0, 0, row->GetRect().width, row->GetRect().height + QuestItemLook().space} : UiRect {};
}

void QuestList::PlaceItem(int index, const CVector2& position, const UiDrawContext& context)
{
    Wnd* row = GetItem(index);
    if (!row)
        return;
    UiRect rect = row->GetRect();
    // Turns a position inside the client area into one relative to the list's own rectangle: with
    // the client at x 110, the list at 100 and position 5, the row goes to 15. Its size is kept.
    rect.x = context.clientRect.x - context.rect.x + position.x;
    rect.y = context.clientRect.y - context.rect.y + position.y;
    row->SetRect(rect, true);
}
