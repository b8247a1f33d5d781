// One row of the play screen's list: an opened mission ("Mission 1: Demo valley"), a checkpoint
// save made on it, or a mission not opened yet ("Mission 4: Unknown" in the disabled colour with
// the lock icon). Every row shares one look (LoadItemDrawInfo), read from the list dialog's
// "ItemInfo" element, and the two texts "Mission" and "Unknown".
#pragma once
#include "Engine/ui/Wnd.h"

namespace tkx::cmn {
class XmlNode;
}

struct LoadItemDrawInfo {
    float width = 0, height = 0;
    UiRect levelTextRect;
    UiRect checkpointTextRect;
    UiRect lockRect;
    uint32_t textColorEnabled = 0xffffffffu;
    uint32_t textColorDisabled = 0xffffffffu;
    int levelFont = 0;
    int checkpointFont = 0;
    int bgRegularTex = -1;
    int bgSelectedTex = -1;
    int lockTex = -1;
    float space = 0;
    CStr missionText;
    CStr unknownText;
};

class LoadItem : public Wnd {
public:
    enum Kind : int { kMission = 0, kCheckpoint = 1, kLocked = 2 };

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The background, the caption centred vertically in its rectangle, the lock of a locked row.
    bool Draw(const UiDrawContext& context) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Each creates the row window at the shared size first. position counts from 0.
    void SetLevel(const CStr& levelName, int position);
    void SetCheckpoint(const CStr& checkpointId);
    void SetLocked(int position);

    int GetKind() const { return m_kind; }
    const CStr& GetTarget() const { return m_target; }
    const CStr& GetRowCaption() const { return m_rowCaption; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }

    static LoadItemDrawInfo& DrawInfo();
    // Every attribute of the element; each one missing or unreadable is logged and keeps its value.
    static void ReadDrawInfoFromXml(const tkx::cmn::XmlNode* node);
    // The three textures released (after the render thread's frame).
    static void ReleaseDrawInfo();

private:
    void InitWindow();

    int m_kind = kMission;
    bool m_selected = false;
    CStr m_target;
    CStr m_rowCaption;
};
