// The render classes of the particle system, created by name through ParticleSystem::New. They
// differ in how they draw and in their weight and space; "StripAll" records trails, "StripOne"
// emits one particle per step, and "PhysicModel" spawns physical splinters (main thread only).
// "Model" draws a model per particle and loads it through the model reader installed with
// SetParticleModelReader (the owner of the particle systems installs it); without one, or when
// the file can't be read, a "Model" system has no model and draws nothing.
#pragma once
#include "Engine/particles/ParticleSystem.h"

namespace tkx {

class AnimatedModel;
class AnimatedModelInstance;
class IModelFileReader;

// Not owned; null removes it.
void SetParticleModelReader(IModelFileReader* reader);

class QuadParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
    // The larger particle age, times 10.
    float GetClassWeight() const override;
};

class GlowQuadParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
    float GetClassWeight() const override { return 1.0f; }
};

class SpriteParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
    float GetClassWeight() const override { return 10.0f; }
};

class PolyParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
};

class StripAllParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
    StripAllParticleSystem() { trails = 1; }
    bool IsLocalSpace() const override { return false; }
};

class Poly1ParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
};

class StripOneParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
    StripOneParticleSystem() { onePerFrame = 1; }
    bool IsLocalSpace() const override { return false; }
};

class LandSpriteParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
    float GetClassWeight() const override { return 10.0f; }
    bool IsLocalSpace() const override { return false; }
};

class RainParticleSystem final : public ParticleSystem {
public:
    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;
};

class ModelParticleSystem final : public ParticleSystem {
public:
    ModelParticleSystem() = default;
    ~ModelParticleSystem() override;

    int Render(const CMatrix& world, ParticleSystemInstance& instance) override;

    bool WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const override;
    bool ReadFromXml(cmn::XmlFile* file, cmn::XmlNode* psNode, CStr& missing) override;
    void ReadFromRecord(const ParticleSystemRecord& record, const Vector<AttractorRecord>& attractorRecords) override;
    void WriteToRecord(ParticleSystemRecord& record, Vector<AttractorRecord>& attractorRecords) const override;

    // Drops the loaded model and loads the file's; an empty name keeps what is loaded.
    void LoadModel(const CStr& fileName);
    void DropModel();

    AnimatedModel* model = nullptr;
    AnimatedModelInstance* modelInstance = nullptr;
    CStr modelName;
};

class PhysicModelParticleSystem final : public ParticleSystem {
public:
    PhysicModelParticleSystem() { mainThreadOnly = 1; }

    // Spawns splinter objects through the splinter host instead of particles, on the main
    // thread; count counts the spawns (ParticleSplinters.h).
    int Update(ParticleSystemInstance& instance, float dt, bool scaleColor, float colorScale) override;

    bool WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const override;
    bool ReadFromXml(cmn::XmlFile* file, cmn::XmlNode* psNode, CStr& missing) override;
    // The splinters draw themselves: the "Render" element is not read.
    bool ReadRenderSettings(const cmn::XmlNode*) override { return true; }
    void ReadFromRecord(const ParticleSystemRecord& record, const Vector<AttractorRecord>& attractorRecords) override;
    void WriteToRecord(ParticleSystemRecord& record, Vector<AttractorRecord>& attractorRecords) const override;

    // The model file of the splinter objects.
    CStr modelName;

private:
    void SpawnSplinter(const ParticleSystemInstance& instance, const CMatrix& orientation);
};

}  // namespace tkx
