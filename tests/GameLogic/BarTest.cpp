// Bars: the barman made on a running update and named after the bar, a second barman refused, a
// bar without a barman of its own, the barman's leaving, the missing prototype and a prototype
// copied from its parent.
#include "TownQuestWorldFixture.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace bartest {
namespace {

using ai::Bar;
using ai::Npc;

// Drives bars by hand through Update and AddChild and follows the barman by the id the bar keeps.
// That id is set when the bar makes or accepts a barman and becomes invalid again when he is
// removed.
class Bars : public townquestworld::TownQuestWorld {
protected:
    Bars()
        : TownQuestWorld("<Item Class='Bar' Name='copiedBar' ParentPrototype='quietBar'/>"
                         "<Item Class='Bar' Name='plainBar'/>")
    {
    }

    // The name is set after creation but has to be there before the first running update, because
    // the barman's name is built from it.
    Bar* NewBar(const char* prototype, const char* name)
    {
        auto* bar = New<Bar>(prototype);
        container->SetObjName(bar->GetId(), CStr(name));
        return bar;
    }
    // The type must be set before the npc is added to a bar, since AddChild treats a barman
    // differently from a client.
    Npc* NewNpc(int type, const char* name)
    {
        auto* npc = New<Npc>("NPC");
        container->SetObjName(npc->GetId(), CStr(name));
        npc->SetNpcType(type);
        return npc;
    }
    Npc* Barman(const Bar& bar) { return dynamic_cast<Npc*>(container->GetEntityByObjId(bar.GetBarmanId())); }
};

TEST_F(Bars, TheFirstRunningUpdateMakesTheBarmanNamedAfterTheBar)
{
    Bar* bar = NewBar("bar", "Saloon");
    bar->Update(0.0f, 0);
    EXPECT_EQ(bar->GetBarmanId(), ai::INVALID_ID) << "no time passed";
    bar->Update(0.04f, 0);
    Npc* barman = Barman(*bar);
    ASSERT_NE(barman, nullptr);
    EXPECT_EQ(barman->GetName(), "Saloon_Barman");
    EXPECT_EQ(barman->GetNpcType(), ai::NPC_BARMAN);
    EXPECT_EQ(barman->GetParent(), bar);
    bar->Update(0.04f, 0);
    EXPECT_EQ(bar->GetNpcs().size(), 1u) << "one barman only";

    test::LogCapture log;
    Npc* second = NewNpc(ai::NPC_BARMAN, "Second");
    Npc* client = NewNpc(ai::NPC_CLIENT, "Client");
    // The refused barman is marked as no longer alive at once, and the bar's stored id still
    // points to the first one.
    bar->AddChild(second);
    bar->AddChild(client);
    EXPECT_THAT(log.texts(), ::testing::Contains("Bar::AddChild warning - the barman already exists; dublicate "
                                                 "barman-npc Second would be deleted"));
    EXPECT_FALSE(second->IsAlive());
    EXPECT_TRUE(client->IsAlive());
    EXPECT_EQ(Barman(*bar), barman);

    // The barman leaves: the next update makes a new one.
    EXPECT_TRUE(bar->RemoveChild(barman));
    EXPECT_FALSE(bar->RemoveChild(client)) << "a client is no barman";
    EXPECT_EQ(bar->GetBarmanId(), ai::INVALID_ID);
    // The removed barman still exists as an object and would keep the name "Saloon_Barman".
    // Renaming him frees it for the replacement that the next update makes.
    container->SetObjName(barman->GetId(), CStr("Gone"));
    bar->Update(0.04f, 0);
    ASSERT_NE(Barman(*bar), nullptr);
    EXPECT_NE(Barman(*bar), barman);
}

TEST_F(Bars, ABarWithoutItsOwnBarmanTakesOneAdded)
{
    Bar* bar = NewBar("quietBar", "Cellar");
    // Time passes here, yet no barman appears: this prototype turns off the bar's own. The slot is
    // merely empty, so an added barman is accepted.
    bar->Update(0.04f, 0);
    EXPECT_EQ(bar->GetBarmanId(), ai::INVALID_ID);
    Npc* barman = NewNpc(ai::NPC_BARMAN, "Hired");
    bar->AddChild(barman);
    EXPECT_EQ(Barman(*bar), barman);
}

TEST_F(Bars, APrototypeWithAParentCopiesItsKindAndItsBarman)
{
    // The copied prototype states neither value itself, so the bar type and the missing barman
    // both come from 'quietBar'. 'plainBar' has no parent and shows the defaults, an unknown type
    // and a barman.
    const auto& copied = Prototype<ai::BarPrototypeInfo>("copiedBar");
    EXPECT_EQ(copied.GetBuildingType(), ai::BT_BAR);
    EXPECT_FALSE(copied.WithBarman());
    const auto& plain = Prototype<ai::BarPrototypeInfo>("plainBar");
    EXPECT_EQ(plain.GetBuildingType(), ai::BT_UNKNOWN);
    EXPECT_TRUE(plain.WithBarman());
}

// Builds the same world without the prototype that bars need to make their barman.
class BarsWithoutABarmanPrototype : public townquestworld::TownQuestWorld {
protected:
    BarsWithoutABarmanPrototype() : TownQuestWorld("", false) {}
};

TEST_F(BarsWithoutABarmanPrototype, TheMissingPrototypeIsLoggedOncePerBar)
{
    auto* first = New<Bar>("bar");
    auto* second = New<Bar>("bar");
    test::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        first->Update(0.04f, 0);
        second->Update(0.04f, 0);
    }
    // Six updates in all could each log. Two messages mean one per bar: a message per update would
    // give 6, and one shared by all bars would give 1.
    EXPECT_EQ(log.texts().size(), 2u) << ::testing::PrintToString(log.texts());
    EXPECT_EQ(first->GetBarmanId(), ai::INVALID_ID);
}

}  // namespace
}  // namespace bartest
