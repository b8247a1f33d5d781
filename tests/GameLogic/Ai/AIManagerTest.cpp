/*
 * Drives one AI manager from C++ and from scripts and checks its tables of matrices, functions and
 * signal names. For an unknown .lua name GetMatrix calls the script function ReadMatrix. The
 * fixture installs a version that counts its calls and takes its result from readResult, which a
 * test can redefine. The manager remembers failures as well as matrices, so many tests ask twice
 * and compare the read count or the log. The scripts reach the manager through the global object
 * g_AIManager, which must be registered before they run.
 */
#include "GameLogic/Ai/AIFixture.h"

#include "Core/script/ScriptError.h"
#include "Core/script/sArgStack.h"

#include <gtest/gtest.h>

namespace gltest {
namespace {

using namespace ai;

// A ReadMatrix that counts its calls and returns what the test's global readResult function
// gives.
constexpr const char* kCountingReadMatrix = R"(
readCount = 0
function ReadMatrix(fileName)
    readCount = readCount + 1
    lastFile = fileName
    return readResult()
end
function readResult()
    return GET_GLOBAL_OBJECT("g_AIManager"):CreateNewDecisionMatrix()
end
function currentReadCount()
    return readCount
end
)";

// Running the script text again for each test sets readCount back to 0. The destructor clears the
// two globals that would otherwise stay behind in the script server.
class AIManagerTest : public AIWorld {
protected:
    AIManagerTest() { EXPECT_EQ(Server().Execute(kCountingReadMatrix, "ai_manager_test"), SCRIPT_OK); }
    ~AIManagerTest() override { Server().Execute("ReadMatrix = nil readResult = nil", "ai_manager_test"); }

    // The count is fetched through a script function because CallFunction hands back return
    // values. Script numbers arrive as floats, hence the cast.
    int ReadCount()
    {
        sArgStack count;
        EXPECT_EQ(Server().CallFunction("currentReadCount", count, 1), SCRIPT_OK);
        return static_cast<int>(count.NextOut().GetFloat());
    }
};

// "void" holds index 0 from the start with no matrix behind it. Its null is a known answer, so it
// causes neither a read nor a log line.
TEST_F(AIManagerTest, VoidIsTheFirstMatrixAndIsNeverRead)
{
    test::LogCapture log;
    EXPECT_EQ(manager->FindMatrix("void"), 0);
    EXPECT_EQ(manager->GetMatrix("void"), nullptr);
    EXPECT_EQ(manager->GetMatrixAt(0), nullptr);
    EXPECT_EQ(ReadCount(), 0);
    EXPECT_TRUE(log.texts().empty());
    // FindMatrix only looks a name up; it does not load it.
    EXPECT_EQ(manager->FindMatrix("missing.lua"), AI_NONE);
}

TEST_F(AIManagerTest, EachFileIsReadOnceAndKeepsItsIndex)
{
    DecisionMatrix* first = manager->GetMatrix("data\\ai\\team.lua");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->GetMatrix("data\\ai\\team.lua"), first);
    EXPECT_EQ(ReadCount(), 1);
    const int index = manager->FindMatrix("data\\ai\\team.lua");
    // The first file gets index 1 because "void" has 0. Indices on either side of the table, here
    // -1 and 2, give null.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(manager->GetMatrixAt(index), first);
    EXPECT_EQ(manager->GetMatrixAt(-1), nullptr);
    EXPECT_EQ(manager->GetMatrixAt(2), nullptr);

    // Scripts reach the same matrix by name.
    ASSERT_EQ(Server().Execute("loaded = GET_GLOBAL_OBJECT('g_AIManager'):LoadMatrix('data\\\\ai\\\\team.lua')\n"
                               "function loadedMatrix() return loaded end",
                               "ai_manager_test"),
              SCRIPT_OK);
    sArgStack stack;
    ASSERT_EQ(Server().CallFunction("loadedMatrix", stack, 1), SCRIPT_OK);
    // The script receives the very object that C++ holds, and asking from there does not cause a
    // second read.
    EXPECT_EQ(stack.NextOut().GetObject(), first);
    EXPECT_EQ(ReadCount(), 1);
}

// The extension is the name from its first "." on; any other than ".lua" is refused once and
// remembered without a matrix.
TEST_F(AIManagerTest, NamesWithoutTheLuaExtensionAreRefusedOnce)
{
    // "./team.lua" fails because its first dot is the leading one, and "team.lua.bak" because
    // everything from the first dot counts, giving ".lua.bak". The empty name and "team" have no
    // extension.
    for (const char* name : {"team.ai", "./team.lua", "", "team", "team.lua.bak"}) {
        test::LogCapture log;
        EXPECT_EQ(manager->GetMatrix(name), nullptr) << name;
        EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: old-style matrices in *.ai are not supportted."})
            << name;
        EXPECT_EQ(log.LetterOf("Error: old-style matrices in *.ai are not supportted."), 'E');
        EXPECT_NE(manager->FindMatrix(name), AI_NONE) << name;
        EXPECT_EQ(manager->GetMatrix(name), nullptr) << name;
        // The second request is answered from the table, so the error is still logged once.
        EXPECT_EQ(log.texts().size(), 1u) << name;
    }
    EXPECT_EQ(ReadCount(), 0);
}

TEST_F(AIManagerTest, ReadMatrixResultsOtherThanOneMatrixAreRemembered)
{
    // ReadMatrix must return exactly one value, and it must be a decision matrix. The last case
    // returns a genuine script object of another class, which is refused like a number or nil.
    const struct {
        const char* result;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {"Error in return results: invalid number of return values"}},
        {"return GET_GLOBAL_OBJECT('g_AIManager'):CreateNewDecisionMatrix(), 2",
         {"Error in return results: invalid number of return values"}},
        {"return 7", {"Error in return results: invalid type of return value"}},
        {"return nil", {"Error in return results: invalid type of return value"}},
        {"return {}", {"Error in return results: invalid type of return value"}},
        {"return GET_GLOBAL_OBJECT('g_AIManager')", {"Error in return results: invalid type of return value"}},
    };
    int count = 0;
    for (const auto& c : cases) {
        // Each case needs a name of its own, since a remembered null would be returned without
        // calling the new readResult.
        const std::string name = "case" + std::to_string(count) + ".lua";
        ASSERT_EQ(Server().Execute(("function readResult() " + std::string(c.result) + " end").c_str(), "case"),
                  SCRIPT_OK);
        test::LogCapture log;
        EXPECT_EQ(manager->GetMatrix(name.c_str()), nullptr) << c.result;
        EXPECT_EQ(log.texts(), c.lines) << c.result;
        EXPECT_EQ(log.LetterOf(c.lines.front()), 'E');
        EXPECT_EQ(manager->GetMatrix(name.c_str()), nullptr);
        // Two requests were made for this name, yet the count rises by one.
        EXPECT_EQ(ReadCount(), ++count) << c.result;
        EXPECT_NE(manager->FindMatrix(name.c_str()), AI_NONE);
    }
}

// The script server logs its error first. The failed call leaves no return value, so the complaint
// about their number follows; only the first and last lines are checked.
TEST_F(AIManagerTest, AFailingReadMatrixLogsTheScriptErrorThenTheCount)
{
    ASSERT_EQ(Server().Execute("function readResult() error('broken matrix') end", "case"), SCRIPT_OK);
    test::LogCapture log;
    EXPECT_EQ(manager->GetMatrix("broken.lua"), nullptr);
    const std::vector<std::string> lines = log.texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("run-time script error"), std::string::npos) << lines.front();
    EXPECT_EQ(lines.back(), "Error in return results: invalid number of return values");
}

// A file that asks for itself while it loads gets no matrix instead of loading itself again.
TEST_F(AIManagerTest, AMatrixFileAskingForItselfGetsNone)
{
    // ReadMatrix has stored the name in lastFile, so the inner LoadMatrix asks for the file being
    // loaded. The name must already be in the table by then, or the calls would never end.
    ASSERT_EQ(Server().Execute("function readResult()\n"
                               "  local manager = GET_GLOBAL_OBJECT('g_AIManager')\n"
                               "  selfLoaded = manager:LoadMatrix(lastFile)\n"
                               "  return manager:CreateNewDecisionMatrix()\n"
                               "end\n"
                               "function selfResult() return selfLoaded end",
                               "case"),
              SCRIPT_OK);
    EXPECT_NE(manager->GetMatrix("self.lua"), nullptr);
    EXPECT_EQ(ReadCount(), 1);
    sArgStack stack;
    ASSERT_EQ(Server().CallFunction("selfResult", stack, 1), SCRIPT_OK);
    // The inner request got nil, while the outer one still received its matrix.
    EXPECT_EQ(stack.NextOut().GetObject(), nullptr);
}

// The slots run from S0 to S15. Case matters and a leading zero is refused, so each slot has a
// single spelling.
TEST_F(AIManagerTest, ExternSlotNamesAreExact)
{
    const struct {
        const char* name;
        int slot;
    } cases[] = {{"S0", 0}, {"S1", 1}, {"S15", 15}, {"s15", AI_NONE}, {"S16", AI_NONE},
                 {"", AI_NONE}, {"S015", AI_NONE}};
    for (const auto& c : cases)
        EXPECT_EQ(manager->FindExternSignal(c.name), c.slot) << c.name;
}

// Ignores its object, so the tests can call it with null. The different values of this function
// and the next show which one is registered.
tkx::AIParam FirstValue(Obj*)
{
    return tkx::AIParam(1);
}
tkx::AIParam SecondValue(Obj*)
{
    return tkx::AIParam(2);
}

TEST_F(AIManagerTest, ARepeatedFunctionNameKeepsItsIndex)
{
    const int voidIndex = manager->RegisterFunction("void", nullptr);
    // A name registered with a null function can still be called and gives an undefined value.
    EXPECT_TRUE(manager->CallFunction(voidIndex, nullptr).IsUndefined());
    const int index = manager->RegisterFunction("Answer", FirstValue);
    EXPECT_EQ(manager->CallFunction(index, nullptr).AsInt(), 1);
    // Registering a name again swaps the function but keeps the index, so indices already handed
    // out remain valid and now reach the new function.
    EXPECT_EQ(manager->RegisterFunction("Answer", SecondValue), index);
    EXPECT_EQ(manager->CallFunction(index, nullptr).AsInt(), 2);
    EXPECT_EQ(manager->FindFunction("Answer"), index);
    EXPECT_EQ(manager->FindFunction("answer"), AI_NONE);
    // The object functions come first, in their order.
    EXPECT_EQ(manager->FindFunction("AIGetCmdParam1"), 0);
    // The fixture registers the object functions before its own, which puts them at 0 to 10.
    // Registering them again adds no entries.
    EXPECT_EQ(manager->FindFunction("AIGetOwnerID"), 10);
    RegisterObjAIFunctions(manager.get());
    EXPECT_EQ(manager->FindFunction("AIGetOwnerID"), 10);
}

TEST_F(AIManagerTest, TheFrameStepIsKept)
{
    manager->SetFrameStep(0.02f, 1);
    EXPECT_FLOAT_EQ(manager->GetFrameStep(), 0.02f);
    EXPECT_EQ(manager->GetUpdateKind(), 1);
}

// Every matrix the manager stored lives until the manager goes, replaced entries too, and goes
// once.
TEST_F(AIManagerTest, StoredMatricesLiveUntilTheManagerGoesAndGoOnce)
{
    int destroyed = 0;
    auto* first = new CountedMatrix(destroyed);
    auto* second = new CountedMatrix(destroyed);
    manager->RegisterMatrix("first", first);
    manager->RegisterMatrix("again", first);
    // "first" now leads to the second matrix, but the replaced one is still entered as "again".
    manager->RegisterMatrix("first", second);
    EXPECT_EQ(manager->GetMatrixAt(manager->FindMatrix("first")), second);
    EXPECT_EQ(destroyed, 0);
    // Two names for one matrix cost a single reference, which is why it is also destroyed only
    // once.
    EXPECT_EQ(first->GetRefCount(), 1);
    // The global name is withdrawn before the manager is released, so the kernel does not go on
    // offering it.
    tkx::g_Kernel->UnregisterGlobalObject("g_AIManager");
    manager = nullptr;
    EXPECT_EQ(destroyed, 2);
    // The current manager is reset when that manager goes, leaving no dangling pointer.
    EXPECT_EQ(GetCurrentAIManager(), nullptr);
}

TEST_F(AIManagerTest, CloneAssertsAndGivesAnEmptyManager)
{
    manager->RegisterFunction("Answer", FirstValue);
    ref_ptr<Object> copy(manager->Clone());
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    auto* copied = dynamic_cast<AIManager*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->FindFunction("Answer"), AI_NONE);
    // The base fixture's destructor expects no asserts, so the expected one has to be cleared
    // here.
    asserts.clear();
}

TEST_F(AIManagerTest, DumpAndPrintListFunctionsAndMatrices)
{
    manager->RegisterFunction("void", nullptr);
    test::LogCapture log;
    manager->Dump();
    const std::vector<std::string> lines = log.texts();
    // Two headings and 19 functions: 11 object functions, 7 test functions of the fixture and
    // "void" at index 18. The matrix table is not part of the dump.
    ASSERT_EQ(lines.size(), 2u + 19u);
    EXPECT_EQ(lines[0], "AIManager dump:");
    EXPECT_EQ(lines[1], "Registered functions:");
    EXPECT_EQ(lines[2], " Action[0] AIGetCmdParam1");
    EXPECT_EQ(lines.back(), " Action[18] void");

    manager->RegisterMatrix("empty.lua", manager->CreateNewDecisionMatrix());
    testing::internal::CaptureStdout();
    manager->Print();
    const std::string printed = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // output begins.
    EXPECT_EQ(printed.rfind("Registered functions:\nAction[0] = AIGetCmdParam1 \n", 0), 0u) << printed;
    // "void" has no matrix and prints just its frame, while an empty matrix still prints its three
    // section headings.
    EXPECT_NE(printed.find("m_Matrix[0] = void \nm_Matrix[1] = empty.lua \nMATRIX void \nEND MATRIX\n"
                           "MATRIX empty.lua \nSIGNALS:\nSTATES:\nDECISIONS:\nEND MATRIX\n"),
              std::string::npos)
        << printed;
}

}  // namespace
}  // namespace gltest
