// particle_sim: one particle effect file stepped without a render device or a game. It loads
// the effect, restarts one instance of it at the origin and runs it for a number of steps,
// printing after each step the time, the live particle count and the bounding box of the
// particles in world space. A "PhysicModel" effect spawns no splinters here (there is no game):
// its count is the number of splinters it would have thrown.
//
//   particle_sim --effect data/models/particles/sparks.xml [--steps 90] [--dt 0.0333]
#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Options {
    std::string effect;
    int steps = 90;
    float dt = 1.0f / 30.0f;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--effect") == 0)
            options.effect = argv[i + 1];
        else if (std::strcmp(argv[i], "--steps") == 0)
            options.steps = std::clamp(std::atoi(argv[i + 1]), 0, 100000);
        else if (std::strcmp(argv[i], "--dt") == 0)
            options.dt = std::clamp(float(std::atof(argv[i + 1])), 0.0001f, 1.0f);
        else
            return false;
    }
    return !options.effect.empty() && std::filesystem::exists(options.effect);
}

CVector WorldPosition(const tkx::ParticleSystem& system, const tkx::ParticleSystemInstance& instance,
                      const tkx::Particle& particle)
{
    if (system.IsLocalSpace())
        return instance.world.TransformNormal(particle.position) + instance.GetTranslation();
    return particle.position + particle.origin;
}

void PrintStep(int step, const tkx::ParticleSystem& system, const tkx::ParticleSystemInstance& instance)
{
    std::printf("step %3d  t %.3f  count %3u", step, instance.time, instance.count);
    if (!instance.head) {
        std::printf("\n");
        return;
    }
    CVector low = WorldPosition(system, instance, *instance.head);
    CVector high = low;
    for (const tkx::Particle* p = instance.head; p; p = p->next) {
        const CVector v = WorldPosition(system, instance, *p);
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    std::printf("  box (%7.3f %7.3f %7.3f) - (%7.3f %7.3f %7.3f)\n", low.x, low.y, low.z, high.x, high.y, high.z);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: particle_sim --effect FILE [--steps N] [--dt SECONDS]\n");
        return 2;
    }
    tkx::InitParticlePools();
    const std::string path = std::filesystem::absolute(options.effect).string();
    std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::LoadFromFile(path.c_str()));
    std::printf("effect %s  class %s  name %s  attractors %zu\n", options.effect.c_str(), system->className.c_str(),
                system->name.c_str(), system->attractors.size());
    tkx::ParticleSystemInstance instance;
    instance.Init();
    system->Reset(instance);
    for (int step = 1; step <= options.steps; ++step) {
        system->Update(instance, options.dt, false, 1.0f);
        PrintStep(step, *system, instance);
    }
    instance.Clear();
    return 0;
}
