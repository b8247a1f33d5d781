// One level's icon on the briefing map: an ImageWnd that knows its level ("levelName"). A visited
// level's icon shows the completed picture; the target level's the current picture with the flash
// overlay rising from alpha 1 to 255 in flashTime seconds, then gone for flashPauseTime seconds,
// driven by the frame tick (112). The pictures and times are shared by every icon and read from
// the briefing's "LevelIcoInfo" element.
#pragma once
#include "Engine/ui/ImageWnd.h"

struct BriefingIcoDrawInfo {
    float flashTime = 0;
    float flashPauseTime = 0;
    int completedTex = -1;
    int currentTex = -1;
    int flashTex = -1;
};

class BriefingIco : public ImageWnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The picture keys, then "levelName".
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The picture, then the flash over it while current.
    bool Draw(const UiDrawContext& context) override;
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Current: the current picture and the flash; otherwise the completed picture.
    void SetCurrent(bool current);
    void AdvanceFlash(float dt);
    bool IsCurrent() const { return m_current; }
    int GetFlashAlpha() const { return m_flashAlpha; }
    const CStr& GetLevelName() const { return m_levelName; }

    static BriefingIcoDrawInfo& DrawInfo();
    // Reads the shared element; each missing or unreadable value is logged and kept.
    static void ReadDrawInfoFromXml(const tkx::cmn::XmlNode* node);
    // The three pictures released (after the render thread's frame).
    static void ReleaseDrawInfo();

private:
    CStr m_levelName;
    bool m_current = false;
    float m_flashTimer = 0;
    int m_flashAlpha = 1;
};
