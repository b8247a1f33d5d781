// A live world for infection teams and zones: the team world (TeamWorldFixture.h) with a recording
// vehicle generator installed before the prototypes load (it makes a "fighter" at each point) and
// the local player's vehicle, a fighter at the origin.
#pragma once
#include "TeamWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjServices.h"

#include <functional>
#include <memory>

namespace infectionworld {

// Makes a "fighter" at each point through the world's maker and records the call.
struct GeneratorDouble : ai::IVehiclesGenerator {
    void LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override {}
    void PostLoad() override {}
    tkx::Vector<ai::ObjId> Generate(const tkx::Vector<CVector>& points, const tkx::Vector<tkx::Vector<CStr>>& paths,
                                int schwarz) override
    {
        budget = schwarz;
        pathCount = int(paths.size());
        tkx::Vector<ai::ObjId> ids;
        for (const CVector& point : points)
            ids.push_back(make(point));
        return ids;
    }
    // The quests' call: count vehicles at the origin (one for -1), those the maker made.
    void GenerateVehicles(uint32_t schwarz, int count, tkx::Vector<ai::ObjId>& out) override
    {
        budget = int(schwarz);
        out.clear();
        for (int i = 0; i < (count < 0 ? 1 : count); ++i)
            if (const ai::ObjId id = make(CVector(0.0f, 0.0f, 0.0f)); id != ai::INVALID_ID)
                out.push_back(id);
    }
    std::function<ai::ObjId(const CVector&)> make;
    int budget = -1;
    int pathCount = -1;
};

struct GeneratorFactory : ai::IVehiclesGeneratorFactory {
    std::unique_ptr<ai::IVehiclesGenerator> CreateGenerator() override
    {
        auto generator = std::make_unique<GeneratorDouble>();
        made = generator.get();
        return generator;
    }
    GeneratorDouble* made = nullptr;
};

struct InstalledFactory {
    InstalledFactory() { ai::GetObjServices().vehiclesGenerators = &factory; }
    ~InstalledFactory() { ai::GetObjServices().vehiclesGenerators = nullptr; }
    GeneratorFactory factory;
};

inline ai::Obj* g_playerVehicle = nullptr;

class InfectionWorld : protected InstalledFactory, public teamworld::TeamWorld {
protected:
    InfectionWorld()
    {
        factory.made->make = [this](const CVector& at) { return NewVehicle("fighter", at)->GetId(); };
        g_playerVehicle = NewVehicle("fighter", CVector(0, 0, 0));
        ai::GetLiveWorldServices().playerVehicle = [] { return g_playerVehicle; };
    }
    ~InfectionWorld() override { ai::GetLiveWorldServices().playerVehicle = nullptr; }
};

}  // namespace infectionworld
