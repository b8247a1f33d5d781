/*
 * Fills the briefing window with the icons of the levels to show and the name and description of
 * m_targetLevel. Init takes the BriefingIco children out of the window and keeps them in m_icons;
 * from then on an icon is a child only while its level is to be seen. OnAttach calls Refresh,
 * which rebuilds the set of shown icons and then sets the texts.
 */
#include "Game/UiWindows_kq/Briefing.h"

#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/ui/TextBoxWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiWindows_kq/BriefingIco.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

tkx::Class Briefing::s_class = {"Briefing", sizeof(Briefing), tkx::CreateInstanceOf<Briefing>, &Wnd::StaticClass};

// The draw info belongs to the BriefingIco class and not to one icon; ReadFromXmlNode below loads
// it.
Briefing::~Briefing() { BriefingIco::ReleaseDrawInfo(); }

Object* Briefing::Clone() const { return FreshInstance<Briefing>(); }

bool Briefing::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ref_ptr<tkx::cmn::XmlNode> info = file->CreateNode(tkx::cmn::XML_EMPTY);
    if (node->FirstChild(info.get(), "LevelIcoInfo"))
        BriefingIco::ReadDrawInfoFromXml(info.get());
    else
        tkx::LogLine(tkx::LOG_INFO, "Briefing::ReadFromXmlNode - canot find node \"LevelIcoInfo\"");
    return true;
}

bool Briefing::Init()
{
    // A second pass would add the icons then shown to m_icons again.
    if (HasStateFlag(kStateInitialised))
        return true;
    IUiManager* ui = RunningUiManager();
    for (Object* child = GetFirstChild(); child;) {
        // Taken before the icon is detached, since detaching changes the sibling links.
        Object* next = child->GetNextSibling();
        if (auto* icon = dynamic_cast<BriefingIco*>(child)) {
            // The reference in m_icons comes first: it keeps the icon alive once DetachChild has
            // taken it out of the window.
            m_icons.emplace_back(icon);
            int id = -1;
            if (ui && ui->AddWindow(ref_ptr<Wnd>(icon), &id, true, false))
                ui->SubscribeWindow(id, {UIE_FRAME_SHOWN});
            DetachChild(icon);
        }
        child = next;
    }
    m_levelName = BindControl<Wnd>(this, "levelName");
    m_levelDiz = BindControl<TextBoxWnd>(this, "levelDiz");
    const bool bound = m_levelName && m_levelDiz;
    // Without both controls the window still works for icons; UpdateTexts checks this flag before
    // it uses the two pointers.
    SetStateFlag(kStateValid, bound);
    if (!bound)
        tkx::LogLine(tkx::LOG_INFO, "Briefing was inited with errors");
    return true;
}

bool Briefing::OnAttach()
{
    Refresh();
    return Wnd::OnAttach();
}

void Briefing::Refresh()
{
    UpdateIcons();
    UpdateTexts();
}

BriefingIco* Briefing::FindIcon(const CStr& levelName) const
{
    for (const ref_ptr<BriefingIco>& icon : m_icons)
        if (icon->GetLevelName() == levelName)
            return icon.get();
    return nullptr;
}

// Levels without an icon are passed over. The flag is set before the check for an icon already
// shown, so a later call for the same level can still change it.
void Briefing::ShowIcon(const CStr& levelName, bool current)
{
    BriefingIco* icon = FindIcon(levelName);
    if (!icon)
        return;
    icon->SetCurrent(current);
    if (icon->IsDescendantOf(this))
        return;
    // Over the map.
    AddChild(icon);
    BringChildToTop(icon);
}

void Briefing::UpdateIcons()
{
    // Everything shown is taken off first, so icons from an earlier target or profile don't
    // linger.
    for (const ref_ptr<BriefingIco>& icon : m_icons)
        if (icon->GetParent() == this)
            DetachChild(icon.get());
    if (const ai::Profile* profile = ai::GetCurrentProfile())
        for (const CStr& level : profile->GetVisitedLevels())
            ShowIcon(level, false);
    ShowIcon(GetCurrentLevelName(), false);
    // The target comes last so that its true wins: if it was also visited, its icon got false
    // above and only the flag changes here. The level being played is shown with false unless it
    // is the target.
    ShowIcon(m_targetLevel, true);
}

void Briefing::UpdateTexts()
{
    if (!HasStateFlag(kStateValid))
        return;
    IUiManager* ui = RunningUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    // Any missing link, from the manager to the level's entry, leaves info null; the placeholder
    // captions then replace the previous level's texts.
    const LevelInfo* info = levels ? levels->GetLevelInfo(m_targetLevel) : nullptr;
    m_levelName->SetCaption(info ? info->fullName : CStr("NO_NAME"));
    m_levelDiz->SetCaption(info ? info->diz1 : CStr("NO_DIZ"));
}
