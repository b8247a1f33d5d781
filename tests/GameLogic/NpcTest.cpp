// Town characters: the barman's answers on the town's quests (and a client's), the properties by
// name and their defaults, the spoken count's XML and the current person of the dialogue scripts.
#include "TownQuestWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

namespace npctest {
namespace {

using ai::Npc;

// Builds two towns with a bar holding a barman and one ordinary client, so each test can set the
// barman's answers beside those of another person in the same bar.
class Npcs : public townquestworld::TownQuestWorld {
protected:
    Npcs()
    {
        town = NewTown("Oasis", CVector(0, 0, 0));
        target = NewTown("Quarry", CVector(0, 0, 2500));
        bar = New<ai::Bar>("bar");
        town->AddChild(bar);
        // The barman is looked up by the bar's stored id only after this update. A failed lookup
        // would leave barman null, which the first test asserts against before using it.
        bar->Update(0.04f, 0);
        barman = static_cast<Npc*>(container->GetEntityByObjId(bar->GetBarmanId()));
        client = New<Npc>("NPC");
        bar->AddChild(client);
    }
    // Goes from name to id to value, the same route the tests take for writing.
    tkx::AIParam Property(const Npc& npc, const char* name) { return npc.GetPropertyById(npc.GetPropertyId(name)); }

    ai::Town* town = nullptr;
    ai::Town* target = nullptr;
    ai::Bar* bar = nullptr;
    Npc* barman = nullptr;
    Npc* client = nullptr;
};

TEST_F(Npcs, OnlyTheBarmanOffersTheTownsQuests)
{
    ASSERT_NE(barman, nullptr);
    EXPECT_FALSE(barman->HasDynamicQuests()) << "no quest yet";
    ai::DynamicQuest* quest = manager.CreateQuest(ai::DQT_REACH, target->GetId(), town->GetId());
    ASSERT_NE(quest, nullptr);
    EXPECT_TRUE(barman->HasDynamicQuests());
    EXPECT_TRUE(barman->HasNotTakenDynamicQuests());
    EXPECT_FALSE(client->HasDynamicQuests());
    EXPECT_FALSE(client->HasNotTakenDynamicQuests());

    // Failing the quest separates the two questions: it still counts as listed, but no longer as
    // one waiting to be taken.
    quest->SetStatus(ai::DQS_FAILED);
    EXPECT_TRUE(barman->HasDynamicQuests()) << "a settled quest is still listed";
    EXPECT_FALSE(barman->HasNotTakenDynamicQuests());
}

TEST_F(Npcs, PropertiesReadBackByTheirNames)
{
    // The lower-case spelling does not match a type name, so the person is still a client; the
    // upper-case one below is accepted and reads back unchanged.
    client->SetPropertyById(client->GetPropertyId("NpcType"), tkx::AIParam(CStr("barman")));
    EXPECT_EQ(client->GetNpcType(), ai::NPC_CLIENT) << "the name's case counts";
    client->SetPropertyById(client->GetPropertyId("NpcType"), tkx::AIParam(CStr("BARMAN")));
    EXPECT_EQ(Property(*client, "NpcType").ToString(), "BARMAN");
    // Comma, semicolon and blank all separate names, and the blank after a comma makes no empty
    // entry: "a, b;c" gives three names, which read back joined by single blanks.
    client->SetPropertyById(client->GetPropertyId("helloReplyNames"), tkx::AIParam(CStr("a, b;c")));
    EXPECT_EQ(Property(*client, "helloReplyNames").ToString(), "a b c");
    EXPECT_EQ(client->GetHelloReplyNames().size(), 3u);

    EXPECT_EQ(client->GetModelName(), ai::g_GlobalProperties.m_barmanModelName);
    tkx::AIParam model;
    // The default by index is a fixed "mask1", while the live object above took its model from the
    // global properties, so the two must not be expected to agree.
    ASSERT_TRUE(client->GetDefaultPropertyByIndex(client->GetPropertyId("ModelName"), model));
    EXPECT_EQ(model.ToString(), "mask1");
    // These ids are pinned as numbers, so a change that shifts the numbering of the properties
    // fails here.
    EXPECT_EQ(client->GetPropertyId("skin"), 46);
    EXPECT_EQ(client->GetPropertyId("cfg"), 47);
}

TEST_F(Npcs, TheCurrentPersonIsPublishedWhileSet)
{
    const CStr global("g_CurrentNpc");
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject(global), nullptr);
    Npc::SetCurrentNpc(client);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject(global), client);
    EXPECT_EQ(Npc::GetCurrentNpc(), client);
    Npc::SetCurrentNpc(barman);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject(global), barman);
    Npc::SetCurrentNpc(nullptr);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject(global), nullptr);
    EXPECT_EQ(Npc::GetCurrentNpc(), nullptr);

    // A current person that goes is no longer published.
    Npc::SetCurrentNpc(client);
    // Remove only marks the person; the object goes at DeleteMarkedObjects. From there on client
    // dangles, so the checks compare with null and do not touch it.
    client->Remove();
    container->DeleteMarkedObjects();
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject(global), nullptr);
    EXPECT_EQ(Npc::GetCurrentNpc(), nullptr);
}

}  // namespace
}  // namespace npctest
