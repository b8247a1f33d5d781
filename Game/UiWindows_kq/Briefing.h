// The mission briefing (window 53), a tab of the intermission: a map picture with one icon per
// level (BriefingIco children of the dialog), of which the icons of the visited levels, of the
// level now loaded and of the target level are shown, the target's flashing, and the target's
// full name ("levelName") and description ("levelDiz", a TextBoxWnd). The intermission names the
// target; every attaching rebuilds the icons from the current profile.
//
// At its first Init the briefing takes its icons out of the dialog and registers each as a
// resident window of its own subscribed to the frame tick, so that they flash while shown and
// keep their registrations across the interface's clearing between levels.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"

#include <vector>

class BriefingIco;
class TextBoxWnd;

class Briefing : public Wnd {
public:
    // Releases the icons' shared pictures.
    ~Briefing() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The window keys, then the icons' shared "LevelIcoInfo" element.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool Init() override;
    // The icons and texts rebuilt, then the window's.
    bool OnAttach() override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void SetTargetLevel(const CStr& name) { m_targetLevel = name; }
    const CStr& GetTargetLevel() const { return m_targetLevel; }
    void Refresh();
    void UpdateIcons();
    void UpdateTexts();
    // The first icon of the level; null when none is.
    BriefingIco* FindIcon(const CStr& levelName) const;
    const std::vector<ref_ptr<BriefingIco>>& GetIcons() const { return m_icons; }

private:
    // The level's icon made current or not and shown when it is not yet.
    void ShowIcon(const CStr& levelName, bool current);

    std::vector<ref_ptr<BriefingIco>> m_icons;
    Wnd* m_levelName = nullptr;
    TextBoxWnd* m_levelDiz = nullptr;
    CStr m_targetLevel;
};
