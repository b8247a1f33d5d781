// One row of the quest log's list: the quest's status icon and its short text, coloured by state
// (selected over completed over not completed). All rows share one look, read from the list's
// "ItemInfo" element (ReadQuestItemDrawInfo): the row size, the icon, text and highlight
// rectangles, the colours, the font, the two status icons and the space between rows.
#pragma once
#include "Engine/ui/Wnd.h"

namespace tkx::cmn {
class XmlNode;
}

struct QuestItemDrawInfo {
    float width = 0, height = 0;
    UiRect icoRect, textRect, selRect;
    uint32_t textColorCompleted = 0, textColorNoncompleted = 0, textColorSelected = 0, selColor = 0;
    int textFont = -1;
    int completedIco = -1, noncompletedIco = -1;
    float space = 0;
};

QuestItemDrawInfo& QuestItemLook();
// A missing attribute is logged and keeps its value.
void ReadQuestItemDrawInfo(const tkx::cmn::XmlNode* node);
// The two icons' references dropped.
void ReleaseQuestItemDrawInfo();

class QuestItem : public Wnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The quest's state and short text; the row window is made at the shared size.
    void SetQuest(int questId);
    void SetSelected(bool selected);
    void SetCompleted(bool completed);
    int GetQuestId() const { return m_questId; }
    bool IsSelected() const { return m_selected; }
    bool IsCompleted() const { return m_completed; }

    bool Draw(const UiDrawContext& context) override;

private:
    void UpdateCaption();

    int m_questId = -1;
    bool m_selected = false;
    bool m_completed = false;
    CStr m_name;
};
