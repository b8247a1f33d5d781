// The quest log's list (window 49): a row (QuestItem.h) for each quest taken on the loaded level
// that has a description there, in the order of the takes except that a harvesting quest stays
// last while others come. It follows the quest events while the log is closed too: a completed
// quest's row is recoloured, a failed one's removed. Showing selects the first open quest;
// hovering selects. Its dialog node's "ItemInfo" element holds the rows' look.
#pragma once
#include "Game/UiWindows_kq/ItemListWnd.h"

class QuestList : public ItemListWnd {
public:
    // Releases the rows' icons.
    ~QuestList() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool OnShow() override;
    bool OnMouseMove(const CVector2& point, const CVector2& delta) override;
    // Every row dropped.
    bool Done(int) override;
    // 74 a quest taken, 75 a quest's state changed (the quest's id).
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    // Every row's selected flag follows.
    void SelectItem(int index) override;

    void AddQuest(int questId);
    void UpdateQuestState(int questId);
    int GetRowQuestId(int index) const;

protected:
    UiRect GetItemRect(int index) const override;
    void PlaceItem(int index, const CVector2& position, const UiDrawContext& context) override;

private:
    void RemoveRow(int index);
};
