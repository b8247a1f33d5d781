// Barricades loaded from live-world elements with a seeded generator: the roll against the
// probability, the object's own attribute, the bounds of the property, what a save writes, no
// roll in a saved game and a new roll at every load.
#include "PrefabWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Barricade.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace barricadetest {
namespace {

using ai::Barricade;

// 'gate' names no probability and so has the default of 1. 'coin' and 'never' give the even chance
// and the zero chance.
constexpr const char* kPrototypes = "<Item Class='Team' Name='settlementTeam'/>"
                                    "<Item Class='Crate' Name='box'/>"
                                    "<Item Class='Barricade' Name='gate'><ObjInfos><ObjInfo Prototype='box'/></ObjInfos></Item>"
                                    "<Item Class='Barricade' Name='coin' Probability='0.5'/>"
                                    "<Item Class='Barricade' Name='never' Probability='0'/>";

// Loads barricades from hand-made elements again and again and counts how many survive their roll.
// All draws come from one seeded generator, so results depend on the order and number of draws
// made since the seed.
class Barricades : public prefabworld::PrefabWorld {
protected:
    Barricades()
    {
        // The properties are registered before the prototypes are loaded.
        Barricade::RegisterProperties();
        Load(kPrototypes);
        tkx::SRand(151);
    }
    // One test switches the container to the saved-game mode, in which no roll is made, so level
    // mode is put back however the test ended.
    ~Barricades() override { container->SetSaveMode(ai::SAVE_MODE_LEVEL); }

    // Whether the barricade of the element's attributes is still there after its load.
    bool Stays(const std::string& attributes)
    {
        ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
        ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
        ParseAttributes(element.get(), attributes);
        ai::Obj* obj = container->GetEntityByObjId(scene->LoadObject(document.get(), element.get()));
        if (obj)
            obj->BuildIfNeeded();
        // The result has to be taken before Remove, which also ends the life of a barricade that
        // won its roll. The deletion afterwards clears the world, so that the next load can use
        // the same names.
        const bool stays = obj && obj->IsAlive();
        if (obj)
            obj->Remove();
        container->DeleteMarkedObjects();
        return stays;
    }
    // Reads words of the form key=value separated by single spaces, without quotes. In
    // "Prototype=gate Probability=0" the first '=' is at 9 and the space at 14, so the value has
    // 14 - 9 - 1 = 4 characters and the next word starts at 15. Every word needs its '=', and a
    // value cannot contain a space.
    static void ParseAttributes(tkx::cmn::XmlNode* element, const std::string& attributes)
    {
        size_t at = 0;
        while (at < attributes.size()) {
            const size_t equals = attributes.find('=', at);
            const size_t end = attributes.find(' ', equals);
            element->SetAttribute(attributes.substr(at, equals - at).c_str(),
                                  attributes.substr(equals + 1, end == std::string::npos ? end : end - equals - 1).c_str());
            at = end == std::string::npos ? attributes.size() : end + 1;
        }
    }
    int StaysOf(const std::string& attributes, int loads)
    {
        int stayed = 0;
        for (int i = 0; i < loads; ++i)
            stayed += Stays(attributes) ? 1 : 0;
        return stayed;
    }
};

TEST_F(Barricades, TheRollKeepsABarricadeByItsProbability)
{
    EXPECT_EQ(StaysOf("Prototype=gate", 200), 200);
    // A draw of exactly 0 would keep even this barricade, so the count of 0 relies on the
    // fixture's seed giving no such draw in these loads.
    EXPECT_EQ(StaysOf("Prototype=never", 200), 0);
    // About 1000 of 2000 are expected with a standard deviation near 22, so the limits leave more
    // than four deviations on each side.
    const int halves = StaysOf("Prototype=coin", 2000);
    EXPECT_GE(halves, 900);
    EXPECT_LE(halves, 1100);
    // The object's attribute is applied before the roll.
    EXPECT_EQ(StaysOf("Prototype=gate Probability=0", 200), 0);
}

TEST_F(Barricades, ProbabilityZeroStaysOnlyForADrawOfZero)
{
    // Looks for a seed whose first draw is 0. This shows that a draw equal to the probability
    // still keeps the barricade.
    unsigned seed = 1;
    for (;; ++seed) {
        tkx::SRand(seed);
        if (tkx::Rand() == 0)
            break;
    }
    // The search used up the zero draw, so the seed is set again. The roll must be the first draw
    // of the load for this to work.
    tkx::SRand(seed);
    EXPECT_TRUE(Stays("Prototype=never"));
}

TEST_F(Barricades, ALostRollRemovesTheMembersAndTheTeam)
{
    // Proves that the same barricade stays without the attribute, so that its absence below is due
    // to the lost roll. Stays also removes it, which frees the name.
    ASSERT_TRUE(Stays("Prototype=gate Name=Gate"));
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
    ParseAttributes(element.get(), "Prototype=gate Name=Gate Probability=0");
    ref_ptr<tkx::cmn::XmlNode> child = ai::NewElement(document.get(), "Object");
    ParseAttributes(child.get(), "Prototype=box Name=Gate_Child1");
    element->AppendChild(child.get());
    // The object can still be found by its id right after the load. The members and the team are
    // gone by name once the marked objects are deleted.
    container->GetEntityByObjId(scene->LoadObject(document.get(), element.get()))->BuildIfNeeded();
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjName("Gate"), nullptr);
    EXPECT_EQ(container->GetEntityByObjName("Gate_Child1"), nullptr);
    EXPECT_EQ(container->GetEntityByObjName("Gate_Team"), nullptr);
}

TEST_F(Barricades, TheProbabilityIsHeldInsideZeroToOneAndSavedWheneverNotOne)
{
    auto* coin = New<Barricade>("coin", "Coin");
    EXPECT_FLOAT_EQ(coin->GetProbability(), 0.5f);
    auto saved = [&]() {
        ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
        ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
        // The object is saved more than once in this test, so its saved flag is reset before each
        // save.
        coin->ResetSavedFlag();
        coin->SaveToXml(document.get(), element.get());
        const char* value = element->GetAttribute("Probability");
        return std::string(value ? value : "(none)");
    };
    EXPECT_NE(saved(), "(none)");
    // Values outside the range are clamped and not refused: 1.5 is held as 1 and -0.5 as 0.
    for (const auto& [set, held] : {std::pair{1.5f, 1.0f}, std::pair{-0.5f, 0.0f}, std::pair{0.25f, 0.25f}}) {
        coin->SetPropertyById(78, tkx::AIParam(set));
        EXPECT_FLOAT_EQ(coin->GetProbability(), held) << set;
    }
    // What decides the writing is the value 1. The 0.5 saved earlier was written although it
    // equals the prototype's own.
    coin->SetPropertyById(78, tkx::AIParam(1.0f));
    EXPECT_EQ(saved(), "(none)");
}

TEST_F(Barricades, ASavedGameRestoresWithoutARollAndEveryLevelLoadRollsAgain)
{
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    // In level mode this prototype loses its rolls, so 50 survivors out of 50 mean that no roll
    // was made.
    EXPECT_EQ(StaysOf("Prototype=never", 50), 50);
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    const int stayed = StaysOf("Prototype=coin", 50);
    EXPECT_GT(stayed, 0);
    EXPECT_LT(stayed, 50);
}

}  // namespace
}  // namespace barricadetest
