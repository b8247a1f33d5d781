// The live-world file: the "DynamicScene" element of a level or of a saved game, and the loader
// of its "Object" elements.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/Utils.h"
#include "GameLogic/WareDropList.h"

#include <cstring>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// ReregisterName gives an object this name only between two SetObjName calls, so no object should
// ever be created with it.
constexpr const char* kPlaceholderName = "random name which cannot be used !$%";
constexpr const char* kPlayerPrototype = "player";
constexpr const char* kPlayerName = "Player1";
// Vehicles, their parts and their guns nest a few levels deep; a file that goes further is
// hostile, and each level costs stack.
constexpr int kMaxObjectNesting = 32;
// Slots of the id table that a file's objects leave free for what the game makes itself: the
// player, the parts it builds for the loaded objects, shots and effects while the level runs.
constexpr size_t kSlotsKeptFree = 1024;

// Decides which parts of the file count: saved ids, the physics accumulator, the zone switch and
// the container's runtime state are read only when this is true. Without an object container the
// answer is false.
bool IsSavedGame()
{
    return theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
}

// A null pointer, a null node and a node of another kind all count as "element absent", so callers
// need just this one test after a lookup.
bool IsElement(const ref_ptr<XmlNode>& node)
{
    return node && !node->IsNull() && node->IsType(tkx::cmn::XML_ELEMENT);
}

// The player at index 0, or null when there is no game logic or the list is empty.
// TakeLoadedPlayer and EnsurePlayer treat null as "no player yet".
Obj* FirstPlayer()
{
    if (!g_GameLogic || g_GameLogic->GetPlayers().empty())
        return nullptr;
    return g_GameLogic->GetPlayers()[0];
}

// Renamed away and back, so that the container's name map points at the object.
void ReregisterName(Obj* obj)
{
    if (!obj)
        return;
    // A copy is needed: the first SetObjName below replaces the object's name, and the second must
    // still have the old one.
    const CStr name = obj->GetName();
    theObjects->SetObjName(obj->GetId(), CStr(kPlaceholderName));
    theObjects->SetObjName(obj->GetId(), name);
}

// Covers the player and the vehicle it drives. TakeLoadedPlayer calls this once the replaced
// object is deleted, and LoadFromXml calls it again after the last object, since objects read
// after the player may have brought the same names.
void ReregisterPlayerNames()
{
    Obj* player = FirstPlayer();
    if (!player)
        return;
    ReregisterName(player);
    if (IPlayer* asPlayer = AsPlayer(player))
        ReregisterName(asPlayer->GetVehicle());
}

// Judges the prototype's class, so an unwanted object is turned away before it is created. An
// empty filter lets everything through; with a filter set, a class the kernel doesn't know is
// refused.
bool PassesFilter(const PrototypeInfo& prototype, const LoadFilter& filter)
{
    if (filter.empty())
        return true;
    const tkx::Class* cl = tkx::g_Kernel->FindClass(prototype.GetClassName().c_str());
    if (!cl)
        return false;
    // One match, on the class itself or a base of it, is enough. Null entries are skipped, so a
    // filter holding nothing but nulls refuses every object.
    for (const tkx::Class* wanted : filter)
        if (wanted && cl->IsKindOf(wanted))
            return true;
    return false;
}

// A saved id of save mode 1; a missing or negative one asks for a new id.
ObjId ReadSavedId(const XmlNode* element)
{
    // Ids written in a level file are ignored, and the container picks new ones. Only a saved game
    // must get its objects back under the same ids.
    if (!IsSavedGame())
        return INVALID_ID;
    const char* text = element->GetAttribute("ObjectId");
    const int id = text ? ParseDecimalInt(text) : INVALID_ID;
    return id < 0 ? INVALID_ID : id;
}

// A loaded object of the exact class "Player" takes the place of the first player, unless the
// first player is passing in from another map.
void TakeLoadedPlayer(Obj* loaded)
{
    // With no player yet, the loaded object simply becomes the first one and nothing has to be
    // deleted or renamed.
    Obj* current = FirstPlayer();
    if (!current) {
        g_GameLogic->AddPlayer(loaded);
        return;
    }
    if (current->IsPassingToAnotherMap()) {
        // The passing player wins and the loaded one is dropped. The DeleteMarkedObjects call
        // below may then destroy `loaded`, so the caller must not touch its pointer after this
        // method returns.
        loaded->Remove();
    } else {
        current->Remove();
        // The list is emptied before the add so that the loaded object lands at index 0, the place
        // FirstPlayer reads.
        g_GameLogic->ClearPlayers();
        g_GameLogic->AddPlayer(loaded);
    }
    // The losing object has to be gone before the names are registered again, because both players
    // may carry the same name.
    theObjects->DeleteMarkedObjects();
    ReregisterPlayerNames();
}

// Gives a world whose file held no player a default one. It runs after the object loop, when it is
// certain that no "Object" element supplied a player. If the creation yields no object, the player
// list stays empty.
void EnsurePlayer()
{
    if (FirstPlayer())
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->GetPrototypeId(CStr(kPlayerPrototype)) : -1;
    const ObjId id = theObjects->CreateObjectWithBelong(prototype, kPlayerName, INVALID_ID, -1);
    if (Obj* player = theObjects->GetEntityByObjId(id))
        g_GameLogic->AddPlayer(player);
}

void SendLoadEvent(int type, ObjId id)
{
    if (tkx::APP0)
        tkx::APP0->SendEvent(type, id);
}

// Builds what is pending and announces the objects that are gone, then completes the rest.
void BuildLoadedObjects()
{
    // Ids are gathered first because building can add or remove objects, which would disturb a
    // walk over the live container. Objects created during the passes below are not in this list.
    tkx::Vector<ObjId> ids;
    for (const Obj* obj : ObjectsOf<Obj>())
        ids.push_back(obj->GetId());
    for (const ObjId id : ids) {
        // Looked up afresh for each id: building an earlier object, or a listener to its event,
        // may have deleted this one.
        Obj* obj = theObjects->GetEntityByObjId(id);
        if (!obj)
            continue;
        obj->BuildIfNeeded();
        if (obj->GetFlags() & OF_REMOVED)
            SendLoadEvent(AE_OBJECT_DIED, id);
        if (obj->GetFlags() & OF_DEAD)
            SendLoadEvent(AE_OBJECT_DIED, id);
    }
    // A second pass, so that each PostBuildIfNeeded runs when all the listed objects have been
    // through BuildIfNeeded. Removed objects are left out, while those that are only dead still
    // get the call.
    for (const ObjId id : ids)
        if (Obj* obj = theObjects->GetEntityByObjId(id); obj && !(obj->GetFlags() & OF_REMOVED))
            obj->PostBuildIfNeeded();
}

// Loads what surrounds the objects. LoadFromXml calls it before the first "Object" element, so
// these tables are in place when objects load.
void LoadLevelTables(DynamicScene& scene, XmlFile* file, XmlNode* element)
{
    LevelServices& services = GetLevelServices();
    // Generation is allowed unless a saved game says otherwise. The service is told in either
    // case, so a ban from an earlier game does not carry over into this level.
    bool generationAllowed = true;
    if (IsSavedGame()) {
        float accumulator = 0.0f;
        if (ReadFiniteFloat(accumulator, element, "PhysicTimeAccumulator"))
            scene.SetPhysicsTimeAccumulator(accumulator);
        tkx::cmn::ReadXmlBool(generationAllowed, element, "InfectionZoneGenerationAllowed");
    }
    if (services.setInfectionZoneGeneration)
        services.setInfectionZoneGeneration(generationAllowed);

    ref_ptr<XmlNode> relationship = FirstChildElement(file, element, "relationship");
    // Without a "relationship" element the table is left as it is, and the defaults file is not
    // read either.
    if (IsElement(relationship))
        if (IRelationshipStore* table = ManagerAs<IRelationshipStore>(g_GameLogic->GetRelationship())) {
            table->LoadFromXml(file, relationship.get());
            table->LoadDefaultsFromFile(g_GlobalProperties.m_relationshipPath);
        }

    ref_ptr<XmlNode> skins = FirstChildElement(file, element, "SkinManager");
    // The skin store is called even when the element is absent, with null in its place, so it
    // learns about the load either way. The allowed wares below work the same way.
    if (ISkinStore* skinManager = ManagerAs<ISkinStore>(g_GameLogic->GetSkinManager()))
        skinManager->LoadFromXml(file, IsElement(skins) ? skins.get() : nullptr);

    tkx::Vector<CStr>& targets = GetDestroyQuestTargetNames();
    // Cleared before the lookup, so a file without the element ends up with no targets instead of
    // those of the previous level.
    targets.clear();
    ref_ptr<XmlNode> names = FirstChildElement(file, element, "TargetNamesForDestroy");
    if (IsElement(names))
        tkx::SplitParamList(names->GetAttribute("Names"), targets);

    ref_ptr<XmlNode> wares = FirstChildElement(file, element, "AllowedWaresForDrop");
    LoadAllowedWaresForDrop(IsElement(wares) ? wares.get() : nullptr);

    ref_ptr<XmlNode> runtime = FirstChildElement(file, element, "ObjContainerRuntime");
    if (IsSavedGame() && IsElement(runtime))
        theObjects->LoadNodeStatesFromXml(file, runtime.get());
}

// Runs before the file's objects are created, so it reaches only those already in the container,
// as in a filtered load into a populated world.
void PurgeEventRecipients()
{
    for (Obj* obj : ObjectsOf<Obj>())
        obj->PurgeEventRecipients();
}

}  // namespace

bool DynamicScene::LoadFromFile(const CStr& path, const LoadFilter& filter)
{
    // Opening and parsing fail with separate statuses, so the log can tell a missing file from a
    // broken one and quote the parser's message.
    const tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(path.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: No DynamicScene file: ") + path);
        return false;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: DynamicScene file does not parse: ") + path + " (" + read.parseError + ")");
        return false;
    }
    ref_ptr<XmlFile> document = read.document;
    ref_ptr<XmlNode> element(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(element.get(), "DynamicScene") || !element->IsType(tkx::cmn::XML_ELEMENT)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: No DynamicScene element in file: ") + path);
        return false;
    }
    tkx::LogLine(tkx::LOG_INFO, "\t\t Scene loading begin");
    LoadFromXml(document.get(), element.get(), filter);
    tkx::LogLine(tkx::LOG_INFO, "\t\t Scene loading end");
    return true;
}

// An unfiltered load expects an empty container; a filtered one may add to existing objects. The
// order matters: tables, objects, deletion of marked objects, player, building, and only then the
// restoring of passing objects and the last id.
bool DynamicScene::LoadFromXml(XmlFile* file, XmlNode* element, const LoadFilter& filter)
{
    if (filter.empty())
        tkx::Assert(!theObjects || theObjects->GetCount() == 0, "theObjects->empty()");
    if (!element || element->IsNull() || !theObjects || !g_GameLogic)
        return false;

    // Reset before the tables are read: a level, or a saved game without a usable value, must
    // start from zero instead of the previous world's remainder.
    m_physicsTimeAccumulator = 0.0f;
    LoadLevelTables(*this, file, element);

    IPassageLoad* passage = GetLevelServices().passage;
    // Asked once and kept, so that AfterLoad and Discard run exactly when BeforeLoad did, whatever
    // changes during the load.
    const bool passing = passage && passage->IsPassageInProgress();
    if (passing)
        passage->BeforeLoad();
    PurgeEventRecipients();

    const bool savedGame = IsSavedGame();
    // The denial spans just the object loop. It has to be lifted before EnsurePlayer, which may
    // need to create the player.
    if (savedGame)
        theObjects->DenyCreation();
    // Cleared before the loop so an earlier refusal doesn't block this file, and after it so that
    // a later LoadObject call from elsewhere counts the slots for itself.
    m_tableFull = false;
    ForEachChildElement(file, element, "Object", [&](XmlNode* object) { LoadObject(file, object, filter); });
    m_tableFull = false;
    if (savedGame)
        theObjects->PermitCreation();
    theObjects->DeleteMarkedObjects();

    EnsurePlayer();
    ReregisterPlayerNames();
    BuildLoadedObjects();
    if (passing) {
        passage->AfterLoad();
        passage->Discard();
    }
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_PASSED_OBJECTS_RESTORED);

    // Set at the very end, after the creations above, so that the counter finishes at the file's
    // value whatever ids were handed out on the way.
    g_GameLogic->SetLastId(static_cast<uint32_t>(ParseDecimalInt(element->GetAttribute("LastId"))));
    return true;
}

ObjId DynamicScene::LoadObject(XmlFile* file, XmlNode* element)
{
    return LoadObject(file, element, LoadFilter());
}

// Guards the recursion: an object's own LoadFromXml can come back here for the objects inside it.
// m_objectNesting counts the calls in progress, not the objects loaded.
ObjId DynamicScene::LoadObject(XmlFile* file, XmlNode* element, const LoadFilter& filter)
{
    CStr prototypeName;
    tkx::cmn::ReadXmlString(prototypeName, element, "Prototype");
    // A top-level object arrives with the counter at 0 and the 32nd level with 31, so both load.
    // The 33rd arrives with 32 and is skipped together with everything inside it.
    if (m_objectNesting >= kMaxObjectNesting) {
        tkx::LogF(tkx::LOG_ERROR, "Error: objects nested deeper than %d in DynamicScene.xml: '%s' skipped",
                  kMaxObjectNesting, prototypeName.c_str());
        return INVALID_ID;
    }
    // LoadNestedObject has many early returns; counting around this single call keeps the counter
    // balanced on each of them.
    ++m_objectNesting;
    const ObjId id = LoadNestedObject(file, element, prototypeName, filter);
    --m_objectNesting;
    return id;
}

// Once the table is found full, m_tableFull keeps the answer at false, even if slots are freed
// later. That gives one log line for the file instead of one per refused object.
bool DynamicScene::HasRoomForObject()
{
    if (m_tableFull)
        return false;
    // The reserve itself is not for the file: with 1025 free slots an object still fits, with 1024
    // it is refused.
    if (theObjects->GetAllObjects().GetFreeSlotCount() > kSlotsKeptFree)
        return true;
    tkx::LogF(tkx::LOG_ERROR, "Error: DynamicScene.xml holds more objects than the game takes (%d, with %d kept free): "
                              "the rest of the file is refused",
              MAX_OBJECTS, static_cast<int>(kSlotsKeptFree));
    m_tableFull = true;
    return false;
}

// Creates one object and lets it read its own element. Each problem found before the creation
// costs only this element and returns INVALID_ID, and the caller's loop goes on with the next.
ObjId DynamicScene::LoadNestedObject(XmlFile* file, XmlNode* element, const CStr& prototypeName,
                                     const LoadFilter& filter)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!theObjects || !prototypes)
        return INVALID_ID;
    CStr name;
    tkx::cmn::ReadXmlString(name, element, "Name");
    const int prototypeId = prototypes->FindPrototypeId(prototypeName);
    const PrototypeInfo* prototype = prototypes->GetPrototypeInfo(prototypeId);
    if (!prototype) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: unknown prototype in DynamicScene.xml: '") + prototypeName + "'");
        return INVALID_ID;
    }
    // The filter is asked first, so an object that isn't wanted can't trigger the table-full
    // message.
    if (!PassesFilter(*prototype, filter) || !HasRoomForObject())
        return INVALID_ID;

    const ObjId wantedId = ReadSavedId(element);
    // In a saved game the id must be free. Of two elements with ObjectId 57, the first keeps it
    // and the second is skipped; it is not moved to another id.
    if (wantedId != INVALID_ID && !theObjects->GetAllObjects().CanAddAt(wantedId)) {
        tkx::LogF(tkx::LOG_ERROR, "Error: ObjectId %d of '%s' in DynamicScene.xml is taken: object skipped",
                  wantedId, prototypeName.c_str());
        return INVALID_ID;
    }
    // Must be asked before CreateObject, since afterwards the lookup could find the new object
    // itself.
    const bool nameTaken = !name.IsEmpty() && theObjects->GetEntityByObjName(name.c_str()) != nullptr;
    const ObjId id = theObjects->CreateObject(prototypeId, name.c_str(), INVALID_ID, wantedId);
    if (id == INVALID_ID)
        return INVALID_ID;
    Obj* obj = theObjects->GetEntityByObjId(id);
    if (!obj) {
        tkx::LogF(tkx::LOG_ERROR, "Error: object with id %d was created but it is not in the ObjContainer", id);
        return INVALID_ID;
    }
    obj->LoadFromXml(file, element);

    // Compares the class name exactly, so classes derived from it don't count. The return comes
    // before the duplicate-name report because a loaded player may well share the name of the one
    // it replaces. Only the id is used from here on, as `obj` may have been deleted.
    if (std::strcmp(obj->GetClass()->m_name, "Player") == 0) {
        if (g_GameLogic)
            TakeLoadedPlayer(obj);
        return id;
    }
    if (nameTaken)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Attempting to load object ") + name + " of prototype " + prototypeName +
                                         ", but an object with this name already exists!");
    // Objects of this kind are accepted from a saved game only; in a level file they are a
    // critical error.
    if (obj->IsKindOf("JointedObj") && !IsSavedGame()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid object in DynamicScene: ") + obj->Describe());
        tkx::Assert(false, kCriticalError);
    }
    return id;
}

// Counterpart of LoadLevelTables and the object loop. The relationship and skin tables are written
// for saved games alone, the quest targets, wares, objects and last id in every mode.
bool DynamicScene::SaveToXml(XmlFile* file, XmlNode* element)
{
    if (IsSavedGame()) {
        const LevelServices& services = GetLevelServices();
        // Without the service the answer is "allowed", the same default the loader starts from.
        const bool generationAllowed =
            !services.isInfectionZoneGenerationAllowed || services.isInfectionZoneGenerationAllowed();
        // Nine significant digits are enough to bring a 32-bit float back to exactly the same
        // value.
        element->SetAttribute("PhysicTimeAccumulator", FormatStr("%.9g", m_physicsTimeAccumulator).c_str());
        element->SetAttribute("InfectionZoneGenerationAllowed", generationAllowed ? "1" : "0");
        if (IRelationshipStore* table = ManagerAs<IRelationshipStore>(g_GameLogic->GetRelationship())) {
            ref_ptr<XmlNode> relationship = NewElement(file, "relationship");
            table->SaveToXml(file, relationship.get());
            element->AppendChild(relationship.get());
        }
        if (ISkinStore* skinManager = ManagerAs<ISkinStore>(g_GameLogic->GetSkinManager())) {
            ref_ptr<XmlNode> skins = NewElement(file, "SkinManager");
            skinManager->SaveToXml(file, skins.get());
            element->AppendChild(skins.get());
        }
    }
    ref_ptr<XmlNode> targets = NewElement(file, "TargetNamesForDestroy");
    targets->SetAttribute("Names", tkx::JoinStrings(GetDestroyQuestTargetNames()).c_str());
    element->AppendChild(targets.get());
    ref_ptr<XmlNode> wares = NewElement(file, "AllowedWaresForDrop");
    SaveAllowedWaresForDrop(wares.get());
    element->AppendChild(wares.get());

    if (theObjects)
        theObjects->SaveToXml(file, element);
    element->SetAttribute("LastId", FormatStr("%u", g_GameLogic ? g_GameLogic->GetLastId() : 0u).c_str());
    return true;
}

// The whole tree is built in memory before anything goes to disk, so the path is touched only by
// the WriteXmlFile call.
bool DynamicScene::SaveToFile(const CStr& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = NewElement(document.get(), "DynamicScene");
    SaveToXml(document.get(), root.get());
    document->AppendChild(root.get());
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), document.get(), error))
        return true;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot write DynamicScene file: ") + path + " " + error);
    return false;
}

}  // namespace ai
