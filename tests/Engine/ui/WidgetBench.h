// The widgets' test bench: the station of doubles delivering sent events at once (queued ones
// on DeliverPosted), the scroll skin "Scroll1" (16 wide, a 16 x 32 thumb, 16 x 16 arrows, its
// pane running 1 under them) and an owner window covering the screen that records what its
// children notify.
#pragma once
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/UiSkins.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <string>

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest()
    {
        ui.host.sendTo = &ui.station;
        skin.name = "Scroll1";
        skin.barWidth = 16;
        skin.thumbSize = {16, 32};
        skin.buttonSize = {16, 16};
        skin.space = 1;
        skin.thumb = 77;
        ui.gfx.scrolls["Scroll1"] = &skin;
        owner->Create("", WS_VISIBLE, {0, 0, 1024, 768}, 0);
        ui.station.AddChild(owner);
    }
    // A window of the class made, created with the rectangle and id and added to the owner.
    template <class T> T* Add(const UiRect& rect, int id = 1, uint32_t style = 0)
    {
        T* window = new T;
        window->Create("", style, rect, id);
        owner->AddChild(window);
        return window;
    }
    int Mouse(int type, float x, float y, int third = 0, int fourth = 0)
    {
        return ui.station.OnEvent(dlgtest::MouseEvent(type, x, y, third, fourth));
    }
    // Delivers the queued events; the types the owner then holds from the sender id.
    std::vector<int> Notified(int senderId)
    {
        EXPECT_TRUE(ui.host.DeliverPosted());
        return owner->TakeTypes(senderId);
    }

    // A new dialog file holding one node of the class and keys; its path.
    std::string DialogPath(const char* className, const std::string& keys)
    {
        const std::string name = "dialog" + std::to_string(++m_dialogs) + ".xml";
        return folder.Write(name, std::string("<Prefabs><Node name=\"w\" class=\"") + className + "\" " + keys +
                                      "/></Prefabs>");
    }
    // The top window of such a file.
    ref_ptr<Object> Load(const char* className, const std::string& keys)
    {
        return ref_ptr<Object>(LoadDialog(DialogPath(className, keys).c_str()));
    }
    // The key as the window writes it into a dialog node; "(none)" when it writes none. The
    // node must hold no child: the parts widgets make are never written.
    static std::string Written(Wnd& window, const char* key)
    {
        ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
        ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
        EXPECT_TRUE(window.WriteToXmlNode(document.get(), node.get()));
        ref_ptr<tkx::cmn::XmlNode> child = document->CreateNode(tkx::cmn::XML_EMPTY);
        EXPECT_FALSE(node->FirstChild(child.get(), "Node"));
        const char* value = node->GetAttribute(key);
        return value ? value : "(none)";
    }

    test::TempFolder folder;
    // Before the station: its windows may still look the skin up while they go.
    tkx::ScrollSkin skin;
    dlgtest::UiBench ui;
    dlgtest::RecordingWnd* owner = new dlgtest::RecordingWnd;

private:
    int m_dialogs = 0;
};
