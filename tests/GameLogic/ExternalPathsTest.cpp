// External paths: the level file's paths by name in byte order, one-way flags, the paths and
// points that are skipped with their messages, loads that fail and replace, unknown names and
// the debug drawing.
#include "GameLogic/ExternalPaths.h"

#include "support/DebugCanvasFake.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gltest {
namespace {

using ai::ExternalPaths;

// Each entry exercises one rule. The first "caravan" keeps two of its four points, (1, 2) and (3,
// 0), as one has no coord and one starts with "nan". The second "caravan" and the nameless path
// are dropped with a message, "empty" is stored without points, and the Other element is no path.
constexpr const char* kLevelPaths = R"(<?xml version="1.0" ?>
<Paths>
  <Path Name="caravan" OneWay="Yes"><Point coord="1 2"/><Point coord="3"/><Point/><Point coord="nan 4"/></Path>
  <Path Name="Caravan" OneWay="maybe"><Point coord="5 6"/></Path>
  <Path Name="caravan" OneWay="no"><Point coord="7 8"/></Path>
  <Path><Point coord="9 9"/></Path>
  <Path Name="empty" OneWay="TRUE"/>
  <Other Name="notAPath"/>
</Paths>)";

// The vector starts with "stale" so that the exact lists expected by the tests also prove that
// GetPathNames empties it before filling it.
std::vector<std::string> Names(const ExternalPaths& paths)
{
    tkx::Vector<CStr> names{CStr("stale")};
    paths.GetPathNames(names);
    std::vector<std::string> out;
    for (const CStr& name : names)
        out.emplace_back(name.c_str());
    return out;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class ExternalPathsFile : public ::testing::Test {
protected:
    ExternalPathsFile() { testlog::Open(); }
    // Overwrites the same paths.xml on each call, so one test can load several texts in turn into
    // the same object.
    bool Load(const std::string& text) { return paths.LoadFromFile(CStr(folder.Write("paths.xml", text).c_str())); }

    test::TempFolder folder;
    ExternalPaths paths;
};

TEST_F(ExternalPathsFile, PathsByNameInByteOrderWithTheirFlagsAndSkippedEntriesLogged)
{
    // Taken just before the load, so the counts below see the messages of this load alone.
    const size_t mark = testlog::Mark();
    ASSERT_TRUE(Load(kLevelPaths));
    const std::string log = testlog::Since(mark);
    // Upper-case letters come before lower-case ones in byte order, so "Caravan" leads although
    // the file names it second.
    EXPECT_EQ(Names(paths), (std::vector<std::string>{"Caravan", "caravan", "empty"}));
    EXPECT_EQ(Count(log, "Error: duplicate path name 'caravan' found in ExternalPaths"), 1u) << log;
    EXPECT_EQ(Count(log, "Error reading external paths: empty path name"), 1u) << log;
    EXPECT_EQ(Count(log, "Error reading path name = 'caravan'"), 2u) << "no coord, and a coord that is no number";

    const tkx::Vector<ai::PathPoint>& first = paths.GetPath(CStr("caravan"));
    ASSERT_EQ(first.size(), 2u) << "the first of the repeated names stays with its points";
    EXPECT_FLOAT_EQ(first[0].x, 1.0f);
    EXPECT_FLOAT_EQ(first[0].z, 2.0f);
    EXPECT_FLOAT_EQ(first[1].x, 3.0f);
    EXPECT_FLOAT_EQ(first[1].z, 0.0f) << "a single number is x";
    ASSERT_EQ(paths.GetPath(CStr("Caravan")).size(), 1u);
    EXPECT_FLOAT_EQ(paths.GetPath(CStr("Caravan"))[0].x, 5.0f);

    // "Yes" and "TRUE" both make a path one-way. The repeated "caravan" says "no", so a true here
    // also shows that the duplicate did not overwrite the flag.
    EXPECT_TRUE(paths.IsPathOneWay(CStr("caravan")));
    EXPECT_FALSE(paths.IsPathOneWay(CStr("Caravan"))) << "a word outside both lists leaves it two-way";
    EXPECT_TRUE(paths.IsPathOneWay(CStr("empty")));

    // One mark serves two checks: nothing is logged for the stored but empty path, and then the
    // two unknown names add one warning each. "CARAVAN" is unknown because the lookup respects
    // case.
    const size_t lookups = testlog::Mark();
    EXPECT_TRUE(paths.GetPath(CStr("empty")).empty());
    EXPECT_EQ(testlog::Since(lookups), "") << "a stored path without points is no unknown name";
    EXPECT_TRUE(paths.GetPath(CStr("CARAVAN")).empty());
    EXPECT_FALSE(paths.IsPathOneWay(CStr("notAPath")));
    const std::string unknown = testlog::Since(lookups);
    EXPECT_EQ(Count(unknown, "Warning: external path name = 'CARAVAN' doesn't exist"), 1u) << unknown;
    EXPECT_EQ(Count(unknown, "Warning: external path name = 'notAPath' doesn't exist"), 1u) << unknown;
}

TEST_F(ExternalPathsFile, EveryLoadReplacesThePathsAlsoWhenItFails)
{
    struct Case {
        const char* file;
        const char* message;
    };
    // One case for each stage at which a load can fail: opening the file, parsing the XML (the
    // Path is left unclosed) and finding the Paths root. A null file stands for one that was never
    // written.
    const Case cases[] = {
        {nullptr, "Error: ExternalPaths can't read file "},
        {"<Paths><Path Name='a'>", "Error: ExternalPaths can't read xml "},
        {"<Routes><Path Name='a'/></Routes>", "Error: ExternalPaths can't find root node Paths in file "},
    };
    for (const Case& c : cases) {
        // Filled again before every case; without paths to lose, the check for an empty list would
        // prove nothing.
        ASSERT_TRUE(Load(kLevelPaths));
        const size_t mark = testlog::Mark();
        const bool loaded =
            c.file ? Load(c.file) : paths.LoadFromFile(CStr((folder / "missing.xml").c_str()));
        EXPECT_FALSE(loaded) << c.message;
        EXPECT_TRUE(Names(paths).empty()) << c.message;
        EXPECT_NE(testlog::Since(mark).find(c.message), std::string::npos) << testlog::Since(mark);
    }
    ASSERT_TRUE(Load(kLevelPaths));
    // A successful load replaces as well: "other" stands alone and is not merged with the three
    // paths before it.
    ASSERT_TRUE(Load("<Paths><Path Name='other'><Point coord='1 1'/></Path></Paths>"));
    EXPECT_EQ(Names(paths), std::vector<std::string>{"other"});
}

TEST_F(ExternalPathsFile, DrawnLiftedWithEndCrossesAndAShadeForEachPath)
{
    // The height equals x, so the y of a drawn line tells at which x the ground was sampled.
    struct Ground : ai::ITerrainHeights {
        float GetHeight(float x, float) override { return x; }
    } ground;
    test::DebugCanvasFake canvas;
    ai::GetDebugDrawServices() = {&canvas, &ground};
    ASSERT_TRUE(Load("<Paths><Path Name='a'><Point coord='10 0'/><Point coord='20 0'/><Point coord='30 5'/></Path>"
                     "<Path Name='b'><Point coord='1 1'/></Path></Paths>"));
    paths.DebugDraw();
    // The services are global and point at the local canvas and ground, so they are reset before
    // those go out of scope.
    ai::GetDebugDrawServices() = ai::DebugDrawServices();

    // A cross takes three lines. Path "a" gives 6 for its two end crosses and 2 for its legs; path
    // "b" has one point, which is both first and last, and gives 6 more, 14 in all.
    ASSERT_EQ(canvas.lines.size(), 3u + 3u + 2u + 3u + 3u) << "two crosses and two lines, then two crosses";
    const test::DebugLine& firstLeg = canvas.lines[6];
    // The first leg runs from x 10 to x 20, where the ground is 10 and 20 high, and is lifted by
    // 3.
    EXPECT_FLOAT_EQ(firstLeg.a.y, 13.0f);
    EXPECT_FLOAT_EQ(firstLeg.b.y, 23.0f);
    EXPECT_FLOAT_EQ(canvas.lines[7].b.z, 5.0f);
    EXPECT_FLOAT_EQ(canvas.lines[0].a.x, 8.0f) << "the first point's cross, half-length 2";
    EXPECT_EQ(canvas.lines[0].colour, 0xFF00FF00u);
    // The last line belongs to path "b", whose colour differs slightly from that of path "a".
    EXPECT_EQ(canvas.lines.back().colour, 0xFF01FF01u);
}

}  // namespace
}  // namespace gltest
