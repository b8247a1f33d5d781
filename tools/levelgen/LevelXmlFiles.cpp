#include "tools/levelgen/LevelXmlFiles.h"

#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/landscape/TileSetFile.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "tools/levelgen/DemoTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <utility>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace levelgen {

namespace {

// A slow swell that runs up the beach and a second, faster ripple with a fixed spread.
struct WaveRecord {
    float tlevel, tamplitude, tphase, tfreq;
    float slevel, samplitude, sphase, sfreq;
    float scomp;  // negative: animated
};
constexpr WaveRecord kWaves[] = {
    {0.1f, 0.25f, 0.0f, 0.2f, 2.0f, 0.9f, 0.15f, 0.2f, -1.0f},
    {0.3f, 0.2f, 1.57f, 0.15f, 0.0f, 0.0f, 0.0f, 0.0f, 2.5f},
};

// The road network: one set of the generated pieces, and a chain of nodes.
constexpr const char* kSetName = "demo";
// Along x from one side of the map to the other, 40 units apart (the last span shorter where the
// side asks), swinging a little within the strip; its ends lie out in the fog beyond the border
// walls.
constexpr float kRoadEndFromEdge = 16.0f, kNodeSpacing = 40.0f;
constexpr int kSwings = 5;
constexpr float kSwing[kSwings] = {1.0f, 2.0f, 0.0f, -3.0f, -2.0f};

ref_ptr<XmlNode> AppendElement(XmlFile& document, XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> element(document.CreateNode(tkx::cmn::XML_ELEMENT, name));
    if (parent)
        parent->AppendChild(element.get());
    else
        document.AppendChild(element.get());
    return element;
}

bool Save(const std::string& path, XmlFile* document)
{
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), document, error))
        return true;
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return false;
}

std::string NodeName(int i)
{
    return "road" + std::to_string(i);
}

struct Attribute {
    const char* name = nullptr;
    const char* value = nullptr;
};

// A part that a child object carries in one of its slots.
struct SlotPart {
    const char* slot = nullptr;
    const char* prototype = nullptr;
};

// A gadget that a child object holds in one of its cabin's gadget slots.
struct SlotGadget {
    const char* prototype = nullptr;
    const char* slot = nullptr;
};

// An unnamed child object; without a position it stays where its parent puts it.
struct LiveChild {
    const char* prototype = nullptr;
    const char* position = nullptr;
    // The parts, those given.
    SlotPart parts[6] = {};
    SlotGadget gadget = {};
};

// An element, its attributes, those named, and the elements in it.
struct ElementRecord {
    const char* name = nullptr;
    Attribute attributes[4] = {};
    std::span<const ElementRecord> children = {};
};

// An element that an object keeps in the level file and the elements in it, such as a polygon's
// points or a path's.
struct ChildElement {
    const char* name = nullptr;
    std::span<const ElementRecord> children;
};

struct LiveObject {
    const char* prototype;
    const char* name;
    const char* position;
    // More attributes, those named.
    Attribute more[8] = {};
    // The child objects, those given.
    LiveChild children[3] = {};
    // The child elements, those named.
    ChildElement elements[3] = {};
    // Named child objects, each written as a level object of its own inside this one.
    std::span<const LiveObject> nested = {};
    // Child elements of their own attributes, such as a rope's posts or a vehicle's trailer.
    std::span<const ElementRecord> records = {};
};

// The passage belongs to no side: the player's vehicle, of whatever side, is reported entering.
constexpr Attribute kNoSide = {"Belong", "-1"};

// The raiders' infection zone: a pentagon round the town and the player's start (ground points,
// the world's x and z as x and y), its bands dropping out at four points on the roads that lead in.
constexpr ElementRecord kTownZonePolygon[] = {{"Point", {{"x", "190"}, {"y", "20"}}},
                                              {"Point", {{"x", "310"}, {"y", "20"}}},
                                              {"Point", {{"x", "330"}, {"y", "110"}}},
                                              {"Point", {{"x", "250"}, {"y", "150"}}},
                                              {"Point", {{"x", "170"}, {"y", "110"}}}};
constexpr ElementRecord kTownZoneDropOuts[] = {
    {"Point", {{"x", "244"}, {"y", "80"}, {"name", "Road"}, {"Paths", "quarry_road"}}},
    {"Point", {{"x", "300"}, {"y", "120"}, {"name", "Gate"}, {"Paths", "quarry_road"}}},
    {"Point", {{"x", "240"}, {"y", "200"}, {"name", "PatrolStart"}, {"Paths", "patrol"}}},
    {"Point", {{"x", "420"}, {"y", "240"}, {"name", "PatrolEnd"}, {"Paths", "PATROL"}}}};

// The ferry's entry path: the vehicle's ground points (x and z of the world), the camera's points
// relative to the ferry's place.
constexpr ElementRecord kFerryEntryPath[] = {{"Point", {{"Pos", "245 100"}}},
                                             {"Point", {{"Pos", "249 135"}}},
                                             {"CameraPoint", {{"Pos", "30 8 -10"}}},
                                             {"CameraPoint", {{"Pos", "37 6 -35"}}}};

// Dust Town's trading houses: the shop's goods and its guns and gadgets, the garage's cabin.
constexpr ElementRecord kShopGoods[] = {{"Item", {{"Prototype", "ware_scrap"}}},
                                        {"Item", {{"Prototype", "ware_fuel"}}},
                                        {"Item", {{"Prototype", "ware_medicine"}}}};
constexpr ElementRecord kShopGunsAndGadgets[] = {{"Item", {{"Prototype", "haulerCannon"}}},
                                                 {"Item", {{"Prototype", "haulerShotgun"}}},
                                                 {"Item", {{"Prototype", "gadget_gunner"}}}};
constexpr ElementRecord kGarageParts[] = {{"Item", {{"Prototype", "haulerCabin"}}}};

// Dust Town's entry: from the road in front of its gate through the gap into the yard, the camera
// (relative to the town) swinging from the road round to above the wall.
constexpr ElementRecord kDustTownEntryPath[] = {{"Point", {{"Pos", "256 50"}}},
                                                {"Point", {{"Pos", "256 42"}}},
                                                {"Point", {{"Pos", "256 32"}}},
                                                {"CameraPoint", {{"Pos", "14 6 36"}}},
                                                {"CameraPoint", {{"Pos", "10 9 24"}}},
                                                {"CameraPoint", {{"Pos", "4 14 16"}}}};

// The town's places, its entry zone over the gate and the front of the yard (12 round the gap in
// the wall, so that the entry path ends inside it), and its trading houses.
// A client of the town stands at its entry.
constexpr LiveObject kDustTownEntryCharacters[] = {{"NPC", "DustTownClient", nullptr}};

constexpr LiveObject kDustTownChildren[] = {
    {"townEntrance", "DustTown_enter", "256 60 40", {}, {}, {}, kDustTownEntryCharacters},
    {"location", "DustTown_defend", "256 60 70", {{"Active", "1"}}},
    {"location", "DustTown_deploy", "262 60 56"},
    {"location", "DustTown_caravan", "240 60 60"},
    {"dustShop", "DustTownShop", nullptr, {}, {}, {{"Goods", kShopGoods}, {"GunsAndGadgets", kShopGunsAndGadgets}}},
    {"dustWorkshop", "DustTownGarage", nullptr, {}, {}, {{"CabinsAndBaskets", kGarageParts}}},
    // Its barman comes with the bar's first update.
    {"dustBar", "DustTownBar", nullptr},
};

constexpr LiveObject kQuarryPostChildren[] = {
    {"townEntrance", "QuarryPost_enter", "290 66 106"},
    // Where Dust Town's caravans arrive, at the end of the path "dust_quarry".
    {"location", "QuarryPost_caravan", "282 66 104"},
    {"dustShop", "QuarryPostShop", nullptr},
};

// The wanderers' roads: Dust Town's front and the quarry gate, joined by the quarry road, and the
// southern road with its two ends, the ways into and out of the level, and its middle.
constexpr ElementRecord kWanderersPoints[] = {
    {"Point", {{"Name", "DustTown"}, {"Coord", "256 58"}}},
    {"Point", {{"Name", "QuarryPost"}, {"Coord", "300 120"}}},
    {"Point", {{"Name", "WestRoad"}, {"Coord", "180 410"}, {"Transition", "true"}}},
    {"Point", {{"Name", "RoadMiddle"}, {"Coord", "240 413"}}},
    {"Point", {{"Name", "EastRoad"}, {"Coord", "300 412"}, {"Transition", "true"}}}};
constexpr ElementRecord kQuarryRoadPoints[] = {{"Point", {{"Coord", "266 76"}}}, {"Point", {{"Coord", "272 100"}}}};
constexpr ElementRecord kSouthRoadPoints[] = {{"Point", {{"Coord", "216 413"}}}, {"Point", {{"Coord", "256 414"}}}};
constexpr ElementRecord kWanderersPaths[] = {
    {"Path", {{"Begin", "DustTown"}, {"End", "QuarryPost"}}, kQuarryRoadPoints},
    {"Path", {{"Begin", "WestRoad"}, {"End", "EastRoad"}}, kSouthRoadPoints}};
constexpr ElementRecord kWanderersCaravans[] = {
    {"Caravan", {{"Prototype", "caravanTeam"}, {"Locations", "DustTown QuarryPost"}}}};
constexpr ElementRecord kWanderersVagabonds[] = {{"Vagabonds", {{"Prototypes", "vagabondTeam"}}}};

constexpr LiveObject kDemoObjects[] = {
    // The player's vehicle stands in the start camera's view, left of the tower, with a machine
    // gun in its weapon group 0 and an armour gadget in its cabin's first common gadget slot. A raiders' hauler stands 31 units ahead and to the right, in
    // the gun's sight over the crest (beyond it the ground falls away below the gun's line) and
    // clear of the way the hauler drives.
    {"player", "Player1", nullptr, {},
     {{"dustHauler", "244 30.5 62", {"CABIN_SMALL_GUN", "haulerMachineGun"}, {"gadget_armor", "1"}}}},
    {"dustHauler", "DemoTarget", "256.5 31.3 90.2", {{"Belong", "1001"}}},
    // East of Dust Town's wall, clear of its yard and its gate.
    {"oilBarrel", "DustTownBarrel1", "272 62 40"},
    {"oilBarrel", "DustTownBarrel2", "275 62 41"},
    {"woodenCrate", "DustTownCrate", "272 64 46"},
    {"woodenCrate", "QuarryGate", "300 66 120"},
    {"location", "QuarryGate_defend", "300 66 120"},
    {"chest", "DemoChest", "262 62 46", {{"Money", "12"}}, {{"ware_scrap"}, {"ware_fuel"}}},
    {"vanishingChest", "DemoLoot", "266 62 50", {}, {{"ware_medicine"}}},
    // Dust Town hires for a reach to the quarry post, a treasure in the hills west of it, a
    // caravan to the post, the raiders' zone; it sells drugs, which the post buys.
    {"dustTown", "DustTown", "256 60 30",
     {{"Belong", "1002"},
      {"PointOfViewInInterface", "14 22 30"},
      {"ReachLocations", "QuarryPost"},
      {"TreasureLocations", "DustTownTreasureSite"},
      {"CaravanLocations", "QuarryPost"},
      {"CaravanPaths", "dust_quarry"},
      {"DestroyLocations", "TownInfection"},
      {"IsBuyingDrugs", "0"}},
     {},
     {{"EntryPath", kDustTownEntryPath}},
     kDustTownChildren},
    {"quarryPost", "QuarryPost", "290 66 100", {{"Belong", "1002"}}, {}, {}, kQuarryPostChildren},
    {"location", "DustTownTreasureSite", "200 60 60", {{"Radius", "40"}}},
    // A nomads' hauler parked west of the raiders' zone, neutral to the player and the traders.
    {"dustHauler", "DemoNomad", "150 90 60", {{"Belong", "1004"}}},
    // Bonuses on the ground ahead of the player's vehicle, three of them in a collection.
    {"bonus_common", "DemoBonus1", "238 29.43 68"},
    {"bonus_common", "DemoBonus2", "241 29.73 70"},
    {"bonus_common", "DemoBonus3", "247 30.16 70"},
    {"bonusCollection", "DemoBonuses", nullptr,
     {{"BonusNames", "DemoBonus1 DemoBonus2 DemoBonus3"}, {"OnComplete", "DemoBonusesDone"}}},
    {"bonus_rare", "DemoRare", "250 30.21 68"},
    // Two townsfolk walk the town's paths ahead of the player's vehicle.
    {"physicUnit", "TownWalker1", "248 40 52", {{"PathsNames", "town_round"}}},
    {"physicUnit", "TownWalker2", "240 40 48", {{"PathsNames", "town_front"}}},
    {"quarryExit", "QuarryExit", "320 60 140", {{"PassageAddress", "demo2 arrive"}, kNoSide}},
    // A raiders' static auto gun south of the road's middle node.
    {"autoGun", "RoadAutoGun", "256 60 398", {{"Belong", "1001"}}},
    // The raiders' zombies rise in a yard west of the town, out of reach of the start and the road.
    {"location", "ZombieYard", "100 60 250"},
    {"zombieSpawn", "ZombieYardSpawn", nullptr, {{"Location", "ZombieYard"}, {"Belong", "1001"}}},
    {"infectionZone", "TownInfection", nullptr, {{"InfectionTeamPrototypeName", "raiderBand"}, {"Belong", "1001"}},
     {}, {{"Polygon", kTownZonePolygon}, {"DropOut", kTownZoneDropOuts}}},
    // The ferry to demo2 waits out on the lake ahead of the start, surfaced; StartMotionToPort
    // sails it to the port on the southern shore, a camera on the water east of its way watching,
    // and the player's vehicle drives down to the port over the crest.
    {"submarine", "DemoSubmarine", nullptr,
     {{"PlacePosition", "225 9.9 215"}, {"PortPosition", "250 10.3 157"}, {"NextMap", "demo2"},
      {"NextMapLocation", "arrive"}},
     {},
     {{"EntryPath", kFerryEntryPath}}},
    // The raiders' bats roost east of the road to the quarry gate, beyond their attack distance
    // from the player's start.
    {"location", "BatRoost", "330 60 60"},
    {"batCloud", "BatRoostCloud", nullptr, {{"Location", "BatRoost"}, {"Belong", "1001"}}},
    // Dust Town's traders on the roads: caravans to the quarry, vagabonds along the southern road.
    {"wanderersManager", "DemoWanderers", nullptr,
     {{"Belong", "1002"}, {"TeamCount", "2"}, {"RebornTimeout", "10"}},
     {},
     {{"Points", kWanderersPoints}, {"Paths", kWanderersPaths}, {"Caravans", kWanderersCaravans}},
     {},
     kWanderersVagabonds},
};

constexpr LiveObject kDemo2Objects[] = {
    {"location", "arrive", "200 60 100"},
    // The road on to the proving ground, east of the arrival.
    {"quarryExit", "ProvingGate", "240 60 100", {{"PassageAddress", "proving arrive"}, kNoSide}},
};

// The proving ground's rope between two poles, tied 2 units up, and the trader's trailer behind it.
constexpr ElementRecord kProvingRopePosts[] = {
    {"Post", {{"ServerObjName", "RopePostWest"}, {"PostTiePos", "246 2 150"}}},
    {"Post", {{"ServerObjName", "RopePostEast"}, {"PostTiePos", "266 2 150"}}}};
constexpr ElementRecord kProvingTrailer[] = {{"Trailer", {{"Prototype", "haulerTrailer"}, {"Pos", "380 0.5 95.3"}}}};

// The proving ground: flat ground where the player meets every kind of object the other levels
// leave out. Before the player's hauler, which carries ram spikes, a mine layer, a jumper and a
// booster in its chassis's slots: a camp with a street lamp above it, a barricade and a rope
// between two poles in a row northwards; a chest of special wares beside the start; a trader
// towing a trailer to the east; a tornado to the north-east; a row of raiders of the remaining
// role kinds with the rockets, volleys, droppers and the compound gun pod, far north; the
// detonating zombies' yard, the radar boss with its throw places and its body, and the ship boss
// on its loop, beyond.
constexpr LiveObject kProvingObjects[] = {
    {"location", "arrive", "256 0 64"},
    {"player", "Player1", nullptr, {},
     {{"dustHauler", "256 0.5 64",
       {{"CABIN_SMALL_GUN", "haulerMachineGun"}, {"THORNS", "haulerRamSpikes"}, {"MINE_PUSHER", "haulerMineLayer"},
        {"JUMPER", "haulerJumper"}, {"NITRO", "haulerBooster"}, {"CABIN_SPECIAL_WEAPON", "lightningGun"}}}}},
    {"lampTest", "ProvingLamp", "236 3 104"},
    {"chest", "ProvingChest", "270 0.5 66", {}, {{"sware_health"}, {"sware_repair"}}},
    // A prefab read from a level makes no members of its own: the level holds them, where its
    // prototype puts them.
    {"testCamp", "ProvingCamp", "238 0 108", {},
     {{"bollard", "243 0 106"}, {"bollard", "240 0 112"}, {"dustHauler", "233 1.2 108"}}},
    {"barricadeTest", "ProvingBarricade", "256 0 128", {{"Probability", "1"}},
     {{"bollard", "254 0 128"}, {"bollard", "256 0 128"}, {"bollard", "258 0 128"}}},
    {"pole", "RopePostWest", "246 0 150"},
    {"pole", "RopePostEast", "266 0 150"},
    {"ropeTest", "ProvingRope", "246 2 150", {}, {}, {}, {}, kProvingRopePosts},
    {"traderHauler", "ProvingTrader", "380 0.5 100", {{"Belong", "1002"}}, {}, {}, {}, kProvingTrailer},
    {"location", "TornadoField", "330 0 200"},
    {"testTornado", "ProvingTornado", "330 0 200", {{"Location", "TornadoField"}}},
    {"raiderRockets", "ProvingRockets", "196 0.5 300", {{"Belong", "1001"}}},
    {"raiderManiac", "ProvingManiac", "220 0.5 300", {{"Belong", "1001"}}},
    {"raiderBarrier", "ProvingBarrier", "244 0.5 300", {{"Belong", "1001"}}},
    {"raiderMines", "ProvingMines", "268 0.5 300", {{"Belong", "1001"}}},
    {"raiderMeat8", "ProvingMeat8", "292 0.5 300", {{"Belong", "1001"}}},
    {"raiderCheater", "ProvingCheater", "316 0.5 300", {{"Belong", "1001"}}},
    {"location", "DetonationYard", "100 0 300"},
    {"detonationZombieSpawn", "DetonationYardSpawn", nullptr, {{"Location", "DetonationYard"}, {"Belong", "1001"}}},
    {"location", "RadarThrowWest", "120 0 420"},
    {"location", "RadarThrowEast", "180 0 420"},
    {"radarBoss", "ProvingRadarBoss", "150 0 450", {{"Belong", "1001"}}},
    {"radarBossBody", "ProvingRadarBody", "150 0 470", {{"Belong", "1001"}}},
    {"shipBoss", "ProvingShipBoss", "400 0.5 380", {{"Belong", "1001"}, {"PathName", "ship_loop"}}},
};

// The drone carrier's places: it drops its drones at the first, low south-west of its roost, and
// fires from the others (ground points, lifted by its prototype's hovers).
constexpr ElementRecord kBoss03DronePlaces[] = {{"Point", {{"Pos", "130 0 354"}}}};
constexpr ElementRecord kBoss03ShootPlaces[] = {{"Point", {{"Pos", "140 0 334"}}}, {"Point", {{"Pos", "170 0 360"}}}};

// The boss arena: flat ground, the player's vehicle ahead of the start camera, facing north.
constexpr LiveObject kArenaObjects[] = {
    {"player", "Player1", nullptr, {}, {{"dustHauler", "512 0.5 64"}}},
    // The raiders' metal arm north-east of the start, within its wake-up reach of the hauler.
    {"metalArm", "ArenaMetalArm", "540 0 130", {{"Belong", "1001"}}},
    // The invincible boss's guards: three crates in the location its role names, north-east of
    // its spawn points, out of its line of fire at the player's start.
    {"location", "ToxoGuardPost", "700 0 300"},
    {"woodenCrate", "ToxoGuard1", "694 0 298"},
    {"woodenCrate", "ToxoGuard2", "706 0 298"},
    {"woodenCrate", "ToxoGuard3", "700 0 306"},
    // The raiders' walking platform boss north-west of the start, out of its wake-up reach of the
    // hauler; its two states lie south of it, within x 400-500, z 300-400.
    {"walkerBoss", "ArenaWalker", "450 0 330", {{"Belong", "1001"}}},
    // The raiders' drone tower north-west of the start, its drones flying the loops of
    // camera_paths.xml about it.
    {"boss04", "ArenaBoss04", "250 0 410", {{"Belong", "1001"}, {"PathNamesForDrones", "boss04_west boss04_east"}}},
    // The raiders' drone carrier west of the tower, dormant above the loop it flies on its wings.
    {"boss03", "ArenaBoss03", "146 22 340", {{"Belong", "1001"}, {"PathNameForFlyingWithWings", "boss03_wings"}}, {},
     {{"DronePlaces", kBoss03DronePlaces}, {"ShootPlaces", kBoss03ShootPlaces}}},
};

// The multiplayer arena: flat ground, four player respawn locations on a ring of 15 units between
// the road and the pool, and a teleport pair whose ends lead to each other, the server's own
// player without a vehicle (a network game puts every player's vehicle into play at a respawn
// location, drawn at random among the free ones), and a network dummy with a barrel's model east
// of the loop, out of the players' way. A vehicle put at a respawn location faces the point one of
// its first three out directions holds (the ring's middle): the first two locations face each
// other 30 units apart, and so do the other two, so that any two players start in each other's
// view. One leaves a teleport's exit towards one of the exit's four out-points, all away from the
// middle. Six pick-up points stand in a row east of the ring, beyond the views from it: a cannon,
// a health, a repair, a quad-damage and a nitro gadget, and a bonus.
constexpr const char* kSpawnRingMiddle = "256 1 232";

// A pick-up point of the arena: it comes back 20 s after it was taken, turning a unit above the
// point with the glow standing beneath it and sparks when taken.
constexpr LiveObject PickupPoint(const char* name, const char* position, const char* prototype)
{
    return {"location", name, position,
            {{"SpawnObjectsPrototypes", prototype}, {"SpawnTimeouts", "20"}, {"SpawnEffect", "fire_sparks"},
             {"SpawnEffectStatic", "fire_glow"}, {"SpawneeLifeTime", "60"}, {"SpawneeHover", "1"}}};
}

constexpr LiveObject kMultiplayerArenaObjects[] = {
    {"player", "Player1", nullptr},
    {"location", "arena_mp_rs1", "241 1 232",
     {{"OutObjectDirection1", kSpawnRingMiddle}, {"OutObjectDirection2", kSpawnRingMiddle},
      {"OutObjectDirection3", kSpawnRingMiddle}}},
    {"location", "arena_mp_rs2", "271 1 232",
     {{"OutObjectDirection1", kSpawnRingMiddle}, {"OutObjectDirection2", kSpawnRingMiddle},
      {"OutObjectDirection3", kSpawnRingMiddle}}},
    {"location", "arena_mp_rs3", "256 1 217",
     {{"OutObjectDirection1", kSpawnRingMiddle}, {"OutObjectDirection2", kSpawnRingMiddle},
      {"OutObjectDirection3", kSpawnRingMiddle}}},
    {"location", "arena_mp_rs4", "256 1 247",
     {{"OutObjectDirection1", kSpawnRingMiddle}, {"OutObjectDirection2", kSpawnRingMiddle},
      {"OutObjectDirection3", kSpawnRingMiddle}}},
    {"location", "arena_mp_tp_north", "256 1 352",
     {{"ExitLocation", "arena_mp_tp_south"}, {"OutObjectDirection1", "226 1 352"},
      {"OutObjectDirection2", "286 1 352"}, {"OutObjectDirection3", "256 1 382"},
      {"OutObjectDirection4", "235 1 373"}}},
    {"location", "arena_mp_tp_south", "256 1 160",
     {{"ExitLocation", "arena_mp_tp_north"}, {"OutObjectDirection1", "226 1 160"},
      {"OutObjectDirection2", "286 1 160"}, {"OutObjectDirection3", "256 1 130"},
      {"OutObjectDirection4", "277 1 139"}}},
    {"mpDummyObject", "ArenaDummy", "400 0 256", {{"ModelName", "demo_barrel"}}},
    PickupPoint("arena_gun_mp_rs", "356 1 226", "haulerCannon"),
    PickupPoint("arena_health_mp_rs", "376 1 226", "pickup_health"),
    PickupPoint("arena_repair_mp_rs", "396 1 226", "pickup_repair"),
    PickupPoint("arena_quad_mp_rs", "416 1 226", "pickup_quad"),
    PickupPoint("arena_nitro_mp_rs", "436 1 226", "pickup_nitro"),
    PickupPoint("arena_bonus_mp_rs", "456 1 226", "bonus_common"),
};

// The pick-up test level: the player's hauler south of three pick-up points (a cannon, a health
// gadget and a bonus) that the level's own spawn manager keeps.
constexpr LiveObject kPickupTestObjects[] = {
    {"player", "Player1", nullptr, {}, {{"dustHauler", "150 0.5 100"}}},
    {"spawnManager", "LevelSpawnManager", nullptr},
    PickupPoint("test_gun_mp_rs", "140 1 130", "haulerCannon"),
    PickupPoint("test_health_mp_rs", "150 1 130", "pickup_health"),
    PickupPoint("test_bonus_mp_rs", "160 1 130", "bonus_common"),
};

// The roads test level: the player's hauler in the south-west corner, facing south, and a
// wanderers manager that follows two of the level's external paths: a caravan along the north
// road, vagabonds coming in at either road's end and leaving along its path back.
constexpr ElementRecord kRoadsPredefinedPaths[] = {{"PredefinedPath", {{"Name", "north_road"}}},
                                                   {"PredefinedPath", {{"Name", "east_road"}}}};
constexpr ElementRecord kRoadsCaravans[] = {{"Caravan", {{"Prototype", "caravanTeam"}, {"Locations", "north_road"}}}};
constexpr ElementRecord kRoadsVagabonds[] = {{"Vagabonds", {{"Prototypes", "vagabondTeam"}}}};
constexpr LiveObject kRoadsTestObjects[] = {
    {"player", "Player1", nullptr, {}, {{"dustHauler", "30 0.5 30"}}},
    {"wanderersManager", "RoadWanderers", nullptr,
     {{"Belong", "1002"}, {"TeamCount", "2"}, {"RebornTimeout", "10"}},
     {},
     {{"PredefinedPaths", kRoadsPredefinedPaths}, {"Caravans", kRoadsCaravans}},
     {},
     kRoadsVagabonds},
};

void AppendRecord(XmlFile& document, XmlNode* parent, const ElementRecord& record)
{
    ref_ptr<XmlNode> element = AppendElement(document, parent, record.name);
    for (const Attribute& attribute : record.attributes)
        if (attribute.name)
            element->SetAttribute(attribute.name, attribute.value);
    for (const ElementRecord& child : record.children)
        AppendRecord(document, element.get(), child);
}

ref_ptr<XmlNode> AppendWorldRoot(XmlFile& document)
{
    ref_ptr<XmlNode> root = AppendElement(document, nullptr, "World");
    root->SetAttribute("LastId", "0");
    return root;
}

struct LevelObjects {
    const char* level;
    std::span<const LiveObject> objects;
    // The quest's target to destroy, when the level has one.
    const char* targetForDestroy;
    // The wares a dying vehicle may drop, when the level has the list.
    const char* waresForDrop;
};

constexpr LevelObjects kLiveWorlds[] = {
    {"demo", kDemoObjects, "RustyBaron IronJaw", ""},
    {"demo2", kDemo2Objects, nullptr, nullptr},
    {"arena", kArenaObjects, nullptr, nullptr},
    {"mp_arena", kMultiplayerArenaObjects, nullptr, nullptr},
    {"mp_dunes", kMultiplayerArenaObjects, nullptr, nullptr},
    {"pickups", kPickupTestObjects, nullptr, nullptr},
    {"roads", kRoadsTestObjects, nullptr, nullptr},
    {"proving", kProvingObjects, nullptr, nullptr},
    {"MainMenu", {}, nullptr, nullptr},
    // The chests of the haulers killed on the flat test level may hold scrap or fuel.
    {"flat_test", {}, nullptr, "ware_scrap, ware_fuel"},
};

struct PathRecord {
    const char* name;
    std::span<const char* const> points;
    bool oneWay = false;
};

// The flat test level's external paths: a square's three corners that an AI hauler drives from
// (200, 600), and a path of one point.
constexpr const char* kDriveSquare[] = {"200 700", "320 700", "320 820"};
constexpr const char* kOnePoint[] = {"400 600"};
constexpr PathRecord kFlatPaths[] = {{"drive_square", kDriveSquare}, {"one_point", kOnePoint}};

// The demo level's: the road from the player's start to the quarry gate, and a patrol through the
// gap of the navigation grid's eastern wall, one way out and its reverse under the same name in
// capitals back.
constexpr const char* kQuarryRoad[] = {"244 80", "272 100", "300 120"};
constexpr const char* kPatrolOut[] = {"240 200", "290 380", "328 400", "380 360", "420 240"};
constexpr const char* kPatrolBack[] = {"420 240", "380 360", "328 400", "290 380", "240 200"};
// The demo level's walks in Dust Town: round the barrels and along the town's front.
constexpr const char* kTownRound[] = {"248 52", "262 52", "262 60", "248 60"};
constexpr const char* kTownFront[] = {"240 48", "270 48"};
// Dust Town's caravans: from its deploy place down the quarry road into the post's caravan place.
constexpr const char* kDustQuarry[] = {"262 60", "272 80", "282 104"};
constexpr PathRecord kDemoPaths[] = {{"quarry_road", kQuarryRoad},
                                     {"patrol", kPatrolOut, true},
                                     {"PATROL", kPatrolBack, true},
                                     {"town_round", kTownRound},
                                     {"town_front", kTownFront},
                                     {"dust_quarry", kDustQuarry}};

// The boss arena's: the invincible boss's spawn points and the loop it drives once its guards are
// broken, east of the start; the ramming boss's two loops, north-west and north-east.
constexpr const char* kToxoSpawns[] = {"560 150", "660 150", "600 230", "540 220"};
constexpr const char* kToxoLoop[] = {"560 140", "680 140", "680 260", "560 260"};
constexpr const char* kBullWest[] = {"380 300", "460 300", "460 380", "380 380"};
constexpr const char* kBullEast[] = {"560 420", "660 420", "660 500", "560 500"};
constexpr PathRecord kArenaPaths[] = {{"toxo_spawns", kToxoSpawns},
                                      {"toxo_loop", kToxoLoop},
                                      {"bull_west", kBullWest},
                                      {"bull_east", kBullEast}};

// The death-match arena's: a two-way loop through the four spawn locations and a one-way cut
// across the middle from the south-west corner to the north-east one.
constexpr const char* kMpArenaLoop[] = {"192 192", "320 192", "320 320", "192 320", "192 192"};
constexpr const char* kMpArenaCut[] = {"192 192", "256 256", "320 320"};
constexpr PathRecord kMpArenaPaths[] = {{"arena_loop", kMpArenaLoop}, {"centre_cut", kMpArenaCut, true}};

// The proving ground's: the ship boss's loop in the north-east.
constexpr const char* kShipLoop[] = {"380 360", "470 360", "470 460", "380 460"};
constexpr PathRecord kProvingPaths[] = {{"ship_loop", kShipLoop}};

// The roads test level's: two roads across the level, each with its way back under the name of
// its end's waypoint.
constexpr const char* kNorthRoad[] = {"60 200", "130 205", "200 200"};
constexpr const char* kNorthRoadBack[] = {"200 200", "130 205", "60 200"};
constexpr const char* kEastRoad[] = {"200 60", "205 130", "200 190"};
constexpr const char* kEastRoadBack[] = {"200 190", "205 130", "200 60"};
constexpr PathRecord kRoadsPaths[] = {{"north_road", kNorthRoad},
                                      {"north_road1", kNorthRoadBack},
                                      {"east_road", kEastRoad},
                                      {"east_road1", kEastRoadBack}};

struct LevelPaths {
    const char* level;
    std::span<const PathRecord> paths;
};
constexpr LevelPaths kLevelPaths[] = {{"flat_test", kFlatPaths}, {"demo", kDemoPaths}, {"arena", kArenaPaths},
                                     {"mp_arena", kMpArenaPaths}, {"mp_dunes", kMpArenaPaths},
                                     {"proving", kProvingPaths}, {"roads", kRoadsPaths}};

}  // namespace

bool WriteBeachSets(const std::string& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "Beachsets");
    for (const WaveRecord& record : kWaves) {
        ref_ptr<XmlNode> wave = AppendElement(*document, root.get(), "Wave");
        using tkx::cmn::WriteXmlAttrFloat;
        WriteXmlAttrFloat(wave.get(), "tlevel", record.tlevel);
        WriteXmlAttrFloat(wave.get(), "tamplitude", record.tamplitude);
        WriteXmlAttrFloat(wave.get(), "tphase", record.tphase);
        WriteXmlAttrFloat(wave.get(), "tfreq", record.tfreq);
        if (record.scomp >= 0.0f) {
            WriteXmlAttrFloat(wave.get(), "scomp", record.scomp);
        } else {
            WriteXmlAttrFloat(wave.get(), "slevel", record.slevel);
            WriteXmlAttrFloat(wave.get(), "samplitude", record.samplitude);
            WriteXmlAttrFloat(wave.get(), "sphase", record.sphase);
            WriteXmlAttrFloat(wave.get(), "sfreq", record.sfreq);
        }
        wave->SetAttribute("texture", kWaveTexture);
    }
    return Save(path, document.get());
}

bool WriteDemoWorld(const std::string& path, float towerX, float towerZ, bool pines)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendWorldRoot(*document);
    ref_ptr<XmlNode> tower = AppendElement(*document, root.get(), "Node");
    tower->SetAttribute("name", "tower");
    tower->SetAttribute("class", "SgAnimatedModelNode");
    tower->SetAttribute("org", FormatStr("%.3f 0.000 %.3f", double(towerX), double(towerZ)).c_str());
    tower->SetAttribute("orgRel", "1");
    tower->SetAttribute("id", "demo_tower");
    // Three pines west of the player's start (244, 62, facing +z), out of its camera's way: a
    // hauler at (204, 62) facing +z has the middle one between it and its chase camera, the
    // other two beside it.
    constexpr const char* kPines[] = {"204.000 0.000 47.000", "196.000 0.000 50.000", "212.000 0.000 50.000"};
    for (size_t i = 0; pines && i < std::size(kPines); ++i) {
        ref_ptr<XmlNode> pine = AppendElement(*document, root.get(), "Node");
        pine->SetAttribute("name", ("pine" + std::to_string(i)).c_str());
        pine->SetAttribute("class", "SgAnimatedModelNode");
        pine->SetAttribute("org", kPines[i]);
        pine->SetAttribute("orgRel", "1");
        pine->SetAttribute("id", "demo_pine");
    }
    return Save(path, document.get());
}

bool WriteFlatWorld(const std::string& path, float boxX, float boxZ)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendWorldRoot(*document);
    ref_ptr<XmlNode> box = AppendElement(*document, root.get(), "Node");
    box->SetAttribute("name", "box");
    box->SetAttribute("class", "SgAnimatedModelNode");
    box->SetAttribute("org", FormatStr("%.3f 0.000 %.3f", double(boxX), double(boxZ)).c_str());
    box->SetAttribute("orgRel", "1");
    box->SetAttribute("scale", "4 2 1");
    box->SetAttribute("id", "demo_crate");
    return Save(path, document.get());
}

bool WriteTileInfo(const std::string& path, const std::vector<LandTypeEntry>& types)
{
    tkx::Vector<TileSetEntry> entries;
    for (const LandTypeEntry& entry : types)
        entries.push_back({entry.name.c_str(), entry.file.c_str(), 0});
    CStr error;
    if (WriteTileSet(path.c_str(), entries, error))
        return true;
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return false;
}

bool WriteRoadSets(const std::string& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "Roads");
    ref_ptr<XmlNode> set = AppendElement(*document, root.get(), "Set");
    set->SetAttribute("scale", "1 1 1");
    set->SetAttribute("name", kSetName);
    set->SetAttribute("WheelTrace", R"(data\fx\protector.tga)");
    const struct {
        const char* model;
        const char* type;
    } items[] = {{R"(data\models\demo\road_straight.sam)", "0"}, {R"(data\models\demo\road_end.sam)", "3"}};
    for (const auto& item : items) {
        ref_ptr<XmlNode> element = AppendElement(*document, set.get(), "Item");
        element->SetAttribute("model", item.model);
        element->SetAttribute("type", item.type);
    }
    return Save(path, document.get());
}

bool WriteRoadMap(const std::string& path, const DemoTerrain& terrain)
{
    const float middle = 0.5f * float(terrain.roadFirstRow + terrain.roadLastRow) * 8.0f;
    const float lastX = float(terrain.size) * 8.0f - kRoadEndFromEdge;
    const int nodes = int(std::ceil((lastX - kRoadEndFromEdge) / kNodeSpacing)) + 1;
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "Roads");
    for (int i = 0; terrain.HasRoad() && i < nodes; ++i) {
        RoadNode node;
        node.SetName(NodeName(i).c_str());
        node.m_roadSetName = kSetName;
        const float x = std::min(kRoadEndFromEdge + kNodeSpacing * float(i), lastX);
        node.m_org = CVector(x, 0.0f, middle + kSwing[i % kSwings]);
        if (i + 1 < nodes)
            node.m_linkNames[RoadNode::kFwdZ] = NodeName(i + 1).c_str();
        if (i > 0)
            node.m_linkNames[RoadNode::kBackZ] = NodeName(i - 1).c_str();
        ref_ptr<XmlNode> element = AppendElement(*document, root.get(), "RoadNode");
        node.WriteToXmlNode(document.get(), element.get());
    }
    return Save(path, document.get());
}

namespace {

void AppendLiveObject(XmlFile& document, XmlNode* parent, const LiveObject& object)
{
    ref_ptr<XmlNode> element = AppendElement(document, parent, "Object");
    element->SetAttribute("Prototype", object.prototype);
    element->SetAttribute("Name", object.name);
    if (object.position)
        element->SetAttribute("Pos", object.position);
    for (const Attribute& attribute : object.more)
        if (attribute.name)
            element->SetAttribute(attribute.name, attribute.value);
    for (const LiveChild& child : object.children) {
        if (!child.prototype)
            continue;
        ref_ptr<XmlNode> childElement = AppendElement(document, element.get(), "Object");
        childElement->SetAttribute("Prototype", child.prototype);
        if (child.position)
            childElement->SetAttribute("Pos", child.position);
        if (child.parts[0].slot) {
            ref_ptr<XmlNode> parts = AppendElement(document, childElement.get(), "Parts");
            for (const SlotPart& slotPart : child.parts) {
                if (!slotPart.slot)
                    continue;
                ref_ptr<XmlNode> part = AppendElement(document, parts.get(), slotPart.slot);
                part->SetAttribute("present", "1");
                part->SetAttribute("Prototype", slotPart.prototype);
            }
        }
        if (child.gadget.prototype) {
            ref_ptr<XmlNode> gadget = AppendElement(document, childElement.get(), "Object");
            gadget->SetAttribute("Prototype", child.gadget.prototype);
            gadget->SetAttribute("SlotNum", child.gadget.slot);
        }
    }
    for (const ChildElement& child : object.elements) {
        if (!child.name)
            continue;
        ref_ptr<XmlNode> childElement = AppendElement(document, element.get(), child.name);
        for (const ElementRecord& record : child.children)
            AppendRecord(document, childElement.get(), record);
    }
    for (const ElementRecord& record : object.records)
        AppendRecord(document, element.get(), record);
    for (const LiveObject& child : object.nested)
        AppendLiveObject(document, element.get(), child);
}

}  // namespace

bool WriteLiveWorld(const std::string& path, const std::string& levelName)
{
    const auto level = std::find_if(std::begin(kLiveWorlds), std::end(kLiveWorlds),
                                    [&](const LevelObjects& entry) { return levelName == entry.level; });
    if (level == std::end(kLiveWorlds))
        return true;
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "DynamicScene");
    root->SetAttribute("LastId", "0");
    if (level->targetForDestroy)
        AppendElement(*document, root.get(), "TargetNamesForDestroy")->SetAttribute("Names", level->targetForDestroy);
    if (level->waresForDrop)
        AppendElement(*document, root.get(), "AllowedWaresForDrop")->SetAttribute("Prototypes", level->waresForDrop);
    for (const LiveObject& object : level->objects)
        AppendLiveObject(*document, root.get(), object);
    return Save(path, document.get());
}

bool WriteExternalPaths(const std::string& path, const std::string& levelName)
{
    const auto level = std::find_if(std::begin(kLevelPaths), std::end(kLevelPaths),
                                    [&](const LevelPaths& paths) { return levelName == paths.level; });
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "Paths");
    if (level == std::end(kLevelPaths))
        return Save(path, document.get());
    for (const PathRecord& record : level->paths) {
        ref_ptr<XmlNode> element = AppendElement(*document, root.get(), "Path");
        element->SetAttribute("Name", record.name);
        if (record.oneWay)
            element->SetAttribute("OneWay", "yes");
        for (const char* coord : record.points)
            AppendElement(*document, element.get(), "Point")->SetAttribute("coord", coord);
    }
    return Save(path, document.get());
}

bool WriteLevelMessages(const std::string& path, const std::string& levelName)
{
    using Attributes = std::initializer_list<std::pair<const char*, const char*>>;
    // Two questions of the level's scripts, then the radio call and the story its cinematic
    // shows (a talking portrait, a picture with scrolling text).
    static const Attributes kDemoMessages[] = {
        {{"id", "1"}, {"value", "The bridge ahead is guarded. Drive on?"}, {"numButtons", "2"}},
        {{"id", "10"}, {"value", "Dust Town trades in scrap and fuel."}, {"numButtons", "1"}},
        {{"id", "20"},
         {"value", "Convoy, this is Dust Town. The quarry road is open: keep your guns warm."},
         {"sound", "data\\sounds\\radio\\careful.ogg"},
         {"time", "3"},
         {"modelName", "demo_portrait"},
         {"modelSlot", "1"},
         {"modelAutosized", "1"},
         {"msgType", "NORMAL"}},
        {{"id", "21"},
         {"value", "Three trucks left the depot at dusk. Only the hauler reached the quarry. What it carried is "
                   "still out there."},
         {"image", "data\\if\\art\\cinema\\scroll_picture.dds"},
         {"upOverlay", "data\\if\\art\\cinema\\scroll_bar_up.dds"},
         {"downOverlay", "data\\if\\art\\cinema\\scroll_bar_down.dds"},
         {"time", "6"},
         {"fontSize", "22"},
         {"scrollSpeed", "1.5"},
         {"msgType", "SCROLL"}},
    };
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "resource");
    if (levelName == "demo")
        for (const Attributes& message : kDemoMessages) {
            ref_ptr<XmlNode> element = AppendElement(*document, root.get(), "string");
            for (const auto& [name, value] : message)
                element->SetAttribute(name, value);
        }
    return Save(path, document.get());
}

bool WriteEmptyLevelScripts(const std::string& folder)
{
    const std::pair<const char*, const char*> files[] = {
        {"triggers.xml", "triggers"}, {"cinemaTriggers.xml", "triggers"}, {"object_names.xml", "ObjectNames"}};
    bool written = true;
    for (const auto& [file, rootName] : files) {
        ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
        AppendElement(*document, nullptr, rootName);
        written = Save(folder + "/" + file, document.get()) && written;
    }
    return written;
}

}  // namespace levelgen
