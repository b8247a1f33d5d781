// Loading a level into the World, in its fixed order, and the files around the level's nodes:
// the world file ("world.xml": root "World" with the attribute "LastId" and the node tree), the
// static obstacles (root element > "Boxes" > "Box" with "min", "max", "origin", "rotation"),
// the player pass map and the invisible walls of the playable area.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/math/CMatrix.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/timer/Timer.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"
#include "Engine/CameraParams.h"
#include "Engine/KernelTime.h"
#include "Engine/level/Level.h"
#include "Engine/renderHelpers.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/world/World.h"

#include <ode/collision.h>

#include <algorithm>
#include <bit>
#include <climits>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr const char* kDefaultPrefabs = "data\\models\\prefabs.xml";
constexpr int kStaticObstacleParam = 8717;
// ODE tests a pair when the category bits of either geom meet the collide bits of the other. This
// collide mask has every bit but the static category's, so two geoms that both carry these values
// never meet.
constexpr unsigned long kStaticCategory = 1, kStaticCollide = 0xFFFFFFFEul;
// The player pass map has two cells per water cell along each side.
constexpr uint32_t kPassCellsPerWaterCell = 2;

void LogStep(const char* step, uint32_t start)
{
    tkx::LogF(tkx::LOG_INFO, "----------------------- %s loaded in: %u", step, tkx::KernelTime() - start);
}

void LogTiming(const char* what, uint32_t start)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("%%%% ") + what + ": " + CStr(tkx::KernelTime() - start));
}

// The decimal digits of a name read as one number (0 without digits), saturating at INT_MAX.
int NameNumber(const CStr& name)
{
    int value = 0;
    for (const char* c = name.c_str(); *c; ++c) {
        if (*c < '0' || *c > '9')
            continue;
        const int digit = *c - '0';
        // Digits from all over the name join into one number, so "a1_b23" gives 123. The limit is
        // tested before the multiplication: at 214748364 a 7 still fits and gives exactly INT_MAX,
        // while an 8 saturates, and later digits then leave INT_MAX as it is.
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return value;
}

// Logs the key's bad value in the level file at path; false.
bool RefuseLevelKey(const char* key, int value, const CStr& path)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: bad ") + key + " " + CStr(value) + " in " + path);
    return false;
}

bool IsPowerOfTwo(int n)
{
    // The sign test is needed: INT_MIN as unsigned is 0x80000000, which has a single bit and would
    // pass.
    return n > 0 && std::has_single_bit(unsigned(n));
}

// The first element among the document's top-level nodes.
bool FirstElement(XmlFile& file, XmlNode* out)
{
    // Top-level nodes of other types, such as comments ahead of the root, are stepped over. out is
    // also the cursor of the walk, so it may have changed even when the result is false.
    for (bool found = file.FirstChild(out); found; found = out->NextSibling(out))
        if (out->IsType(tkx::cmn::XML_ELEMENT))
            return true;
    return false;
}

}  // namespace

// The level descriptor comes first because it gives the sizes and file names that the later steps
// use, and the servers and prefabs are loaded before the node tree is read. A failure of the
// descriptor, the size check, the landscape or the servers ends the load at once and leaves the
// work of the earlier steps in place, so Unload has to follow a false result too.
bool World::Load(const CStr& path, CameraParams& camera, bool silent)
{
    const uint32_t t0 = tkx::KernelTime();
    tkx::LogLine(tkx::LOG_INFO, "----------------------- World Loading");
    tkx::CVar& levelFile = CVAR(levFileName);
    // The copy keeps the text intact should path refer to the variable's own string, which the
    // next call overwrites.
    const CStr requested = path;
    levelFile.SetFromString(requested.c_str(), true);
    if (!m_level->Load(levelFile.GetS(), camera, silent)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Level file ") + levelFile.GetS() + " not found");
        return false;
    }
    if (!CheckLevelSize(levelFile.GetS()))
        return false;
    if (m_services.game)
        m_services.game->StartLevel(*this);
    if (m_services.weather)
        m_services.weather->CreateSkyBuffers();

    uint32_t start = tkx::KernelTime();
    if (!m_landscape.Load())
        return false;
    LogStep("Landscape", start);

    start = tkx::KernelTime();
    if (m_services.host && !m_services.host->LoadServers(m_level->m_servers, m_level->m_staticServers, silent))
        return false;
    LoadPrefabs();
    if (m_services.host)
        m_services.host->FinishServerLoading();
    LogStep("Servers", start);

    start = tkx::KernelTime();
    // The result is not read: a level whose world file cannot be read still goes on to its
    // weather, walls and roads, only without nodes.
    LoadWorld(m_level->MakePath("world.xml"), silent);
    LogStep("Nodes", start);

    const CStr stage = UiString("InitWorld");
    DrawLoadingScreen(0, stage, silent);
    if (m_services.weather) {
        m_services.weather->Load(CVAR(weather_ConfigFile).GetS());
        m_services.weather->ApplyCurrentWeather();
    }
    // Counted from t0, so this time includes all the steps logged above it.
    LogStep("World", t0);

    CreateBorderWalls();

    start = tkx::KernelTime();
    if (m_services.roads) {
        m_services.roads->Init();
        m_services.roads->LoadRoadSets(m_level->m_path + "\\" + m_level->m_roadSet);
    }
    LogStep("Roadset", start);
    DrawLoadingScreen(5, stage, silent);

    start = tkx::KernelTime();
    if (m_services.roads)
        m_services.roads->LoadRoads(m_level->m_path + "\\" + m_level->m_roadMap);
    LogStep("Roads", start);
    DrawLoadingScreen(m_loadingShare, stage, silent);
    return true;
}

bool World::CheckLevelSize(const CStr& path)
{
    // The grass grid, the water-patch keys and the scene node grid end at 64 cells, and the
    // terrain's geom mask needs a power of two.
    const int size = m_level->m_levelSize;
    if (!IsPowerOfTwo(size) || size > kMaxLevelSize)
        return RefuseLevelKey("LEVELSIZE", size, path);
    // A texture grid covers the level: beyond one row per cell (or the two rows of the default
    // grid on the smallest levels) its rows lie past the map.
    const int largestGrid = std::max(size, Level::kDefaultDiffuseGrid);
    // With a LEVELSIZE of 16, a grid of 1 to 16 passes and 17 is refused. The lower bound also
    // refuses 0 and negative values.
    if (m_level->m_diffTexsNum < 1 || m_level->m_diffTexsNum > largestGrid)
        return RefuseLevelKey("DIFF_TEXS_NUM", m_level->m_diffTexsNum, path);
    if (m_level->m_lightTexsNum < 1 || m_level->m_lightTexsNum > largestGrid)
        return RefuseLevelKey("LIGHT_TEXS_NUM", m_level->m_lightTexsNum, path);
    return true;
}


void World::DrawLoadingScreen(int progress, const CStr& text, bool silent)
{
    if (!silent && m_services.host)
        m_services.host->DrawLoadingScreen(progress, text);
}

CStr World::UiString(const char* id)
{
    return m_services.host ? m_services.host->GetUiString(id) : CStr(id);
}

void World::LoadPrefabs()
{
    IWorldResources* resources = m_services.resources;
    if (!resources)
        return;
    // The level's own list wins; the common one is read only when the first cannot be, so the two
    // are never combined here.
    if (!resources->CreatePrefabsFromFile(m_level->MakePath("prefabs.xml")) &&
        !resources->CreatePrefabsFromFile(kDefaultPrefabs))
        tkx::LogLine(tkx::LOG_INFO, "Could not find prefabs.xml");
}

// The node tree has to be complete before the obstacle and link steps, which walk it. Only an
// unreadable file gives false: a document without a "World" element leaves the graph as it was,
// and the remaining steps still run.
bool World::LoadWorld(const CStr& path, bool silent)
{
    tkx::LogLine(tkx::LOG_INFO, "LoadWorld begin...");
    DrawLoadingScreen(0, UiString("LoadWorld"), silent);
    const uint32_t t0 = tkx::KernelTime();
    CStr error;
    ref_ptr<XmlFile> file(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!file) {
        tkx::LogLine(tkx::LOG_INFO, CStr("LoadWorld: ") + error);
        return false;
    }
    LogTiming("read/parse xml", t0);

    ref_ptr<XmlNode> element(file->CreateNode(0));
    int lastIdAttribute = 0;
    const bool hasWorld = file->FirstChild(element.get(), "World");
    if (hasWorld)
        if (const char* lastId = element->GetAttribute("LastId"))
            lastIdAttribute = CStr(lastId).ToInt();

    const uint32_t t1 = tkx::KernelTime();
    if (hasWorld)
        m_sceneGraph.GetRoot()->ReadFromXmlNode(file.get(), element.get());
    LogTiming("read from xml", t1);
    DrawLoadingScreen(30, CStr(), silent);

    const uint32_t t2 = tkx::KernelTime();
    if (CVAR(ai_static_obstacles_enabled).GetB()) {
        LoadStaticObstacleNodes();
        LoadStaticObstacles();
    }
    DrawLoadingScreen(50, CStr(), silent);
    LoadPassCells();
    DrawLoadingScreen(70, CStr(), silent);
    LinkTopLevelNodes(lastIdAttribute);
    LogTiming("link nodes", t2);
    DrawLoadingScreen(100, CStr(), silent);
    return true;
}

// Walks the whole tree, not just the top level, with its own stack instead of recursion. Siblings
// are pushed from last to first, so they are popped in their stored order and a parent comes
// before its children: for A with child A1, followed by B, the order is A, A1, B.
void World::LoadStaticObstacleNodes()
{
    tkx::Vector<Object*> stack;
    for (Object* child = m_sceneGraph.GetRoot()->GetLastChild(); child; child = child->GetPrevSibling())
        stack.push_back(child);
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        // The children are pushed before the object itself is tested, so an object that is no
        // scene node or no obstacle does not hide the obstacles below it.
        for (Object* child = object->GetLastChild(); child; child = child->GetPrevSibling())
            stack.push_back(child);
        SgNode* node = AsSceneNode(object);
        alignas(8) unsigned char state[16] = {};
        if (!node || !node->GetParam(kStaticObstacleParam, state))
            continue;
        node->Update(false, true);
        // The value fetched before the update is written back after it, so the shape is linked
        // with the node updated and its obstacle parameter as it was read.
        node->SetParam(kStaticObstacleParam, state);
        m_landscape.LinkNodeShape(node);
    }
}

void World::LoadStaticObstacles()
{
    scoped_ptr<tkx::IFile> in(tkx::g_Kernel->GetFileServer()->CreateFile());
    // The file is optional, so its absence is not logged; only a file that opens but does not
    // parse is reported.
    if (!in->Open(m_level->MakePath(m_level->m_staticObstacles).c_str(), tkx::FILE_READ))
        return;
    ref_ptr<XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    const bool parsed = file->Load(in.get());
    in->Close();
    if (!parsed) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error!!!! Bad static obstacles file: ") + m_level->m_staticObstacles);
        return;
    }
    ref_ptr<XmlNode> boxes(file->CreateNode(0));
    // boxes is both the parent and the result, so the one node moves from the root element down to
    // "Boxes".
    if (!FirstElement(*file, boxes.get()) || !boxes->FirstChild(boxes.get(), "Boxes"))
        return;
    ref_ptr<XmlNode> box(file->CreateNode(0));
    for (bool found = boxes->FirstChild(box.get(), "Box"); found; found = box->NextSibling(box.get(), "Box")) {
        CVector min(0.0f, 0.0f, 0.0f), max(0.0f, 0.0f, 0.0f), origin(0.0f, 0.0f, 0.0f);
        Quaternion rotation;
        tkx::cmn::ReadXmlVector(min, box.get(), "min");
        tkx::cmn::ReadXmlVector(max, box.get(), "max");
        tkx::cmn::ReadXmlVector(origin, box.get(), "origin");
        tkx::cmn::ReadXmlQuaternion(rotation, box.get(), "rotation");
        CMatrix transform = CMatrix::Identity();
        transform.SetRotationTranslation(rotation, origin);
        tkx::OrientedBox obstacle;
        // min and max are corners in the box's own frame; the transform then turns and moves the
        // box into the world.
        obstacle.Set(min, max, transform, true);
        if (m_services.game)
            if (ICellShape* shape = m_services.game->CreateIntersectionShape(obstacle))
                m_landscape.LinkIntersectionShape(shape);
    }
}

void World::LoadPassCells()
{
    if (!m_services.resources)
        return;
    std::unique_ptr<IPlayerPassMap> map =
        m_services.resources->LoadPlayerPassMap(m_level->m_path + "\\" + m_level->m_playerPassMap);
    if (!map)
        return;
    // The map's own side bounds the walk when it is smaller than the level's pass grid.
    const uint32_t side = std::min(map->GetSideSize(), kPassCellsPerWaterCell * uint32_t(m_landscape.GetCollisionGridSize()));
    // Both indices stay below the map's side, as GetCell requires. A collision grid of 128 gives a
    // pass grid of 256, so a map of side 200 is walked to 200 and one of side 512 only to 256.
    for (uint32_t i = 0; i < side; ++i) {
        for (uint32_t j = 0; j < side; ++j) {
            const uint32_t value = map->GetCell(i, j);
            // Free cells get no object. A 1 makes a wall (false) and a 2 a slow zone (true); any
            // other value would be made like a wall.
            if (value != 0)
                m_landscape.CreatePassCell(int(i), int(j), value == 2);
        }
    }
}

// Only the root's direct children are updated and linked here; deeper nodes are not visited, and
// their names do not count towards the last id.
void World::LinkTopLevelNodes(int lastIdAttribute)
{
    int count = 0, largestNumber = 0;
    for (Object* child = m_sceneGraph.GetRoot()->GetFirstChild(); child; child = child->GetNextSibling()) {
        ++count;
        SgNode* node = AsSceneNode(child);
        if (!node)
            continue;
        // The update comes first, so that the render copy, the grid and the collision cells all
        // take the node's updated state.
        node->Update(false, true);
        node->CopyToRenderState();
        m_sceneGraph.LinkToGrid(node);
        m_landscape.LinkNodeCollision(node);
        largestNumber = std::max(largestNumber, NameNumber(node->GetName()));
    }
    // The largest of three candidates wins: with 40 children, a "LastId" of 55 and a node named
    // "Tree61", the result is 61. The count includes children that are no scene nodes.
    m_lastId = std::max({count, lastIdAttribute, largestNumber});
}

// The level's Y bounds limit the world's z axis, as the level lies in the x-z plane. An upper
// bound is written with both sides negated: for a maximum x of 500, the plane -x >= -500 keeps x
// <= 500.
void World::CreateBorderWalls()
{
    dSpaceID space = GetPhysicsSpace();
    if (!space)
        return;
    const Level& level = *m_level;
    // Each wall keeps the side a x + b y + c z >= d.
    const struct {
        int slot;
        dReal a, b, c, d;
    } walls[] = {
        {0, 1, 0, 0, level.m_minSafeX},
        {1, -1, 0, 0, -level.m_maxSafeX},
        {3, 0, 0, 1, level.m_minSafeY},
        {4, 0, 0, -1, -level.m_maxSafeY},
    };
    for (const auto& wall : walls) {
        dGeomID& geom = m_borderGeoms[wall.slot];
        // A wall left from an earlier call is moved to the new bounds instead of being created
        // twice; its category and collide bits stay as set at creation.
        if (geom) {
            dGeomPlaneSetParams(geom, wall.a, wall.b, wall.c, wall.d);
            continue;
        }
        geom = dCreatePlane(space, wall.a, wall.b, wall.c, wall.d);
        dGeomSetCategoryBits(geom, kStaticCategory);
        dGeomSetCollideBits(geom, kStaticCollide);
    }
}

// Follows the order of Load but makes the terrain flat and loads no servers, prefabs, nodes or
// border walls. The size check still comes before the game and the landscape use the size.
bool World::CreateNewLevel(CameraParams& camera, int levelSize, float height)
{
    m_level->SetNewLevelDefaults(camera, levelSize);
    if (!CheckLevelSize(m_level->m_path))
        return false;
    if (m_services.game)
        m_services.game->StartLevel(*this);
    m_landscape.CreateFlat(height);
    if (m_services.weather) {
        m_services.weather->CreateSkyBuffers();
        m_services.weather->Load(CVAR(weather_ConfigFile).GetS());
        m_services.weather->ApplyCurrentWeather();
    }
    if (!m_services.roads)
        return true;
    m_services.roads->Init();
    // With roads present, the road sets decide the result, so false can also come back after the
    // terrain and the weather have been set up.
    return m_services.roads->LoadRoadSets("data/models/Roads.xml");
}

bool World::SaveWorld(const CStr& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(2, "World"));
    document->AppendChild(root.get());
    m_sceneGraph.GetRoot()->WriteToXmlNode(document.get(), root.get());
    // LoadWorld takes this value as a lower bound for the last id, so the id does not fall back
    // after a reload when the nodes with the highest numbers have been deleted.
    root->SetAttribute("LastId", CStr(m_lastId).c_str());
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), document.get(), error))
        return true;
    tkx::LogLine(tkx::LOG_INFO, error);
    return false;
}
