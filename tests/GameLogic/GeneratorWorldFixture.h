// A live world for the vehicles generator: the vehicle world (VehicleWorldFixture.h) with resource
// types of its own (raider kinds of the cabin, the basket and the guns, and VEHICLE), the
// generator's price-list cache installed, and the prototypes:
//   "frame"      Abstract root vehicle: cabin "cabinB", basket "basketOpen"; gun slots CABIN_GUN_1,
//                CABIN_GUN_2 on the cabin and BASKET_GUN on the basket
//   "cabinA/B/C" cabins of 30, 60, 90 ("cabinX", 10, not for generation)
//   "basketOpen" 25 without load points, "basketTurret" 55 with LP_GUN01
//   "gunA/B/C/D" raider guns of 20, 35, 50, 70
//   "child" an Abstract vehicle of the parent "frame"; "concrete" a vehicle that is not Abstract
//   "oddFrame"   an Abstract root whose only gun-like slot has an unknown resource type
#pragma once
#include "VehicleWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/VehiclesGenerator.h"
#include "GameLogic/ResourceManager.h"
#include "GameLogic/VehicleGeneratorInfoCache.h"
#include "support/XmlTestUtil.h"

#include <string>

namespace generatorworld {

inline ai::PrototypeInfo* MakeGeneratorRecord(const CStr& className)
{
    if (className == "AffixGenerator")
        return ai::CreatePrototypeInfo(className);
    return vehicleworld::MakeVehicleRecord(className);
}

inline const char* const kResourceTypes =
    "<ResourceTypes><Type Name='VEHICLE_PART'><Type Name='CABIN'><Type Name='RAIDER_CABIN'/></Type>"
    "<Type Name='BASKET'><Type Name='RAIDER_BASKET'/></Type><Type Name='CHASSIS'/></Type>"
    "<Type Name='GUN'><Type Name='SMALL_GUN'/><Type Name='RAIDER_GUN'/></Type>"
    "<Type Name='GADGET'><Type Name='GADGET_WEAPON'/><Type Name='GADGET_COMMON'/></Type>"
    "<Type Name='VEHICLE'/></ResourceTypes>";

inline std::string RaiderFrame(const std::string& name, const std::string& attributes, const std::string& basketSlots)
{
    return "<Item Class='Vehicle' Name='" + name + "' MassSize='2 1 4.4' ResourceType='VEHICLE' " + attributes + " " +
           vehicleworld::kHaulerEngine +
           "><MainPartDescription id='CHASSIS' partResourceType='CHASSIS'>"
           "<PartDescription id='CABIN' partResourceType='RAIDER_CABIN' lpName='LP_CABIN'>"
           "<PartDescription id='CABIN_GUN_1' partResourceType='RAIDER_GUN' lpName='LP_GUN01'/>"
           "<PartDescription id='CABIN_GUN_2' partResourceType='RAIDER_GUN' lpName='LP_GUN02'/></PartDescription>"
           "<PartDescription id='BASKET' partResourceType='RAIDER_BASKET' lpName='LP_BASKET'>" + basketSlots +
           "</PartDescription></MainPartDescription>"
           "<Parts><Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabinB'/>"
           "<Part id='BASKET' Prototype='basketOpen'/></Parts><Wheels>"
           "<Wheel Prototype='wheel' steering='correct'/><Wheel Prototype='wheel' steering='correct'/>"
           "<Wheel Prototype='wheel'/><Wheel Prototype='wheel'/></Wheels></Item>";
}

inline std::string RaiderPart(const char* kind, const char* name, const char* type, int price,
                              const std::string& extra = "")
{
    return std::string("<Item Class='") + kind + "' Name='" + name + "' ResourceType='" + type +
           "' ModelFile='hauler_cabin' Mass='20' Durability='50' Price='" + std::to_string(price) + "' " + extra + "/>";
}

inline std::string RaiderItems()
{
    const std::string gunPoints = "LoadPoints='LP_GUN01, LP_GUN02'";
    return RaiderPart("Cabin", "cabinC", "RAIDER_CABIN", 90, gunPoints) +
           RaiderPart("Cabin", "cabinA", "RAIDER_CABIN", 30, gunPoints) +
           RaiderPart("Cabin", "cabinB", "RAIDER_CABIN", 60, gunPoints) +
           RaiderPart("Cabin", "cabinX", "RAIDER_CABIN", 10, "CanBeUsedInAutogenerating='false'") +
           RaiderPart("Basket", "basketOpen", "RAIDER_BASKET", 25) +
           RaiderPart("Basket", "basketTurret", "RAIDER_BASKET", 55, "LoadPoints='LP_GUN01'") +
           RaiderPart("Gun", "gunA", "RAIDER_GUN", 20) + RaiderPart("Gun", "gunB", "RAIDER_GUN", 35) +
           RaiderPart("Gun", "gunC", "RAIDER_GUN", 50) + RaiderPart("Gun", "gunD", "RAIDER_GUN", 70) +
           RaiderFrame("frame", "Abstract='true'",
                       "<PartDescription id='BASKET_GUN' partResourceType='RAIDER_GUN' lpName='LP_GUN01'/>") +
           RaiderFrame("concrete", "", "") +
           "<Item Class='Vehicle' Name='child' ParentPrototype='frame' Abstract='true'><Parts/></Item>" +
           RaiderFrame("oddFrame", "Abstract='true'",
                       "<PartDescription id='BASKET_ODD' partResourceType='NO_SUCH_TYPE' lpName='LP_GUN01'/>") +
           "<Item Class='Crate' Name='notAGenerator'/>";
}

class GeneratorWorld : public vehicleworld::VehicleWorld {
protected:
    GeneratorWorld() : VehicleWorld(&MakeGeneratorRecord)
    {
        resources.Load(CStr(folder.Write("ResourceTypes.xml", kResourceTypes).c_str()),
                       CStr(folder.Write("VehiclePartTypes.xml", "<VehiclePartTypes/>").c_str()));
        ai::GetObjServices().resourceTypes = &resources;
        ai::InitGunResourceIds();
        ai::SetVehicleGeneratorInfoCache(&cache);
        log = LoadVehicles(RaiderItems());
    }
    ~GeneratorWorld() override { ai::SetVehicleGeneratorInfoCache(nullptr); }

    int Id(const char* name) const { return prototypes.GetPrototypeIdByName(name); }
    // A generator that read the attributes from its element and resolved its names.
    void LoadGenerator(ai::VehiclesGenerator& generator, const std::string& attributes)
    {
        auto document = test::ParseDocument("<Prototype " + attributes + "/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get(), "Prototype");
        generator.LoadFromXml(document.get(), element.get());
        generator.PostLoad();
    }
    ai::Vehicle* VehicleOf(ai::ObjId id) const { return dynamic_cast<ai::Vehicle*>(container->GetEntityByObjId(id)); }
    std::string PartIn(const ai::Vehicle& vehicle, const char* slot) const
    {
        const ai::VehiclePart* part = vehicle.GetPartByName(CStr(slot));
        return part ? part->GetPrototypeInfo()->GetName().c_str() : "";
    }

    ai::ResourceManager resources;
    ai::VehicleGeneratorInfoCache cache;
    std::string log;
};

}  // namespace generatorworld
