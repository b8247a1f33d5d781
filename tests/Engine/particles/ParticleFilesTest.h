// Particle files for the tests: a valid "PSEditor" file whose elements a test replaces one at a
// time, written into a temporary folder and loaded by its absolute path.
#pragma once
#include "Engine/particles/ParticleSystem.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

namespace particlefiles {

struct PsFile {
    std::string className = "Quad";
    std::string emitter =
        "<Emitter ParticleAgeMin='1' ParticleAgeMax='2' MaxParticles='50' EmitAtPeriod='10' Phase='0' EmitLength='1' "
        "RepeatPeriod='2'/>";
    std::string force = "<Force Min='0 0 0' Max='1 2 3' Type='box'/>";
    std::string mesh = "<Mesh Points='5' Radius='0'/>";
    std::string keys = "<Keys><Color/><Size/></Keys>";
    std::string render = "<Render ScaleParts='1'/>";
    std::string extra;  // attractors, "Model"

    std::string Text() const
    {
        return "<PSEditor><PS Class='" + className + "' Name='test'>" + emitter + force + mesh + keys + render + extra +
               "</PS></PSEditor>";
    }
};

inline std::unique_ptr<tkx::ParticleSystem> Load(const test::TempFolder& folder, const std::string& text)
{
    return std::unique_ptr<tkx::ParticleSystem>(tkx::ParticleSystem::LoadFromFile(folder.Write("ps.xml", text).c_str()));
}

inline std::unique_ptr<tkx::ParticleSystem> Load(const test::TempFolder& folder, const PsFile& file)
{
    return Load(folder, file.Text());
}

}  // namespace particlefiles
