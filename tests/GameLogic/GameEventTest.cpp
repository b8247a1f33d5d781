/*
 * Writes game events to XML, reads them back and prints them as text, checking what each form
 * keeps or drops. Event ids travel as names, which the ProcessManager of the fixture translates in
 * both directions. The document is shared within a test, so an event saved by one step can be
 * found there by the next.
 */
#include "GameObjectFixture.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "support/XmlTestUtil.h"

#include <string>

namespace gltest {
namespace {

using namespace ai;

class EventRecords : public GameObjects {
protected:
    // The element stays in the document after the call, which the loading test uses. The returned
    // text is that of the whole document, so a second call in one test would show both events.
    std::string Saved(const GameEvent& event)
    {
        auto node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Event");
        event.SaveToXml(document.get(), node.get(), names);
        document->AppendChild(node.get());
        return test::SaveToString(*document);
    }

    ProcessManager names;
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
};

TEST_F(EventRecords, UndefinedParametersLeaveABareElementOfSixAttributes)
{
    GameEvent event;
    event.m_eventId = GE_OBJECT_DIE;
    event.m_recipient = 4;
    event.m_sender = 9;
    event.m_timeOut = 1.25f;
    event.m_timeStamp = 3.5f;
    event.m_debugNum = 12;
    const std::string text = Saved(event);
    EXPECT_NE(text.find(R"(EventID="GE_OBJECT_DIE")"), std::string::npos) << text;
    // Times are written with three decimals, 1.25 as "1.250". The positions are kept to check the
    // order of the attributes.
    const size_t timeOut = text.find(R"(TimeOut="1.250")");
    const size_t stamp = text.find(R"(TimeStamp="3.500")");
    const size_t number = text.find(R"(DebugNum="12")");
    EXPECT_LT(timeOut, stamp) << text;
    EXPECT_LT(stamp, number) << text;
    EXPECT_NE(text.find("/>"), std::string::npos) << "no children: " << text;
    EXPECT_EQ(text.find("Param"), std::string::npos) << text;
}

TEST_F(EventRecords, LoadingClearsAMissingParameterAndKeepsOneFrame)
{
    GameEvent saved;
    saved.m_eventId = GE_FREE;
    saved.m_param2 = tkx::AIParam(CStr("road"));
    // A value other than 1, so that the check after loading shows the delay is not carried over.
    saved.m_frameDelay = 7;
    Saved(saved);
    auto node = test::NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(node.get(), "Event"));

    GameEvent loaded;
    // Filled beforehand: the saved event has no first parameter, and loading must clear this 5
    // instead of leaving it.
    loaded.m_param1 = tkx::AIParam(5);
    loaded.LoadFromXml(document.get(), node.get(), names);
    EXPECT_EQ(loaded.m_eventId, GE_FREE);
    EXPECT_TRUE(loaded.m_param1.IsUndefined());
    EXPECT_TRUE(loaded.m_param2 == saved.m_param2);
    EXPECT_EQ(loaded.m_frameDelay, 1);

    // An unknown name sets the id to 0; the GE_FREE from the first load must not survive.
    node->SetAttribute("EventID", "GE_NO_SUCH_EVENT");
    loaded.LoadFromXml(document.get(), node.get(), names);
    EXPECT_EQ(loaded.m_eventId, 0);
}

TEST_F(EventRecords, DescribeNamesTheObjectsOrTheirAbsence)
{
    Thing* recipient = NewThing();
    recipient->SetName(CStr("gate"));
    // Describe finds names through the container, so the recipient is added, while no object
    // stands behind the sender 4711.
    container->AddObject(recipient);
    GameEvent event;
    event.m_eventId = GE_OBJECT_DIE;
    event.m_recipient = recipient->GetId();
    event.m_sender = 4711;
    event.m_debugNum = 3;
    event.m_timeStamp = 2.0f;
    event.m_param1 = tkx::AIParam(7);
    // The undefined second parameter is left out, whereas the unset timeout is printed as 0.000.
    const std::string expected = "event 3 <GE_OBJECT_DIE> From:4711 ( object deleted )  To:" +
                                 std::to_string(recipient->GetId()) + " ( " + recipient->GetClassName() +
                                 " gate )  time:2.000 timeout = 0.000 Param1=" + event.m_param1.ToString().c_str();
    EXPECT_EQ(std::string(event.Describe(names).c_str()), expected);
}

}  // namespace
}  // namespace gltest
