// A particle file (the input) read into a particle system, one instance of it restarted and run
// for a second, and the system copied through its effects-cache records into a new one of its
// class.
#include "FuzzFiles.h"

#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"

#include <memory>

namespace {

constexpr int kSteps = 30;
constexpr float kStepSeconds = 1.0f / 30.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartFileRun();
    static const bool pools = (tkx::InitParticlePools(), true);
    (void)pools;
    const std::string path = fuzz::WriteInputFile(data, size, "particles.xml");
    std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::LoadFromFile(path.c_str()));
    tkx::ParticleSystemInstance instance;
    instance.Init();
    system->Reset(instance);
    for (int step = 0; step < kSteps; ++step)
        system->Update(instance, kStepSeconds, false, 1.0f);
    instance.Clear();

    tkx::ParticleSystemRecord record;
    tkx::Vector<tkx::AttractorRecord> attractors;
    system->WriteToRecord(record, attractors);
    std::unique_ptr<tkx::ParticleSystem> copy(tkx::ParticleSystem::New(system->className.c_str()));
    copy->ReadFromRecord(record, attractors);
    return 0;
}
