// The collision self-test over the loaded vehicle-part prototypes' meshes: a line for each mesh
// with the fixed ray, then its contact count; nothing without vehicle parts.
#include "Core/script/ScriptMethod.h"
#include "Core/script/sArgStack.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/TestScriptFuncs.h"
#include "GameLogic/PartsWorldFixture.h"

#include <string>
#include <vector>

namespace testscriptfuncstest {
namespace {

using Lines = std::vector<std::string>;

// The native's return code for the arguments (script numbers are floats).
struct NativeCall {
    // The stack is emptied first, so nothing is left from the call before, and the arguments are
    // pushed from left to right. Without arguments the native gets an empty stack.
    template <class... Args> int operator()(ScriptNative native, const Args&... args)
    {
        stack.Reset();
        (Push(args), ...);
        return native(stack);
    }
    void Push(float value) { stack.PushIn().SetFloat(value); }
    void Push(const char* text) { stack.PushIn().SetString(text); }
    sArgStack stack;
};

// Gives at most one entry for each line, cut to begin at the part: "prefix Num contacts: 2"
// becomes "Num contacts: 2", so the checks do not depend on what the log puts in front.
Lines LinesWith(const std::string& text, const std::string& part)
{
    Lines found;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // A last line without a line break is taken up to the end of the text, and start then
        // moves to the text's size, which ends the loop.
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find(part) != std::string::npos)
            found.push_back(line.substr(line.find(part)));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return found;
}

class SegmentStab : public partsworld::PartsWorld {
protected:
    NativeCall call;
};

TEST_F(SegmentStab, EveryMeshOfEveryVehiclePartIsRayedAndItsContactsLogged)
{
    // The crate is no vehicle part and must add no line; the chassis counts as one. The expected
    // totals are taken from the loaded prototypes, so they follow the models.
    Load("<Item Class='Crate' Name='box'/>"
         "<Item Class='VehiclePart' Name='cabin' ModelFile='dmgCabin' Mass='2'/>"
         "<Item Class='Chassis' Name='chassis' ModelFile='hauler_chassis' Mass='20'/>");
    const size_t cabinMeshes = Prototype<ai::VehiclePartPrototypeInfo>("cabin").GetCollisionMeshes().size();
    const size_t chassisMeshes = Prototype<ai::VehiclePartPrototypeInfo>("chassis").GetCollisionMeshes().size();
    // More than one mesh in the cabin makes sure the native goes through all meshes of a part and
    // not just the first.
    ASSERT_GT(cabinMeshes, 1u);
    ASSERT_GT(chassisMeshes, 0u);

    // The mark is set after loading, so the text read back holds only what the native logged.
    const size_t mark = testlog::Mark();
    EXPECT_EQ(call(&TestSegmentStab), kNativeRan);
    const std::string log = testlog::Since(mark);

    const Lines colliding = LinesWith(log, "Colliding prototype ");
    const Lines counts = LinesWith(log, "Num contacts: ");
    // An assertion and not an expectation, because the entries are indexed below.
    ASSERT_EQ(colliding.size(), cabinMeshes + chassisMeshes);
    ASSERT_EQ(counts.size(), colliding.size());
    EXPECT_EQ(colliding[0], "Colliding prototype PrototypeInfo name = 'cabin', mesh 0, rayPos = -3.184 -2.686 -1.372, "
                            "rayDir = 0.699 0.674 0.239");
    // The cabin's lines come first, one for each mesh, so index cabinMeshes is the first line of
    // the chassis; with three cabin meshes that would be entry 3.
    EXPECT_EQ(colliding[cabinMeshes], "Colliding prototype PrototypeInfo name = 'chassis', mesh 0, rayPos = -3.184 "
                                      "-2.686 -1.372, rayDir = 0.699 0.674 0.239");
    // The ray starts outside the part models: a missed bounds box counts 0; the counts are the
    // collider's, at most three.
    int zeros = 0;
    for (const std::string& count : counts) {
        // Skips the label and reads the number behind it: "Num contacts: 2" gives 2.
        const int n = std::stoi(count.substr(std::string("Num contacts: ").size()));
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 3);
        zeros += n == 0;
    }
    // At least one mesh must be missed, so the case of zero contacts is really covered.
    EXPECT_GT(zeros, 0);
}

TEST_F(SegmentStab, WithoutVehiclePartsNothingIsLoggedAndArgumentsRefuse)
{
    Load("<Item Class='Crate' Name='box'/>");
    const size_t mark = testlog::Mark();
    EXPECT_EQ(call(&TestSegmentStab), kNativeRan);
    // A surplus argument is refused. Both calls come after the mark, so the check below covers the
    // two of them.
    EXPECT_EQ(call(&TestSegmentStab, 1.0f), kNativeRefused);
    EXPECT_EQ(testlog::Since(mark).find("Colliding"), std::string::npos);
}

}  // namespace
}  // namespace testscriptfuncstest
