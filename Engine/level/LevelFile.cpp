// The level file: reading the keys in their order with the defaults of empty values, and
// writing every field back in the file's own order.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/file/ReplacingFile.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/IniFile.h"
#include "Engine/CameraParams.h"
#include "Engine/level/Level.h"
#include "Engine/world/WorldServices.h"

#include <variant>

using tkx::cmn::IniFile;

namespace {

constexpr const char* kLevel = "LEVEL";
constexpr const char* kCamera = "CAMERA";
constexpr const char* kDemo = "DEMO";
constexpr const char* kIllumination = "ILLUMINATION";

// Face key suffixes in the file's order, with the face each names.
struct FaceKey {
    const char* suffix;
    Level::Face face;
};
// The file lists the faces from Z to X while the arrays run from X to Z, so each suffix carries
// its array index. Reading and writing both go through this table and cannot disagree.
constexpr FaceKey kFaceKeys[] = {
    {"Z_POS", Level::kZPos}, {"Z_NEG", Level::kZNeg}, {"Y_POS", Level::kYPos},
    {"Y_NEG", Level::kYNeg}, {"X_POS", Level::kXPos}, {"X_NEG", Level::kXNeg},
};

// One section's keys as the reader takes them: an empty text gives the default.
class SectionReader {
public:
    // Keeps a reference to the document, so a reader must not outlive it. Several readers can
    // share one document, as Load does for its three sections.
    SectionReader(IniFile& file, const char* section) : m_file(file), m_section(section) {}

    const char* Raw(const char* key) { return m_file.GetString(m_section, key); }
    // A missing key and a key with an empty value look the same here, so both lead to the default.
    bool IsEmpty(const char* key) { return *Raw(key) == 0; }
    CStr Text(const char* key, const char* empty = "")
    {
        const char* text = Raw(key);
        return CStr(*text ? text : empty);
    }
    // atoi without overflow: digits beyond the int range saturate.
    int Int(const char* key) { return CStr(Raw(key)).ToInt(); }
    // The default replaces only an empty value. A written 0 is returned as 0, which matters for
    // keys such as MINSAFEX whose default is not 0.
    float Float(const char* key, float empty = 0.0f) { return IsEmpty(key) ? empty : m_file.GetFloat(m_section, key); }
    // Opaque white is handed to the parser as the fallback colour.
    uint32_t Color(const char* key) { return tkx::ParseColor(Raw(key), tkx::kOpaqueWhite); }

private:
    IniFile& m_file;
    CStr m_section;
};

// Joins stem and suffix: "ENV_SKY_" and "Z_POS" give ENV_SKY_Z_POS.
CStr FaceKeyName(const char* stem, const char* suffix)
{
    return CStr(stem) + suffix;
}

// Second half of Load's work on section LEVEL: sky, sun, border fog and weather.
void ReadSky(Level& level, SectionReader& keys)
{
    // Read first, because it decides whether the backdrop keys are looked at.
    level.m_skyType = keys.Int("SKYTYPE");
    for (const FaceKey& face : kFaceKeys)
        level.m_envSky[face.face] = keys.Text(FaceKeyName("ENV_SKY_", face.suffix).c_str());
    // For other sky types the backdrop faces are not cleared either; they keep what the descriptor
    // held before.
    if (level.m_skyType == 0)
        for (const FaceKey& face : kFaceKeys)
            level.m_envBackdrop[face.face] = keys.Text(FaceKeyName("ENV_BDROP_", face.suffix).c_str());
    level.m_envSkyScaleS = keys.Float("ENV_SKY_SCALE_S");
    level.m_envSkyScaleT = keys.Float("ENV_SKY_SCALE_T");
    level.m_envSkyRotateSpeed = keys.Float("ENV_SKY_ROTATE_SPEED");
    // Tested after reading instead of passed as a default, so that a written 0 becomes 1 just like
    // a missing key. The scroll speed below follows the same rule.
    if (level.m_envSkyRotateSpeed == 0.0f)
        level.m_envSkyRotateSpeed = 1.0f;
    level.m_envSkyScrollSpeed = keys.Float("ENV_SKY_SCROLL_SPEED");
    if (level.m_envSkyScrollSpeed == 0.0f)
        level.m_envSkyScrollSpeed = 1.0f;
    level.m_envSkyCloudsEnable = keys.Int("ENV_SKY_CLOUDS_ENABLE");
    level.m_sunAzimuthSpeed = keys.Float("SUN_AZIMUTH_SPEED");
    // The four sun angles fall back to the values SetNewLevelDefaults uses, but only when the key
    // is empty; an angle of 0 is kept.
    level.m_sunAzimuth = keys.Float("SUN_AZIMUTH", 45.0f);
    level.m_sunDayAscention = keys.Float("SUN_DAY_ASCENTION", 90.0f);
    level.m_sunRiseAscention = keys.Float("SUN_RISE_ASCENTION", 53.0f);
    level.m_sunSetAscention = keys.Float("SUN_SET_ASCENTION", 127.0f);
    // The default comes from the configuration at the time of loading, not from a constant.
    level.m_borderFogLength = keys.Float("BORDER_FOG_LENGTH", CVAR(g_borderFogLength).GetF());
    level.m_weatherDetail = keys.Text("WEATHERDETAIL", "WeatherDetail.xml");
    level.m_weatherType = keys.Text("WEATHERTYPE");
    level.m_currentDayTime = keys.Int("CURRENTDAYTIME");
}

// What Save writes: one key of one section from one field.
using Field = std::variant<CStr Level::*, int Level::*, float Level::*, uint32_t Level::*>;
// Ties a key to a field through a member pointer, so a table row is all it takes to save one more
// field. Load does not use these tables: a field that should also be read needs its own line
// there.
struct SavedKey {
    const char* section;
    const char* key;
    Field field;
};

// The keys of section LEVEL up to the sky type, in the file's order.
const SavedKey kLevelKeys[] = {
    {kLevel, "WEATHERDETAIL", &Level::m_weatherDetail},
    {kLevel, "WEATHERTYPE", &Level::m_weatherType},
    {kLevel, "CURRENTDAYTIME", &Level::m_currentDayTime},
    {kLevel, "PATH", &Level::m_path},
    {kLevel, "LEVELNAME", &Level::m_levelName},
    {kLevel, "HIGHMAP", &Level::m_highMap},
    {kLevel, "DETMAP", &Level::m_detMap},
    {kLevel, "CAMERAMAP", &Level::m_cameraMap},
    {kLevel, "COLORMAP", &Level::m_colorMap},
    {kLevel, "ROADMAP", &Level::m_roadMap},
    {kLevel, "ROADSET", &Level::m_roadSet},
    {kLevel, "WAYPOINTS", &Level::m_wayPoints},
    {kLevel, "BEACHSETS", &Level::m_beachSets},
    {kLevel, "SHORELINE", &Level::m_shoreLine},
    {kLevel, "NORMALMAP", &Level::m_normalMap},
    {kLevel, "CUBEMAP", &Level::m_cubeMap},
    {kLevel, "DIFF_TEXS_NUM", &Level::m_diffTexsNum},
    {kLevel, "LIGHT_TEXS_NUM", &Level::m_lightTexsNum},
    {kLevel, "LEVELSIZE", &Level::m_levelSize},
    {kLevel, "MAXHEIGHT", &Level::m_maxHeight},
    {kLevel, "WATERLEVEL", &Level::m_waterLevel},
    {kLevel, "BASEWATERLEVEL", &Level::m_baseWaterLevel},
    {kLevel, "REFLECTIONTINT", &Level::m_reflectionTint},
    {kLevel, "REFRACTIONTINT", &Level::m_refractionTint},
    {kLevel, "SKYDOMEDIVIDER", &Level::m_skyDomeDivider},
    {kLevel, "WATERSMALLTEX", &Level::m_waterSmallTex},
    {kLevel, "WATERBIGTEX", &Level::m_waterBigTex},
    {kLevel, "WATERABSRED", &Level::m_waterAbsRed},
    {kLevel, "WATERABSGREEN", &Level::m_waterAbsGreen},
    {kLevel, "WATERABSBLUE", &Level::m_waterAbsBlue},
    {kLevel, "MINSAFEX", &Level::m_minSafeX},
    {kLevel, "MINSAFEY", &Level::m_minSafeY},
    {kLevel, "MAXSAFEX", &Level::m_maxSafeX},
    {kLevel, "MAXSAFEY", &Level::m_maxSafeY},
    {kLevel, "SERVERDYN", &Level::m_serverDyn},
    {kLevel, "SERVERQUESTSTATES", &Level::m_serverQuestStates},
    {kLevel, "MODELNAMES", &Level::m_modelNames},
    {kLevel, "OBJECTNAMES", &Level::m_objectNames},
    {kLevel, "SERVEREXTERNALPATHS", &Level::m_serverExternalPaths},
    {kLevel, "STATICOBSTACLES", &Level::m_staticObstacles},
    {kLevel, "PLAYERPASSMAP", &Level::m_playerPassMap},
    {kLevel, "SERVERS", &Level::m_servers},
    {kLevel, "STATICSERVERS", &Level::m_staticServers},
    {kLevel, "PASSMAP", &Level::m_passMap},
    {kLevel, "PASSMAPCELLSIZE", &Level::m_passMapCellSize},
    {kLevel, "TRIGGERSNAME", &Level::m_triggersName},
    {kLevel, "CINEMATRIGGERSNAME", &Level::m_cinemaTriggersName},
    {kLevel, "DLGSTRINGS", &Level::m_dlgStrings},
    {kLevel, "LOCALQUESTS", &Level::m_localQuests},
    {kLevel, "LOCALQUESTINFO", &Level::m_localQuestInfo},
    {kLevel, "LOCALDIALOGS", &Level::m_localDialogs},
    {kLevel, "SKYTYPE", &Level::m_skyType},
};

// After the backdrop faces.
const SavedKey kTrailingKeys[] = {
    {kLevel, "ENV_SKY_SCALE_S", &Level::m_envSkyScaleS},
    {kLevel, "ENV_SKY_SCALE_T", &Level::m_envSkyScaleT},
    {kLevel, "ENV_SKY_SCROLL_SPEED", &Level::m_envSkyScrollSpeed},
    {kLevel, "ENV_SKY_ROTATE_SPEED", &Level::m_envSkyRotateSpeed},
    {kLevel, "ENV_SKY_CLOUDS_ENABLE", &Level::m_envSkyCloudsEnable},
    {kLevel, "SUN_AZIMUTH_SPEED", &Level::m_sunAzimuthSpeed},
    {kLevel, "SUN_AZIMUTH", &Level::m_sunAzimuth},
    {kLevel, "SUN_DAY_ASCENTION", &Level::m_sunDayAscention},
    {kLevel, "SUN_RISE_ASCENTION", &Level::m_sunRiseAscention},
    {kLevel, "SUN_SET_ASCENTION", &Level::m_sunSetAscention},
    {kLevel, "BORDER_FOG_LENGTH", &Level::m_borderFogLength},
};

// After the camera.
const SavedKey kClosingKeys[] = {
    {kDemo, "STARTUP", &Level::m_demoStartup},
    {kDemo, "FILE", &Level::m_demoFile},
    {kLevel, "TILES", &Level::m_tiles},
    {kLevel, "INFECTIONZONEDROPOUTTIMEOUT", &Level::m_infectionZoneDropoutTimeout},
    {kIllumination, "MODEL_AMBIENT", &Level::m_modelAmbient},
    {kIllumination, "MODEL_DIFFUSE", &Level::m_modelDiffuse},
    {kIllumination, "LS_COLOR", &Level::m_lsColor},
    {kIllumination, "LS_DIFFUSE", &Level::m_lsDiffuse},
    {kIllumination, "LS_TFACTOR", &Level::m_lsTFactor},
    {kIllumination, "SKY_COLOR", &Level::m_skyColor},
    {kIllumination, "FOG_COLOR", &Level::m_fogColor},
};

// Colours are written without their alpha.
CStr ColorText(uint32_t color)
{
    // For example 0xFF8040C0 becomes "128 64 192". ParseColor reads this form back for the two
    // water tints.
    return FormatStr("%u %u %u", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

// Writes one table from top to bottom, so the order of the rows is the order in which the keys are
// handed to the document.
template <size_t N> void WriteKeys(IniFile& file, const Level& level, const SavedKey (&keys)[N])
{
    for (const SavedKey& key : keys) {
        // The variant holds a member pointer of one of four types. The visitor is compiled once
        // for each, and the type of the field picks the setter.
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(level.*member)>;
                // The reference and const have to be stripped first: through a const Level the
                // expression has a type such as const int&, which would equal none of the plain
                // types compared here. The last branch takes what remains, uint32_t, so any field
                // of that type is written as a colour.
                if constexpr (std::is_same_v<Value, CStr>)
                    file.SetString(key.section, key.key, level.*member);
                else if constexpr (std::is_same_v<Value, int>)
                    file.SetInt(key.section, key.key, level.*member);
                else if constexpr (std::is_same_v<Value, float>)
                    file.SetFloat(key.section, key.key, level.*member);
                else
                    file.SetString(key.section, key.key, ColorText(level.*member));
            },
            key.field);
    }
}

// Covers all six faces, also the empty ones, in the order of kFaceKeys.
void WriteFaces(IniFile& file, const char* stem, const CStr (&faces)[Level::kFaceCount])
{
    for (const FaceKey& face : kFaceKeys)
        file.SetString(kLevel, FaceKeyName(stem, face.suffix), faces[face.face]);
}

}  // namespace

// Parses the whole file before it touches anything: on both failure paths the descriptor and the
// camera are unchanged. After that every key has a fallback, so missing keys cannot make the load
// fail. The order of the reads matters where one value serves as the default of another, as with
// the level size and the water level.
bool Level::Load(const CStr& path, CameraPose& camera, bool silent)
{
    ref_ptr<IniFile> document(tkx::g_Kernel->CreateIniFile());
    {
        // The block ends the life of the file object as soon as the document has been parsed; the
        // rest works on the document alone.
        scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
        if (!file->Open(path.c_str(), tkx::FILE_READ)) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Error: could't open ") + path + " file");
            return false;
        }
        document->Load(file.get());
        file->Close();
    }
    // The result of parsing is asked for here, since the call to Load above is not tested. Null
    // means no error.
    if (const char* error = document->GetErrorText()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Error: Parse error file ") + path + " err " + error);
        return false;
    }

    SectionReader keys(*document, kLevel);
    m_path = keys.Text("PATH");
    m_levelName = keys.Text("LEVELNAME");
    // Comes after the name on purpose, so the host can already find it in the descriptor. Without
    // a host the step is left out.
    if (!silent && m_host)
        m_host->DrawLoadingScreen(0, m_host->GetUiString("LoadingDots"));
    m_highMap = keys.Text("HIGHMAP");
    m_detMap = keys.Text("DETMAP");
    m_cameraMap = keys.Text("CAMERAMAP", "cameraMap.raw");
    m_colorMap = keys.Text("COLORMAP", "colormap.raw");
    m_roadMap = keys.Text("ROADMAP", "roadMap.xml");
    m_roadSet = keys.Text("ROADSET", "Roads.xml");
    m_wayPoints = keys.Text("WAYPOINTS", "Ways.xml");
    m_beachSets = keys.Text("BEACHSETS", "Beachsets.xml");
    m_shoreLine = keys.Text("SHORELINE", "ShoreLine.bin");
    m_normalMap = keys.Text("NORMALMAP", "NormalMap.bin");
    m_cubeMap = keys.Text("CUBEMAP", kDefaultCubeMap);
    // Done once the path or its default is known, so a level without the key still publishes the
    // default cube map.
    PublishCubeMap();
    m_levelSize = keys.Int("LEVELSIZE");
    // An integer key that is missing reads as 0, and a grid of 0 rows is of no use, so 0 is
    // replaced whether it was written or not. The lightmap grid is treated the same way.
    m_diffTexsNum = keys.Int("DIFF_TEXS_NUM");
    if (m_diffTexsNum == 0)
        m_diffTexsNum = kDefaultDiffuseGrid;
    m_lightTexsNum = keys.Int("LIGHT_TEXS_NUM");
    if (m_lightTexsNum == 0)
        m_lightTexsNum = kDefaultLightmapGrid;
    m_maxHeight = keys.Float("MAXHEIGHT", 2500.0f);
    m_minSafeX = keys.Float("MINSAFEX", 40.0f);
    m_minSafeY = keys.Float("MINSAFEY", 40.0f);
    // Needs m_levelSize, which has to be read before. A size of 16 gives 16 * 128 - 40 = 2008, the
    // same margin of 40 units as at the minimum.
    const float safeMaximum = float(m_levelSize) * 128.0f - 40.0f;
    m_maxSafeX = keys.Float("MAXSAFEX", safeMaximum);
    m_maxSafeY = keys.Float("MAXSAFEY", safeMaximum);
    m_waterLevel = keys.Float("WATERLEVEL");
    // Defaults to the water level just read, so the two lines cannot be swapped. A file with
    // WATERLEVEL 12 and no base level gets 12 for both.
    m_baseWaterLevel = keys.Float("BASEWATERLEVEL", m_waterLevel);
    m_skyDomeDivider = keys.Float("SKYDOMEDIVIDER", 8.0f);
    m_reflectionTint = keys.Color("REFLECTIONTINT");
    m_refractionTint = keys.Color("REFRACTIONTINT");
    m_waterSmallTex = keys.Text("WATERSMALLTEX", "WaterSm.tga");
    m_waterBigTex = keys.Text("WATERBIGTEX", "Water.tga");
    m_waterAbsRed = keys.Float("WATERABSRED");
    m_waterAbsGreen = keys.Float("WATERABSGREEN");
    m_waterAbsBlue = keys.Float("WATERABSBLUE");
    m_serverDyn = keys.Text("SERVERDYN");
    m_serverQuestStates = keys.Text("SERVERQUESTSTATES");
    m_serverExternalPaths = keys.Text("SERVEREXTERNALPATHS", "external_paths.xml");
    m_playerPassMap = keys.Text("PLAYERPASSMAP", "player_passmap.bin");
    m_modelNames = keys.Text("MODELNAMES", "data\\if\\diz\\model_names.xml");
    m_objectNames = keys.Text("OBJECTNAMES", "object_names.xml");
    m_staticObstacles = keys.Text("STATICOBSTACLES", "static_obstacles.xml");
    m_servers = keys.Text("SERVERS");
    m_staticServers = keys.Text("STATICSERVERS");
    m_passMap = keys.Text("PASSMAP");
    m_passMapCellSize = keys.Int("PASSMAPCELLSIZE");
    m_triggersName = keys.Text("TRIGGERSNAME");
    m_cinemaTriggersName = keys.Text("CINEMATRIGGERSNAME");
    m_dlgStrings = keys.Text("DLGSTRINGS");
    m_localQuests = keys.Text("LOCALQUESTS");
    m_localQuestInfo = keys.Text("LOCALQUESTINFO");
    m_localDialogs = keys.Text("LOCALDIALOGS");
    m_tiles = keys.Text("TILES");
    // Continues with the same reader, since these keys are in section LEVEL as well.
    ReadSky(*this, keys);

    SectionReader cameraKeys(*document, kCamera);
    // Missing camera keys read as 0, so a file without the section puts the camera at the origin
    // with all angles 0.
    camera.WorldOrigin = CVector(cameraKeys.Float("X"), cameraKeys.Float("Y"), cameraKeys.Float("Z"));
    camera.RotYaw = cameraKeys.Float("A");
    camera.RotPitch = cameraKeys.Float("B");
    camera.RotRoll = cameraKeys.Float("G");
    SectionReader demoKeys(*document, kDemo);
    m_demoStartup = demoKeys.Int("STARTUP");
    m_demoFile = demoKeys.Text("FILE");
    // Assigned only if the key has a value. Otherwise the field keeps what it had, which for a
    // fresh descriptor is 120 seconds.
    if (!keys.IsEmpty("INFECTIONZONEDROPOUTTIMEOUT"))
        m_infectionZoneDropoutTimeout = keys.Float("INFECTIONZONEDROPOUTTIMEOUT");
    return true;
}

// Builds the complete document in memory and opens the target only afterwards. The calls follow
// the order of the file, which is why section LEVEL is split over three tables: the faces come
// between the first and the second, and the camera before the third.
bool Level::Save(const CStr& path, const CameraPose& camera)
{
    ref_ptr<IniFile> document(tkx::g_Kernel->CreateIniFile());
    IniFile& file = *document;
    WriteKeys(file, *this, kLevelKeys);
    WriteFaces(file, "ENV_SKY_", m_envSky);
    // Same condition as in ReadSky, so the backdrop keys are in the file exactly when a load would
    // read them.
    if (m_skyType == 0)
        WriteFaces(file, "ENV_BDROP_", m_envBackdrop);
    WriteKeys(file, *this, kTrailingKeys);
    file.SetFloat(kCamera, "X", camera.WorldOrigin.x);
    file.SetFloat(kCamera, "Y", camera.WorldOrigin.y);
    file.SetFloat(kCamera, "Z", camera.WorldOrigin.z);
    file.SetFloat(kCamera, "A", camera.RotYaw);
    file.SetFloat(kCamera, "B", camera.RotPitch);
    file.SetFloat(kCamera, "G", camera.RotRoll);
    // Holds keys of three sections, among them two late ones of LEVEL; each row names its own
    // section.
    WriteKeys(file, *this, kClosingKeys);

    // Writes through a replacing file, so the result takes the place of the old level file only
    // with Commit.
    tkx::ReplacingFile out(path.c_str());
    if (!out.IsOpen()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Error: could't open") + path + " file");
        return false;
    }
    // The short circuit keeps Commit from running when the document could not be written, and any
    // result but Replaced counts as a failed save.
    return file.Save(&out.File()) && out.Commit() == tkx::ReplacingFile::Result::Replaced;
}
