// affix_gun: the game's affixes on the demo cannon "haulerCannon" in the gun slot CABIN_BIG_GUN of
// the demo vehicle "dustHauler" on the flat test level. The game logic has loaded the game
// folder's affixes file (CommonPaths "Affixes") with the level; the cannon (a test launcher of the
// game's prototype, support/demos/HeadlessHauler.h) takes two random affixes, one from each of
// the two groups of guns, and the check prints its display name, firing rate and price before and
// after, and the affix elements of its saved element, read back into a second cannon. The frame
// has no interface string table, so the display name shows the forms' text ids. It fails unless
// the prefix "Quick" is recorded and its form named first, the firing rate rose by 10 to 25 % of
// the prototype's and the price by the same fraction of the prototype's price (Property2PriceCoeff
// 1), the suffix "OfPrecision" (an Accuracy change, which only bullet launchers have) is left out,
// and the second cannon reads the prefix back by its name.
//   affix_gun [GAME_FOLDER]
#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/TestLauncher.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kGround = 0.0f;
constexpr int kAffixCount = 2;
const CVector kSpot(512.0f, 0.0f, 512.0f);
const char* const kSlot = "CABIN_BIG_GUN";

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin",          "hauler_basket",
                                          "hauler_wheel",   "hauler_shock_absorber", "hauler_cannon",
                                          "hauler_cannongun"};

struct Figures {
    std::string name;
    float firingRate;
    float price;
};

Figures Read(const ai::Gun& gun)
{
    return {gun.GetDisplayName().c_str(), gun.GetProperty("FiringRate").AsFloat(), gun.GetProperty("Price").AsFloat()};
}

void Print(const char* when, const Figures& figures)
{
    std::printf("%s: \"%s\", FiringRate %.3f, Price %.3f\n", when, figures.name.c_str(), double(figures.firingRate),
                double(figures.price));
}

// The affix children of the gun's saved element, printed; the names of its prefixes.
std::vector<std::string> SavedPrefixes(ai::Gun& gun, ref_ptr<tkx::cmn::XmlFile>& document,
                                       ref_ptr<tkx::cmn::XmlNode>& element)
{
    document = ref_ptr<tkx::cmn::XmlFile>(tkx::g_Kernel->CreateXmlFile());
    element = ai::NewElement(document.get(), "Object");
    gun.SaveToXml(document.get(), element.get());
    std::vector<std::string> prefixes;
    for (const char* tag : {"Prefix", "Suffix"})
        ai::ForEachChildElement(document.get(), element.get(), tag, [&](tkx::cmn::XmlNode* child) {
            std::printf("saved %s name=\"%s\" targetResource=\"%s\"\n", tag, child->GetAttribute("name"),
                        child->GetAttribute("targetResource"));
            if (std::string(tag) == "Prefix")
                prefixes.emplace_back(child->GetAttribute("name"));
        });
    return prefixes;
}

bool Check(const Figures& before, const Figures& after, const ai::Gun& cannon, const std::vector<std::string>& saved,
           const ai::Gun& loaded)
{
    bool ok = true;
    const auto expect = [&ok](bool holds, const char* text) {
        if (!holds)
            std::printf("FAIL: %s\n", text);
        ok = ok && holds;
    };
    const float prototypeRate = cannon.GetDefaultPropertyById(cannon.GetPropertyId("FiringRate")).AsFloat();
    const float prototypePrice = cannon.GetDefaultPropertyById(cannon.GetPropertyId("Price")).AsFloat();
    const float fraction = (after.firingRate - before.firingRate) / prototypeRate;
    std::printf("the firing rate rose by %.1f %% of the prototype's %.0f\n", double(fraction * 100.0f),
                double(prototypeRate));
    expect(cannon.GetPrefixes().size() == 1 && cannon.GetSuffixes().empty(), "one prefix and no suffix recorded");
    expect(after.name == "Quick_localizedform_0 " + before.name, "the prefix's form stands before the name");
    expect(fraction >= 0.10f - 1e-4f && fraction <= 0.25f + 1e-4f, "the firing rate rose by 10 to 25 %");
    expect(std::fabs(after.price - (before.price + prototypePrice * fraction)) < 0.01f, "the price rose with it");
    expect(saved == std::vector<std::string>{"Quick"}, "the saved element names the prefix");
    expect(loaded.GetPrefixes() == cannon.GetPrefixes(), "the second cannon reads the prefix back");
    expect(std::fabs(Read(loaded).firingRate - after.firingRate) < 0.001f, "and its firing rate");
    return ok;
}

bool ApplyAffixes(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "affix_gun"))
        return false;
    level.Start(kGround);
    if (!ai::GetObjServices().affixes) {
        std::printf("FAIL: no affix manager\n");
        return false;
    }
    ai::Vehicle* vehicle = testsupport::NewDemoHauler(kSpot, kGround);
    test::TestLauncher* cannon = vehicle ? testsupport::MountDemoGun(*vehicle, "haulerCannon", kSlot) : nullptr;
    test::TestLauncher* second = vehicle ? testsupport::MountDemoGun(*vehicle, "haulerCannon", "CABIN_SMALL_GUN") : nullptr;
    if (!cannon || !second) {
        std::printf("FAIL: no dustHauler with two haulerCannons\n");
        return false;
    }
    const Figures before = Read(*cannon);
    Print("before", before);
    cannon->ApplyRandomAffixes(kAffixCount);
    const Figures after = Read(*cannon);
    Print("after", after);
    ref_ptr<tkx::cmn::XmlFile> document;
    ref_ptr<tkx::cmn::XmlNode> element;
    const std::vector<std::string> saved = SavedPrefixes(*cannon, document, element);
    second->LoadFromXml(document.get(), element.get());
    Print("read back", Read(*second));
    return Check(before, after, *cannon, saved, *second);
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "affix_gun", kModels, ApplyAffixes,
                                         {"affixes applied", "affixes not applied"});
}
