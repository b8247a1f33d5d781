/*
 * Turns the impulse names of a dialog's XML into the captions of a help screen. Both child window
 * types resolve the name through ReadImpulse and keep the resulting index, -1 when it is unknown.
 * A label's caption is settled while reading, but a key text depends on the current bindings, so
 * Refresh can rebuild it from the stored index later without the XML.
 */
#include "Game/UiWindows_kq/KeyTips.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/tkxapp.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class KeyTips::s_class = {"KeyTips", sizeof(KeyTips), tkx::CreateInstanceOf<KeyTips>, &ModalWnd::StaticClass};
tkx::Class KeyLabel::s_class = {"KeyLabel", sizeof(KeyLabel), tkx::CreateInstanceOf<KeyLabel>, &Wnd::StaticClass};
tkx::Class KeyVal::s_class = {"KeyVal", sizeof(KeyVal), tkx::CreateInstanceOf<KeyVal>, &Wnd::StaticClass};

namespace {

constexpr int kFirstMode = 0;

tkx::GameImpulse* Impulses() { return tkx::APP0 ? tkx::APP0->GetImpulses() : nullptr; }

// The impulse of the node's "impulse" attribute, whose text goes to name; -1 (logged) for none
// or a name the impulses do not know.
int ReadImpulse(const tkx::cmn::XmlNode* node, const char* reader, CStr& name)
{
    if (!tkx::cmn::ReadXmlString(name, node, "impulse")) {
        tkx::LogLine(tkx::LOG_INFO, CStr(reader) + " - cannot find attribute \"impulse\" or invalid type");
        name = CStr();
        return -1;
    }
    tkx::GameImpulse* impulses = Impulses();
    const int impulse = impulses ? impulses->ImpulseFromName(name) : -1;
    // The name keeps its text here, unlike the missing attribute above, which empties it; KeyLabel
    // tells the two failures apart by that.
    if (impulse < 0)
        tkx::g_Kernel->Printf("%s - cannot find impulse \"%s\"", reader, name.c_str());
    return impulse;
}

}  // namespace

Object* KeyTips::Clone() const { return FreshInstance<KeyTips>(); }

bool KeyTips::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (id == UIE_UI_HELP) {
        ToggleSelf(this);
    } else if (id == UIE_KEY_BINDINGS_CHANGED) {
        for (Object* child = GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* keys = dynamic_cast<KeyVal*>(child))
                keys->Refresh();
    }
    return true;
}

Object* KeyLabel::Clone() const { return FreshInstance<KeyLabel>(); }

bool KeyLabel::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    CStr name;
    m_impulse = ReadImpulse(node, "KeyLabel::ReadFromXmlNode", name);
    // With no attribute at all neither branch runs, and the caption the window keys gave stays.
    if (m_impulse >= 0)
        SetCaption(GetUiText(name));
    else if (!name.IsEmpty())
        SetCaption(FormatStr("Invalid impulse \"%s\"", name.c_str()));
    return true;
}

Object* KeyVal::Clone() const { return FreshInstance<KeyVal>(); }

bool KeyVal::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    CStr name;
    // Leaving before Refresh keeps the caption from the window keys; an unknown name goes on and
    // shows "Invalid key".
    if (!tkx::cmn::ReadXmlString(name, node, "impulse")) {
        tkx::LogLine(tkx::LOG_INFO, "KeyVal::ReadFromXmlNode - cannot find attribute \"impulse\" or invalid type");
        return true;
    }
    m_impulse = ReadImpulse(node, "KeyVal::ReadFromXmlNode", name);
    Refresh();
    return true;
}

void KeyVal::Refresh()
{
    tkx::GameImpulse* impulses = Impulses();
    tkx::Vector<tkx::Vector<int>> bindings;
    if (impulses && m_impulse >= 0)
        impulses->GetBindings(bindings, m_impulse, kFirstMode);
    // Without impulses or with index -1 the list was never filled, so this test also covers a null
    // impulses pointer before the loop uses it.
    if (bindings.empty() || bindings[0].empty()) {
        SetCaption("Invalid key");
        return;
    }
    CStr text;
    for (size_t key = 0; key < bindings[0].size(); ++key) {
        // The separator goes before each key but the first, so two keys named A and B read "A +
        // B".
        if (key > 0)
            text += " + ";
        text += GetUiText(impulses->KeyName(bindings[0][key]));
    }
    SetCaption(text);
}
