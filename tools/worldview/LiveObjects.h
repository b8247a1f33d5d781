// The objects of worldview's live world: the game's global properties, resource types and
// prototypes, the test prototypes of data/gamedata/objects/TestBodies.xml, refreshed against the
// level's models, and a container for the objects placed with --spawn.
//
// The test prototypes are of worldview's class DemoBody: a simple object whose prototype names its
// body type with the attribute "BodyType" (the game's classes set theirs in their own record
// kinds, none of which makes plain bodies), of its class DemoGun, a gun that fires nothing (no
// launcher class of the game makes guns yet), and vehicles of the game that carry them.
#pragma once
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/ResourceManager.h"

#include <memory>
#include <string>

class CVector;
class Landscape;

namespace worldview {

class LiveObjects {
public:
    // The registrations of the game classes and their property names, the global properties and
    // the prototypes; the container is the game's current one while this lives.
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // A built object of the prototype, named after it, standing on the terrain at (x, z), the
    // lowest point of its model on the ground (a scene-node object's origin); its position in
    // placed. False with a message when the prototype is unknown or makes neither a physical nor
    // a scene-node object.
    bool Spawn(const std::string& prototype, float x, float z, const Landscape& landscape, CVector& placed,
               std::string& error);

    // Every vehicle of the container drives to the point (its destination).
    void SendVehiclesTo(const CVector& point);

private:
    ai::ResourceManager m_resources;
    ai::PrototypeManager m_prototypes;
    std::unique_ptr<ai::ObjContainer> m_objects;
};

}  // namespace worldview
