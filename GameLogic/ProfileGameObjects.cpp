// The per-level state a profile keeps: the player object, a start location and angle and the
// statistics, in the level's element of "GameObjects" in the profile file.
#include "Core/Log.h"
#include "Core/xml/WriteXmlFile.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileFile.h"
#include "GameLogic/ProfileLevelNames.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "GameLogic/Utils.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Only the first player of the game logic is kept per level. Null without game logic or players,
// in which case WriteLevelElement leaves the stored player as it is.
Obj* SavedFirstPlayer()
{
    if (!g_GameLogic || g_GameLogic->GetPlayers().empty())
        return nullptr;
    return g_GameLogic->GetPlayers()[0];
}

// The container's save mode is 0 while the player is written or read; while the stored player is
// read, the container is out of ordinary play too.
class LevelSaveMode {
public:
    // The initialisers read the old mode and play flag before the body changes them, so the
    // destructor has something to go back to.
    explicit LevelSaveMode(bool readingStored)
        : m_saved(theObjects ? theObjects->GetSaveMode() : SAVE_MODE_LEVEL),
          m_wasOrdinary(theObjects && theObjects->IsInOrdinaryPlay())
    {
        if (!theObjects)
            return;
        theObjects->SetSaveMode(SAVE_MODE_LEVEL);
        // Writing leaves the play flag alone; it is cleared only when a stored player is about to
        // be created.
        if (readingStored)
            theObjects->SetOrdinaryPlay(false);
    }
    // Runs however the scope is left, so neither the save mode nor the cleared play flag leaks
    // into the running game.
    ~LevelSaveMode()
    {
        if (!theObjects)
            return;
        theObjects->SetSaveMode(m_saved);
        theObjects->SetOrdinaryPlay(m_wasOrdinary);
    }
    // A copy would restore the container a second time, possibly in the middle of another scope.
    LevelSaveMode(const LevelSaveMode&) = delete;
    LevelSaveMode& operator=(const LevelSaveMode&) = delete;

private:
    int m_saved;
    bool m_wasOrdinary;
};

// The child element of that name, appended when missing.
ref_ptr<XmlNode> ChildElement(XmlFile* file, XmlNode* parent, const char* name)
{
    // A lookup that finds nothing still gives a handle, one to an empty node, so the result is
    // tested with IsProfileElement and not just against null.
    ref_ptr<XmlNode> child = FirstChildElement(file, parent, name);
    if (IsProfileElement(child))
        return child;
    child = NewElement(file, name);
    parent->AppendChild(child.get());
    return child;
}

// A fresh child element in place of the first old one of that name.
ref_ptr<XmlNode> ReplaceChildElement(XmlFile* file, XmlNode* parent, const char* name)
{
    // The old element goes first, so nothing of an earlier save mixes with the new content. The
    // replacement lands at the end of the parent, which does no harm because children are looked
    // up by name.
    ref_ptr<XmlNode> old = FirstChildElement(file, parent, name);
    if (IsProfileElement(old))
        parent->RemoveChild(old.get());
    ref_ptr<XmlNode> child = NewElement(file, name);
    parent->AppendChild(child.get());
    return child;
}

// The build step comes before the post-build step, for one object at a time.
void BuildObject(Obj* obj)
{
    obj->BuildIfNeeded();
    obj->PostBuildIfNeeded();
}

// The player, each of its children and each part of the vehicle it drives.
void BuildPlayer(Obj* player)
{
    BuildObject(player);
    // Only direct children are visited, and an entry of the map may hold null.
    for (const auto& child : player->GetChildren())
        if (child.second)
            BuildObject(child.second);
    // An object that is no player, or a player without a vehicle, ends the work here.
    IPlayer* asPlayer = AsPlayer(player);
    Obj* vehicle = asPlayer ? asPlayer->GetVehicle() : nullptr;
    if (!vehicle)
        return;
    for (const auto& part : vehicle->GetChildren())
        if (part.second)
            BuildObject(part.second);
}

// The read document, or null after the formatted line of the operation.
ref_ptr<XmlFile> ReadForLevel(const CStr& path, const char* operation, const char* openSuffix)
{
    // Both failures differ only in the line logged. The operation name and the suffix let saving
    // and loading share this function and still log their own wording.
    ProfileDocument read = ReadProfileDocument(path);
    switch (read.status) {
    case ProfileDocument::Status::Read:
        break;
    case ProfileDocument::Status::CannotOpen:
        tkx::LogF(tkx::LOG_INFO, "Profile::%s error - can't open file \"%s\" for read%s", operation, path.c_str(),
                  openSuffix);
        break;
    case ProfileDocument::Status::CannotParse:
        tkx::LogF(tkx::LOG_INFO, "Profile::%s error - cannot parse \"%s\" (%s)", operation, path.c_str(),
                  read.parseError.c_str());
        break;
    }
    return read.document;
}

}  // namespace

// Reads the whole profile file, changes the element of one level in memory and writes the whole
// file back, so the other levels and the parameters stay as they were. An error before the write
// leaves the file on disk untouched.
bool Profile::SaveGameObjects(const CStr& level, const char* startLocation, const int* startAngle)
{
    if (level.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::SaveGameObjects error - empty level name");
        return false;
    }
    if (!IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::SaveGameObjects - profile is invalid");
        return false;
    }
    const CStr path = GetFilePath();
    ref_ptr<XmlFile> document = ReadForLevel(path, "SaveGameObjects", "");
    if (!document)
        return false;
    ref_ptr<XmlNode> root = FindProfileRoot(document.get());
    if (!IsProfileElement(root)) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::SaveGameObjects - cannot find root node");
        return false;
    }
    // The element is missing until the first level is saved, since SaveToXml does not create it.
    ref_ptr<XmlNode> gameObjects = ChildElement(document.get(), root.get(), "GameObjects");
    ref_ptr<XmlNode> levelElement = FindLevelElement(document.get(), gameObjects.get(), level);
    if (!IsProfileElement(levelElement))
        levelElement = AppendLevelElement(document.get(), gameObjects.get(), level);
    if (!WriteLevelElement(document.get(), levelElement.get(), startLocation, startAngle)) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::SaveGameObjects - cannot save game objects to xml");
        return false;
    }
    CStr error;
    if (!tkx::WriteXmlFile(path.c_str(), document.get(), error)) {
        tkx::LogF(tkx::LOG_INFO, "Profile::SaveGameObjects error - can't open file \"%s\" for write", path.c_str());
        return false;
    }
    // The level counts as visited only once its state is on disk; a failed write returns earlier.
    AddVisitedLevel(level);
    return true;
}

// Shared by the profile file and by WriteGameObjects, which hands in a node of its own as the
// level element. Without a player or a container the old "Object" stays, while "Statistics" is
// replaced in either case.
bool Profile::WriteLevelElement(XmlFile* file, XmlNode* level, const char* startLocation, const int* startAngle)
{
    if (Obj* player = SavedFirstPlayer(); player && theObjects) {
        // The mode lasts for this block only, so the statistics below are written with the
        // container back in its former mode.
        LevelSaveMode mode(false);
        ref_ptr<XmlNode> object = ReplaceChildElement(file, level, "Object");
        player->ResetSavedFlag();
        player->SaveToXml(file, object.get());
    }
    // An angle without a location is ignored. WriteGameObjects passes null for both and so adds
    // neither attribute.
    if (startLocation && *startLocation) {
        level->SetAttribute("startLocation", startLocation);
        if (startAngle)
            level->SetAttribute("startAngle", FormatStr("%d", *startAngle).c_str());
    }
    // The element is written even without a statistics manager, because LoadLevelElement reports a
    // missing "Statistics" as a failure.
    ref_ptr<XmlNode> statistics = ReplaceChildElement(file, level, "Statistics");
    if (g_StatisticManager)
        g_StatisticManager->SaveToXml(file, statistics.get());
    return true;
}

// The state is read from the file each time, as the profile holds no copy of it. A missing file or
// root is an error; a missing "GameObjects" or level element is not, since a level never saved has
// nothing to restore.
bool Profile::LoadGameObjects(const CStr& level)
{
    if (level.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadGameObjects error - empty level name");
        return false;
    }
    if (!IsValid()) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadGameObjects - profile is invalid");
        return false;
    }
    ref_ptr<XmlFile> document = ReadForLevel(GetFilePath(), "LoadGameObjects", ".");
    if (!document)
        return false;
    ref_ptr<XmlNode> root = FindProfileRoot(document.get());
    if (!IsProfileElement(root)) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadGameObjects error - cannot find root node \"Profile\"");
        return false;
    }
    ref_ptr<XmlNode> gameObjects = FirstChildElement(document.get(), root.get(), "GameObjects");
    if (!IsProfileElement(gameObjects))
        return true;
    ref_ptr<XmlNode> levelElement = FindLevelElement(document.get(), gameObjects.get(), level);
    if (!IsProfileElement(levelElement))
        return true;
    if (!LoadLevelElement(document.get(), levelElement.get())) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadGameObjects - cannot load game objects from xml");
        return false;
    }
    return true;
}

// The node plays the part of the level element. A null file or node gives false and writes
// nothing.
bool Profile::WriteGameObjects(XmlFile* file, XmlNode* node)
{
    return file && node && WriteLevelElement(file, node, nullptr, nullptr);
}

bool Profile::ReadGameObjects(XmlFile* file, XmlNode* node)
{
    return file && node && LoadLevelElement(file, node);
}

// A failure is noted in the result but does not stop the rest: with a missing player, the
// placement and the statistics are still loaded. Callers that get false may therefore have a
// partly restored level.
bool Profile::LoadLevelElement(XmlFile* file, XmlNode* level)
{
    bool result = true;
    ref_ptr<XmlNode> object = FirstChildElement(file, level, "Object");
    if (!IsProfileElement(object)) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadGameObjects - cannot find player");
        result = false;
    } else if (gDynamicScene && theObjects) {
        // The mode covers creating and building the player, and ends with this branch, before the
        // vehicle is placed.
        LevelSaveMode mode(true);
        // Loading gives an object id, which the container turns into the object; an id it cannot
        // resolve counts as a failed load.
        Obj* player = theObjects->GetEntityByObjId(gDynamicScene->LoadObject(file, object.get()));
        if (player) {
            BuildPlayer(player);
        } else {
            tkx::LogLine(tkx::LOG_INFO, "Profile::LoadGameObjects - cannot create player, LOG_ERR");
            result = false;
        }
    }
    // Without a saved location nothing is placed; a location without an angle is placed at angle
    // 0.
    if (const char* location = level->GetAttribute("startLocation")) {
        const char* angle = level->GetAttribute("startAngle");
        PassageData placement(CStr(location), angle ? ParseDecimalInt(angle) : 0);
        placement.PlacePassedVehicle();
    }
    ref_ptr<XmlNode> statistics = FirstChildElement(file, level, "Statistics");
    if (!IsProfileElement(statistics)) {
        tkx::LogLine(tkx::LOG_INFO, "Profile::LoadGameObjects - cannot find statistic");
        // A missing manager is no failure: the statistics are then passed over without a message.
        result = false;
    } else if (g_StatisticManager) {
        g_StatisticManager->LoadFromXml(file, statistics.get());
    }
    return result;
}

}  // namespace ai
