/*
 * Writes small XML level files, loads them through Level and checks the resulting fields, the
 * camera record, the calls made on the service doubles and the logged errors. Saving is tested
 * from the other end: a filled Level is saved, loaded into a new one and compared field by field
 * as text, and the saved text is also searched directly. Most tests share the fixture's Level,
 * camera and call list, while the table and round-trip tests use their own objects so that no
 * earlier value can leak in. The last test reaches a loaded Level from a script.
 */
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/script/ScriptServer.h"
#include "Engine/CameraParams.h"
#include "Engine/level/Level.h"
#include "Engine/world/WorldClasses.h"
#include "support/LogCapture.h"
#include "support/ReplacedWhole.h"
#include "support/TempFolder.h"
#include "support/world/WorldDoubles.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Both sections are written even when their lists are empty, so a test can leave out all keys and
// still have a well-formed file. Names and values go in unescaped, so they must not contain
// characters such as & or <.
std::string LevelFileText(const Keys& level, const Keys& camera = {})
{
    std::string text = "<?xml version=\"1.0\" ?>\n<Ini>\n<Section name=\"LEVEL\">\n";
    for (const auto& [key, value] : level)
        text += "<Key name=\"" + key + "\">" + value + "</Key>\n";
    text += "</Section>\n<Section name=\"CAMERA\">\n";
    for (const auto& [key, value] : camera)
        text += "<Key name=\"" + key + "\">" + value + "</Key>\n";
    return text + "</Section>\n</Ini>\n";
}

// The member order matters: resources keeps a reference to calls, and level is given a pointer to
// resources. Members are destroyed in reverse order, so level goes first and the call list
// outlives the double that writes to it.
class LevelFileTest : public ::testing::Test {
protected:
    // The first argument, the host, stays null; the loading screen test puts in a host of its own.
    LevelFileTest() { level.SetServices(nullptr, &resources); }

    // Loads silently, as the final true asks. The file name is fixed, so a second call in the same
    // test replaces the first file.
    bool Load(const Keys& keys, const Keys& cameraKeys = {})
    {
        return level.Load(folder.Write("level.ssl", LevelFileText(keys, cameraKeys)).c_str(), camera, true);
    }

    test::TempFolder folder;
    test::CallList calls;
    test::RecordingWorldResources resources{calls};
    Level level;
    CameraPose camera;
};

TEST_F(LevelFileTest, KeysReadWithTheirDefaults)
{
    // Each case lists the keys to write and a check of the result. The number cases fix how odd
    // input is read: "1.5" for an int field is cut to 1, and 99999999999, which is above the int
    // range, ends at INT_MAX instead of wrapping.
    const struct {
        const char* what;
        Keys keys;
        std::function<void(const Level&)> check;
    } cases[] = {
        {"an empty LEVEL section",
         {},
         [](const Level& l) {
             EXPECT_STREQ("", l.m_path.c_str());
             EXPECT_STREQ("", l.m_highMap.c_str());
             EXPECT_STREQ("cameraMap.raw", l.m_cameraMap.c_str());
             EXPECT_STREQ("Roads.xml", l.m_roadSet.c_str());
             EXPECT_STREQ("player_passmap.bin", l.m_playerPassMap.c_str());
             EXPECT_STREQ("data/models/textures/lobbycube.dds", l.m_cubeMap.c_str());
             // With no LEVELSIZE key the size is 0, and the upper safe limits below follow from
             // it.
             EXPECT_EQ(0, l.m_levelSize);
             EXPECT_EQ(2, l.m_diffTexsNum);
             EXPECT_EQ(1, l.m_lightTexsNum);
             EXPECT_FLOAT_EQ(2500.0f, l.m_maxHeight);
             EXPECT_FLOAT_EQ(40.0f, l.m_minSafeX);
             EXPECT_FLOAT_EQ(40.0f, l.m_minSafeY);
             // The upper limits depend on the level size: 0 gives -40 here and 4 gives 472 in a
             // later case, which fits size * 128 - 40. An empty section therefore yields an upper
             // limit below the lower one.
             EXPECT_FLOAT_EQ(-40.0f, l.m_maxSafeX);
             EXPECT_FLOAT_EQ(-40.0f, l.m_maxSafeY);
             EXPECT_FLOAT_EQ(1.0f, l.m_envSkyScrollSpeed);
             EXPECT_FLOAT_EQ(1.0f, l.m_envSkyRotateSpeed);
             EXPECT_FLOAT_EQ(45.0f, l.m_sunAzimuth);
             EXPECT_FLOAT_EQ(90.0f, l.m_sunDayAscention);
             EXPECT_FLOAT_EQ(53.0f, l.m_sunRiseAscention);
             EXPECT_FLOAT_EQ(127.0f, l.m_sunSetAscention);
             EXPECT_FLOAT_EQ(8.0f, l.m_skyDomeDivider);
             EXPECT_EQ(0xFFFFFFFFu, l.m_reflectionTint);
             EXPECT_STREQ("WeatherDetail.xml", l.m_weatherDetail.c_str());
             EXPECT_EQ(0, l.m_currentDayTime);
             EXPECT_FLOAT_EQ(120.0f, l.m_infectionZoneDropoutTimeout);
         }},
        {"SKYTYPE 1",
         {{"SKYTYPE", "1"}, {"ENV_SKY_Z_POS", "front.tga"}, {"ENV_BDROP_Z_POS", "far.tga"}},
         [](const Level& l) {
             // With sky type 1 the ENV_SKY names are read and the ENV_BDROP key is ignored, so the
             // backdrop stays empty although the file names one.
             EXPECT_STREQ("front.tga", l.m_envSky[Level::kZPos].c_str());
             EXPECT_STREQ("", l.m_envBackdrop[Level::kZPos].c_str());
         }},
        {"SKYTYPE 0",
         {{"SKYTYPE", "0"}, {"ENV_BDROP_Z_POS", "far.tga"}, {"ENV_BDROP_X_NEG", "left.tga"}},
         [](const Level& l) {
             EXPECT_STREQ("far.tga", l.m_envBackdrop[Level::kZPos].c_str());
             EXPECT_STREQ("left.tga", l.m_envBackdrop[Level::kXNeg].c_str());
         }},
        {"MAXSAFEX without MINSAFEX",
         {{"LEVELSIZE", "4"}, {"MAXSAFEX", "300"}},
         [](const Level& l) {
             // Each limit falls back on its own: MAXSAFEX is taken as given, while the missing
             // MAXSAFEY becomes 4 * 128 - 40 = 472.
             EXPECT_FLOAT_EQ(40.0f, l.m_minSafeX);
             EXPECT_FLOAT_EQ(300.0f, l.m_maxSafeX);
             EXPECT_FLOAT_EQ(472.0f, l.m_maxSafeY);
         }},
        {"CURRENTDAYTIME 43200", {{"CURRENTDAYTIME", "43200"}}, [](const Level& l) { EXPECT_EQ(43200, l.m_currentDayTime); }},
        {"REFLECTIONTINT of three numbers",
         {{"REFLECTIONTINT", "10 20 30"}},
         [](const Level& l) { EXPECT_EQ(0xFF0A141Eu, l.m_reflectionTint); }},
        {"LEVELSIZE 1.5", {{"LEVELSIZE", "1.5"}}, [](const Level& l) { EXPECT_EQ(1, l.m_levelSize); }},
        {"LEVELSIZE beyond int", {{"LEVELSIZE", "99999999999"}}, [](const Level& l) { EXPECT_EQ(INT_MAX, l.m_levelSize); }},
        {"rotate speed 0",
         {{"ENV_SKY_ROTATE_SPEED", "0"}, {"ENV_SKY_SCROLL_SPEED", "0.5"}},
         [](const Level& l) {
             // A rotate speed of 0 is replaced by the default 1, while the non-zero scroll speed
             // is kept as written.
             EXPECT_FLOAT_EQ(1.0f, l.m_envSkyRotateSpeed);
             EXPECT_FLOAT_EQ(0.5f, l.m_envSkyScrollSpeed);
         }},
        {"BASEWATERLEVEL empty", {{"WATERLEVEL", "12.5"}}, [](const Level& l) { EXPECT_FLOAT_EQ(12.5f, l.m_baseWaterLevel); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Level for each case keeps values set by one case from passing as defaults in the
        // next. It gets no services, so Load has to succeed without them.
        Level fresh;
        CameraPose pose;
        ASSERT_TRUE(fresh.Load(folder.Write("case.ssl", LevelFileText(c.keys)).c_str(), pose, true));
        c.check(fresh);
    }
}

TEST_F(LevelFileTest, CameraSectionFillsTheGivenRecord)
{
    // A, B and G fill yaw, pitch and roll in that order. G is present but empty and must read as
    // 0, and the empty LEVEL section does not make the load fail.
    ASSERT_TRUE(Load({}, {{"X", "1.5"}, {"Y", "2"}, {"Z", "-3"}, {"A", "0.25"}, {"B", "-0.5"}, {"G", ""}}));
    EXPECT_FLOAT_EQ(1.5f, camera.WorldOrigin.x);
    EXPECT_FLOAT_EQ(2.0f, camera.WorldOrigin.y);
    EXPECT_FLOAT_EQ(-3.0f, camera.WorldOrigin.z);
    EXPECT_FLOAT_EQ(0.25f, camera.RotYaw);
    EXPECT_FLOAT_EQ(-0.5f, camera.RotPitch);
    EXPECT_FLOAT_EQ(0.0f, camera.RotRoll);
}

TEST_F(LevelFileTest, CubeMapIsPublishedLowerCaseWithBackSlashes)
{
    ASSERT_TRUE(Load({{"CUBEMAP", "Data/Models/Textures/Sky.DDS"}}));
    // The field keeps the spelling of the file; only the name handed to the resources is lowered
    // and given back slashes. A later Save can thus write the original text.
    EXPECT_STREQ("Data/Models/Textures/Sky.DDS", level.m_cubeMap.c_str());
    ASSERT_EQ(1u, resources.cubeMaps.size());
    EXPECT_EQ("data\\models\\textures\\sky.dds", resources.cubeMaps[0]);
}

TEST_F(LevelFileTest, LoadingScreenShowsTheDotsOnceTheNameIsKnownUnlessSilent)
{
    test::RecordingWorldHost host(calls);
    // The null second argument takes away the resource double, which writes to the same call list,
    // so the list can hold host calls only.
    level.SetServices(&host, nullptr);
    const std::string path = folder.Write("level.ssl", LevelFileText({{"LEVELNAME", "Valley"}}));
    // The silent load comes first because the list is not cleared in between: it must leave the
    // list empty, and then the one expected entry can only come from the second load.
    ASSERT_TRUE(level.Load(path.c_str(), camera, true));
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(level.Load(path.c_str(), camera, false));
    EXPECT_EQ(test::CallList{"DrawLoadingScreen 0 <LoadingDots>"}, calls);
}

TEST_F(LevelFileTest, MissingAndBrokenFilesFailWithTheirLines)
{
    test::LogCapture log;
    const std::string missing = folder / "missing.ssl";
    EXPECT_FALSE(level.Load(missing.c_str(), camera, true));
    // The Section element is never closed, so the file opens but does not parse, which is a
    // different failure from the missing file above.
    const std::string broken = folder.Write("broken.ssl", "<Ini><Section name=\"LEVEL\"></Ini>");
    EXPECT_FALSE(level.Load(broken.c_str(), camera, true));
    const std::vector<std::string> lines = log.texts();
    // One line for each failed load, in the order of the calls.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Error: could't open " + missing + " file", lines[0]);
    // A reverse search limited to position 0 returns 0 only when the line starts with the given
    // text. The parser's own message after "err " is not fixed, and the next check only asks that
    // there is one.
    EXPECT_EQ(0u, lines[1].rfind("Error: Parse error file " + broken + " err ", 0)) << lines[1];
    EXPECT_GT(lines[1].size(), ("Error: Parse error file " + broken + " err ").size());
}

// Every field that the level file reads back, as text, floats to three decimals (the
// ILLUMINATION section is written only).
std::map<std::string, std::string> Fields(const Level& l, const CameraPose& c)
{
    std::map<std::string, std::string> fields;
    const auto text = [&](const char* name, const CStr& value) { fields[name] = value.c_str(); };
    // Three decimals hide float noise but still show a lost value: 0.1f becomes "0.100" and
    // 1234.5678f becomes "1234.568". Ints pass through the same lambda, so 8 is stored as "8.000".
    const auto number = [&](const char* name, double value) { fields[name] = FormatStr("%.3f", value).c_str(); };
    text("weatherDetail", l.m_weatherDetail);
    text("weatherType", l.m_weatherType);
    number("currentDayTime", l.m_currentDayTime);
    text("path", l.m_path);
    text("levelName", l.m_levelName);
    // The first element is spelled std::pair so that the list's type can be deduced; the braces
    // after it convert to that type. Pointers are stored to avoid copying the strings.
    for (const auto& [name, value] :
         {std::pair{"highMap", &l.m_highMap}, {"detMap", &l.m_detMap}, {"cameraMap", &l.m_cameraMap},
          {"colorMap", &l.m_colorMap}, {"roadSet", &l.m_roadSet}, {"roadMap", &l.m_roadMap},
          {"wayPoints", &l.m_wayPoints}, {"beachSets", &l.m_beachSets}, {"shoreLine", &l.m_shoreLine},
          {"normalMap", &l.m_normalMap}, {"cubeMap", &l.m_cubeMap}, {"serverDyn", &l.m_serverDyn},
          {"questStates", &l.m_serverQuestStates}, {"externalPaths", &l.m_serverExternalPaths},
          {"staticObstacles", &l.m_staticObstacles}, {"playerPassMap", &l.m_playerPassMap},
          {"modelNames", &l.m_modelNames}, {"objectNames", &l.m_objectNames}, {"servers", &l.m_servers},
          {"staticServers", &l.m_staticServers}, {"passMap", &l.m_passMap}, {"triggers", &l.m_triggersName},
          {"cinemaTriggers", &l.m_cinemaTriggersName}, {"dlgStrings", &l.m_dlgStrings},
          {"localQuests", &l.m_localQuests}, {"localQuestInfo", &l.m_localQuestInfo},
          {"localDialogs", &l.m_localDialogs}, {"waterSmallTex", &l.m_waterSmallTex},
          {"waterBigTex", &l.m_waterBigTex}, {"demoFile", &l.m_demoFile}, {"tiles", &l.m_tiles}})
        text(name, *value);
    // The face number is part of the key, giving "sky0", "backdrop0" and so on, so two swapped
    // faces show up as a difference.
    for (int face = 0; face < Level::kFaceCount; ++face) {
        fields["sky" + std::to_string(face)] = l.m_envSky[face].c_str();
        fields["backdrop" + std::to_string(face)] = l.m_envBackdrop[face].c_str();
    }
    for (const auto& [name, value] :
         {std::pair{"diffTexs", l.m_diffTexsNum}, {"lightTexs", l.m_lightTexsNum}, {"passMapCell", l.m_passMapCellSize},
          {"levelSize", l.m_levelSize}, {"skyType", l.m_skyType}, {"clouds", l.m_envSkyCloudsEnable},
          {"demoStartup", l.m_demoStartup}})
        number(name, value);
    for (const auto& [name, value] :
         {std::pair{"minSafeX", l.m_minSafeX}, {"minSafeY", l.m_minSafeY}, {"maxSafeX", l.m_maxSafeX},
          {"maxSafeY", l.m_maxSafeY}, {"scaleS", l.m_envSkyScaleS}, {"scaleT", l.m_envSkyScaleT},
          {"scroll", l.m_envSkyScrollSpeed}, {"rotate", l.m_envSkyRotateSpeed}, {"azimuthSpeed", l.m_sunAzimuthSpeed},
          {"azimuth", l.m_sunAzimuth}, {"day", l.m_sunDayAscention}, {"rise", l.m_sunRiseAscention},
          {"set", l.m_sunSetAscention}, {"borderFog", l.m_borderFogLength}, {"water", l.m_waterLevel},
          {"baseWater", l.m_baseWaterLevel}, {"skyDome", l.m_skyDomeDivider}, {"absRed", l.m_waterAbsRed},
          {"absGreen", l.m_waterAbsGreen}, {"absBlue", l.m_waterAbsBlue}, {"maxHeight", l.m_maxHeight},
          {"dropout", l.m_infectionZoneDropoutTimeout}, {"x", c.WorldOrigin.x},
          {"y", c.WorldOrigin.y}, {"z", c.WorldOrigin.z}, {"a", c.RotYaw}, {"b", c.RotPitch}, {"g", c.RotRoll}})
        number(name, value);
    // Colours are compared as whole integers, so a change in any of the four bytes counts, the top
    // one included.
    for (const auto& [name, value] :
         {std::pair{"reflection", l.m_reflectionTint}, {"refraction", l.m_refractionTint}})
        fields[name] = std::to_string(value);
    return fields;
}

TEST_F(LevelFileTest, SaveThenLoadGivesTheSameDescriptor)
{
    Level saved;
    CameraPose savedCamera;
    // The defaults must come first, since the assignments below replace some of them with values
    // that a load could not produce by falling back.
    saved.SetNewLevelDefaults(savedCamera, 8);
    saved.m_weatherType = "storm";
    saved.m_currentDayTime = 43200;
    saved.m_path = "data\\maps\\valley";
    saved.m_levelName = "Valley";
    saved.m_highMap = "heights.raw";
    saved.m_cubeMap = "data\\env\\valley.dds";
    saved.m_levelSize = 8;
    saved.m_minSafeX = 41.125f;
    // For size 8 the derived limit would be 8 * 128 - 40 = 984, so 980.5 can only come back if the
    // key was written and read.
    saved.m_maxSafeY = 980.5f;
    // Type 0 is needed for the loop below: with type 1 the backdrop names are not read, and they
    // would come back empty.
    saved.m_skyType = 0;
    for (int face = 0; face < Level::kFaceCount; ++face) {
        saved.m_envSky[face] = FormatStr("sky%d.tga", face);
        saved.m_envBackdrop[face] = FormatStr("far%d.tga", face);
    }
    saved.m_envSkyCloudsEnable = 0;
    saved.m_sunAzimuthSpeed = 0.25f;
    saved.m_borderFogLength = 1.5f;
    saved.m_waterLevel = 9.96f;
    // The base level must differ from the water level, because a missing base level takes the
    // water level's value. If the key were lost, 9.96 would come back instead of 9.
    saved.m_baseWaterLevel = 9.0f;
    // The file holds three numbers for a colour and loading sets the top byte to 0xFF, so only
    // colours with that top byte survive the round trip.
    saved.m_reflectionTint = 0xFF0A141Eu;
    saved.m_refractionTint = 0xFF808080u;
    saved.m_waterAbsRed = 0.1f;
    saved.m_waterAbsGreen = 0.2f;
    saved.m_waterAbsBlue = 0.3f;
    saved.m_waterSmallTex = "small.tga";
    saved.m_waterBigTex = "big.tga";
    saved.m_demoStartup = 1;
    saved.m_maxHeight = 1234.5678f;
    saved.m_infectionZoneDropoutTimeout = 30.0f;
    savedCamera.WorldOrigin = CVector(100.5f, 40.0f, -20.25f);
    savedCamera.RotYaw = 0.5f;
    const std::string path = folder / "saved.ssl";
    ASSERT_TRUE(saved.Save(path.c_str(), savedCamera));

    Level loaded;
    CameraPose loadedCamera;
    ASSERT_TRUE(loaded.Load(path.c_str(), loadedCamera, true));
    const std::map<std::string, std::string> before = Fields(saved, savedCamera), after = Fields(loaded, loadedCamera);
    // Both maps come from the same function and have the same names, so at() does not throw here.
    // The name is printed on a mismatch to tell which field was lost.
    for (const auto& [name, value] : before)
        EXPECT_EQ(value, after.at(name)) << name;
    // A fixed value as well, so that two equal but wrong sides cannot pass: the default height
    // would give "2500.000".
    EXPECT_EQ("1234.568", after.at("maxHeight"));
}

TEST_F(LevelFileTest, SaveWritesColoursAsThreeNumbersAndTheIllumination)
{
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, so the field holds 0xFF0A141E, and saving has to
    // split it into the same three numbers.
    ASSERT_TRUE(Load({{"REFLECTIONTINT", "10 20 30"}}));
    // The top byte 0x80 is not written; the remaining bytes 01, 02 and 03 become "1 2 3".
    level.m_modelAmbient = 0x80010203u;
    level.m_lsTFactor = 0.75f;
    const std::string path = folder / "saved.ssl";
    ASSERT_TRUE(level.Save(path.c_str(), camera));
    const std::string text = test::ReadWholeFile(path);
    EXPECT_NE(std::string::npos, text.find(">10 20 30<")) << text;
    const size_t illumination = text.find("\"ILLUMINATION\"");
    ASSERT_NE(std::string::npos, illumination) << text;
    // The search starts at the section name, so a match earlier in the file does not count.
    EXPECT_NE(std::string::npos, text.find(">1 2 3<", illumination)) << text;
    EXPECT_NE(std::string::npos, text.find(">0.750<", illumination)) << text;
}

TEST_F(LevelFileTest, SaveReplacesTheFileWholeOrNotAtAll)
{
    test::TempFolder alone;
    const std::string path = alone / "level.ssl";
    // The save is passed as a callable, so the helper decides when it runs and can look at the
    // file around it.
    test::ExpectReplacedWholeOrNotAtAll(path, [&] { return level.Save(path.c_str(), camera); });
}

TEST_F(LevelFileTest, ScriptsReadSizeAndNameOfTheCurrentLevel)
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    ASSERT_TRUE(scripts && scripts->IsInitialized());
    // The class has to be registered before the kernel is asked to create a "Level" by name.
    RegisterWorldClasses();
    ref_ptr<Level> current(static_cast<Level*>(tkx::g_Kernel->New("Level")));
    ASSERT_TRUE(current);
    const std::string path = folder.Write("level.ssl", LevelFileText({{"LEVELSIZE", "4"}, {"LEVELNAME", "Valley"}}));
    ASSERT_TRUE(current->Load(path.c_str(), camera, true));
    tkx::g_Kernel->RegisterGlobalObject(current.get(), "CurrentLevel");
    // A failed assert raises a script error, so a result of 0 means that both getters gave the
    // expected values.
    EXPECT_EQ(0, scripts->Execute("local level = GET_GLOBAL_OBJECT('CurrentLevel')\n"
                                  "assert(level:GetLandSize() == 4)\n"
                                  "assert(level:GetLevelName() == 'Valley')",
                                  "level_test"));
    tkx::g_Kernel->UnregisterGlobalObject("CurrentLevel");
    // Runs after the global is gone and while current still holds the Level, so whatever the
    // script left behind is collected before that last reference is released.
    scripts->Execute("collectgarbage()", "level_test");
}

}  // namespace
