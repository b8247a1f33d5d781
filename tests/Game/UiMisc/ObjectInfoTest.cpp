// The records of towns and passages: their "Object" element by kind, the prices a town keeps or
// drops on leaving its level, and what a record of a vanished prototype keeps. The town class is
// found by its name "Town": a double of it stands in here.
#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/UiManager/UiEvents.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "LevelInfoFixture.h"

namespace levelinfotest {

namespace {

// Reads ObjectInfo records from small XML elements, writes one back, and checks which data each
// kind of record keeps. A record's kind follows from its prototype name, so the fixture registers
// the two classes, loads one prototype of each and publishes the prototype manager before a test
// reads anything. The first two tests go through Read; the last builds its towns by hand and sends
// a level event through the level manager of the base fixture. This double matters to the tests
// only through the name in its class descriptor.
class TownDouble : public ai::Obj {
public:
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// The parent is given as the function ai::Obj::StaticClass, not as its result, so initialising
// this static calls nothing in another source file.
tkx::Class TownDouble::s_class = {"Town", sizeof(TownDouble), nullptr, &ai::Obj::StaticClass};

// Prototypes are only looked up here, by name and class. No test creates an object from one, so a
// null result is enough.
class RecordOnly : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return nullptr; }
};

// The class name is ignored: the town and the passage get the same record type, and only their
// Class attribute tells them apart.
ai::PrototypeInfo* MakeRecord(const CStr&) { return new RecordOnly; }

}  // namespace

class ObjectInfoTest : public LevelInfoTest {
protected:
    ObjectInfoTest()
    {
        // The kernel outlives the fixture, which is built anew for each test. A class registered
        // by an earlier test is found by its name and left alone.
        for (tkx::Class* cl : {&TownDouble::s_class, ai::Location::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        folder.Write("objects.xml", R"(<Prototypes>
            <Item Class="Town" Name="dustTown" />
            <Item Class="Location" Name="exit" />
        </Prototypes>)");
        // The items refer to their classes by name, so this comes after the registration above.
        prototypes.LoadFromFile((folder / "objects.xml").c_str());
        ai::SetPrototypeManager(&prototypes);
        file = ref_ptr<tkx::cmn::XmlFile>(tkx::g_Kernel->CreateXmlFile());
    }
    // The global points at a member. The destructor body runs before the members are destroyed, so
    // the pointer is withdrawn while the manager still exists.
    ~ObjectInfoTest() override { ai::SetPrototypeManager(nullptr); }

    // A record read from an "Object" element of the attributes and content.
    std::unique_ptr<ObjectInfo> Read(const std::string& element)
    {
        // The counter gives each read its own file: four reads in one test write object1.xml to
        // object4.xml.
        const std::string path = folder.Write("object" + std::to_string(++m_reads) + ".xml", element);
        ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), nullptr));
        EXPECT_TRUE(document);
        // EXPECT_TRUE only records the failure, and ASSERT_TRUE cannot be used in a function that
        // returns a value, so the early return keeps the null document from being used.
        if (!document)
            return nullptr;
        ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
        EXPECT_TRUE(document->FirstChild(node.get(), "Object"));
        auto info = std::make_unique<ObjectInfo>();
        // A refused load comes back as null, which the tests use to check for rejected elements.
        return info->LoadFromXml(document.get(), node.get()) ? std::move(info) : nullptr;
    }
    ref_ptr<tkx::cmn::XmlNode> Write(const ObjectInfo& info)
    {
        // The element belongs to the fixture's file but is not attached to any tree; the returned
        // reference is what the caller reads it through.
        ref_ptr<tkx::cmn::XmlNode> node(file->CreateNode(tkx::cmn::XML_ELEMENT, "Object"));
        EXPECT_TRUE(info.SaveToXml(node.get(), file.get()));
        return node;
    }

    ai::PrototypeManager prototypes {&MakeRecord};
    ref_ptr<tkx::cmn::XmlFile> file;
    int m_reads = 0;
};

TEST_F(ObjectInfoTest, ATownKeepsItsFirstPriceOfEachIdAndNoPassageData)
{
    std::unique_ptr<ObjectInfo> town = Read(R"(<Object Name="Dust" LevelName="demo" PrototypeName="dustTown"
        IsRuined="1" IsPricesPersistant="yes" PassageAddress="demo2 arrive" Position="1 2 3">
        <SavePrices><Price Value="5 4" /><Price PrototypeId="7" Value="10 8" /><Price PrototypeId="7" Value="99 99" />
        </SavePrices></Object>)");
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->IsTown());
    EXPECT_FALSE(town->IsLocation());
    EXPECT_EQ(town->m_belong, ObjectInfo::kDefaultBelong);
    ASSERT_NE(town->GetPrices(), nullptr);
    // The price without a PrototypeId is stored under -1. Id 7 occurs twice: 10 and 8 stay, 99 and
    // 99 are ignored.
    EXPECT_EQ(*town->GetPrices(), (ObjectInfo::Prices{{-1, {5.0f, 4.0f}}, {7, {10.0f, 8.0f}}}));
    EXPECT_TRUE(town->m_isRuined);
    EXPECT_TRUE(town->m_isPricesPersistant);
    EXPECT_TRUE(town->m_passageAddress.IsEmpty()) << "passage data only for locations";
    EXPECT_FALSE(town->RefreshPrices()) << "not bound to a live town";
    const ref_ptr<tkx::cmn::XmlNode> written = Write(*town);
    EXPECT_STREQ(written->GetAttribute("Position"), "1.000 2.000 3.000");
    // A missing attribute reads as a null pointer, not as empty text, hence the comparison with
    // nullptr.
    EXPECT_EQ(written->GetAttribute("PassageAddress"), nullptr);
    EXPECT_STREQ(written->GetAttribute("IsRuined"), "1");
}

TEST_F(ObjectInfoTest, APassageKeepsItsAddressAndAVanishedPrototypeLoadsPlain)
{
    std::unique_ptr<ObjectInfo> exit =
        Read(R"(<Object Name="QuarryExit" LevelName="demo" PrototypeName="exit" PassageAddress="demo2 arrive" IsActive="1" />)");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->IsLocation());
    ASSERT_NE(exit->GetPassageAddress(), nullptr);
    EXPECT_STREQ(exit->GetPassageAddress()->c_str(), "demo2 arrive");
    // Null means that the record is no town. A town without prices gives an empty map instead, as
    // the last test shows.
    EXPECT_EQ(exit->GetPrices(), nullptr);
    // No prototype is called "removed", so the record is of neither kind. It still loads, but the
    // attributes that belong to one kind are skipped.
    std::unique_ptr<ObjectInfo> gone =
        Read(R"(<Object Name="Old" LevelName="demo" PrototypeName="removed" PassageAddress="x y" IsRuined="1" />)");
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->IsTown() || gone->IsLocation());
    EXPECT_TRUE(gone->m_passageAddress.IsEmpty());
    EXPECT_FALSE(gone->m_isRuined);
    EXPECT_EQ(Read(R"(<Object LevelName="demo" />)"), nullptr);
    EXPECT_EQ(Read(R"(<Object Name="NoLevel" />)"), nullptr);
}

TEST_F(ObjectInfoTest, LeavingALevelDropsThePricesThatAreNotPersistent)
{
    Make();
    for (const bool persistent : {false, true}) {
        auto town = std::make_unique<ObjectInfo>();
        town->m_name = persistent ? "Keeps" : "Drops";
        town->m_levelName = "demo";
        town->m_prototypeName = "dustTown";
        // An id set by hand makes the record look bound to an object, so the -1 at the end can
        // only come from leaving the level.
        town->m_objectId = 5;
        town->m_isPricesPersistant = persistent;
        EXPECT_TRUE(town->SetPrice(3, 10, 8));
        ASSERT_TRUE(levels->AddObjectInfo(town));
    }
    // Both records lie on the level being left, so they differ only in the persistence flag.
    levels->level = "demo";
    levels->OnInterfaceEvent(UIE_LEVEL_LEFT_KEEP_DATA, {});
    EXPECT_TRUE(levels->GetObjectInfo("demo", "Drops")->GetPrices()->empty());
    EXPECT_EQ(levels->GetObjectInfo("demo", "Keeps")->GetPrices()->size(), 1u);
    EXPECT_EQ(levels->GetObjectInfo("demo", "Keeps")->m_objectId, -1) << "unbound once the level is left";
}

}  // namespace levelinfotest
