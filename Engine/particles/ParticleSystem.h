// A particle effect (smoke, dust, sparks, rain, glows, debris, ground splats) is described once
// by a ParticleSystem: a template read from a particle file ("PSEditor" XML, LoadFromFile) or
// from an effects-cache record (ReadFromRecord), and not changed while the game runs. Each place
// in the world that shows the effect has its own ParticleSystemInstance; one template drives
// them all and keeps no per-instance state, except the emitter-path cursor, which its instances
// share.
//
// The template is specialised by a render class chosen by name with New ("Quad", "GlowQuad",
// "Sprite", "Poly", "StripAll", "Poly1", "StripOne", "LandSprite", "Rain", "Model",
// "PhysicModel"; ParticleClasses.h); an unknown name gives this base class, which draws nothing.
// Its forces are Attractor objects that it owns. Particles and trail buffers come from the two
// pools of ParticlePools.h.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/particles/ParticleRecords.h"
#include "Engine/particles/ParticleTypes.h"
#include "dxrender9/DeviceTypes.h"

#include <cstdint>
#include <span>

class CMatrix;

namespace tkx {

class Attractor;
class IEffect;
struct ParticleSystemInstance;

namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn

class ParticleSystem : public KernelHeap {
public:
    static constexpr int kKeyCount = 20;
    static constexpr uint32_t kUnsetColor = 0xFFFFFFFFu;
    static constexpr int32_t kMaxTrailLen = 14;
    // The effect files of shaderType 0 to 3.
    static constexpr const char* kShaderFiles[] = {"data/shaders/ps_dust.fx", "data/shaders/ps_light.fx",
                                                   "data/shaders/ps_nofog_dust.fx", "data/shaders/ps_nofog_light.fx"};

    ParticleSystem();
    virtual ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // A new system of the render class; an unknown name gives the base class and the log line
    // "New: wrong class name".
    static ParticleSystem* New(const char* className);
    // The system of a "PSEditor" file; never null: a file that can't be opened, parsed or read
    // gives a base-class system and one log line.
    static ParticleSystem* LoadFromFile(const char* path);

    // One simulation step of dt seconds (ParticleUpdate.cpp): restarts, attractors, ageing, death,
    // trails, motion, emission and the key tracks; with scaleColor the track colours are scaled
    // by colorScale. The host copies the node's world matrix and velocity into the instance
    // first. Returns 1.
    virtual int Update(ParticleSystemInstance& instance, float dt, bool scaleColor, float colorScale);
    // Draws the instance's particles with the node's world matrix through the scene's device
    // (ParticleDrawing.h; each render class in its own file); this base draws nothing. At most
    // the newest kMaxDrawnParticles are drawn. Returns 1.
    virtual int Render(const CMatrix& world, ParticleSystemInstance& instance);
    // Restarts the instance: no particles, a new path end, path, offset and start delay, and the
    // attractors' restart hooks.
    virtual void Reset(ParticleSystemInstance& instance);

    // The emit and set requests of the scene node (ParticleRequests.cpp), under the render-side
    // rule. EmitAt emits one particle at a world point, without the emission law, start delay or
    // live limit; EmitAtPoints does so for each point in order. The Set operations go through
    // the live particles newest first and stop at the shorter list: positions are world points,
    // sizes replace the size track for good, and ages set the remaining life to lifeTotal - age.
    // The node's first emit request finds the instance never updated: it gets the node's matrix,
    // no velocity and one step of kFirstEmitStep seconds first.
    static constexpr float kFirstEmitStep = 0.001f;
    void UpdateBeforeFirstEmit(ParticleSystemInstance& instance, const CMatrix& nodeWorld);
    void EmitAt(ParticleSystemInstance& instance, const CVector& worldPoint);
    void EmitAtPoints(ParticleSystemInstance& instance, std::span<const CVector> worldPoints);
    void SetParticlePositions(ParticleSystemInstance& instance, std::span<const CVector> worldPoints);
    void SetParticleSizes(ParticleSystemInstance& instance, std::span<const float> sizes);
    void SetParticleAges(ParticleSystemInstance& instance, std::span<const float> ages);

    // Appends a "PS" element for the system to the parent (the caller's "PSEditor" root).
    virtual bool WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const;
    // Reads the system from its "PS" element; false, with the missing element's name, when the
    // element lacks one of its required children (nothing is read then).
    virtual bool ReadFromXml(cmn::XmlFile* file, cmn::XmlNode* psNode, CStr& missing);
    // Texture, effect and drawing settings of the "Render" element.
    virtual bool ReadRenderSettings(const cmn::XmlNode* render);
    // The effects-cache form: the 620-byte record and one 216-byte record per attractor.
    virtual void ReadFromRecord(const ParticleSystemRecord& record, const Vector<AttractorRecord>& attractorRecords);
    virtual void WriteToRecord(ParticleSystemRecord& record, Vector<AttractorRecord>& attractorRecords) const;
    // The render class's weight for the particles server (40 for the base).
    virtual float GetClassWeight() const;
    // Whether particles live in the instance's space and are drawn with its world matrix.
    virtual bool IsLocalSpace() const;

    // Editing operations of the tools. Keys take the age fraction t in [0, 1].
    void SetColorKey(float t, uint32_t color);
    void SetSizeKey(float t, float size);  // size limited to [0, 10]
    void SetEmitRange(int axis, float min, float max, int32_t mode, float period);
    void SetTrailLength(int32_t length);  // at most kMaxTrailLen
    void SetPath(float radius, int32_t points);
    // Whether readers fill unset colour keys between set ones (on by default).
    static void SetColorKeyBaking(bool on);
    static bool IsColorKeyBakingOn();

    void DeleteAttractors();
    // Releases the texture and loads the named one (clamped, bilinear); an empty name leaves none.
    void SetTexture(const CStr& name);
    // Releases the effect and loads the one of the shader type; a type outside 0..3 is logged
    // and taken as 0.
    void SetShaderType(int32_t type);

    CStr name;
    CStr className;
    int32_t mainThreadOnly = 0;
    uint8_t specific = 0;
    uint8_t trails = 0;
    int32_t trailLen = 15;
    uint8_t onePerFrame = 0;
    uint8_t pathEnable = 1;
    float pathRadius = 5.0f;
    int32_t pathPoints = 20;
    CVector pathStart{0.0f, 0.0f, 0.0f};
    CVector pathEnd{0.0f, 0.0f, 0.0f};
    CVector pathEndMax{0.0f, 0.0f, 0.0f};
    uint32_t colorKeys[kKeyCount];
    float sizeKeys[kKeyCount];
    int32_t blendMode = 2;
    uint8_t pathForward = 1;
    uint8_t pathBounce = 1;
    uint8_t orient = 0;
    float scaleParts = 1.0f;
    uint8_t updateXForm = 0;
    float spriteAngle = 0.0f;
    int32_t texTiling = 0;
    TexHandle texture = -1;
    CStr textureName;
    int32_t shaderType = 0;
    IEffect* m_shader = nullptr;
    EmitterParams emitter;
    RandomRange emitRanges[3];
    uint8_t emitSphere = 0;
    RandomRange offsetRanges[3];
    Vector<Attractor*> attractors;  // owned, in file order
    float parentDependency = 0.0f;
    CVector bboxMin{-20.0f, -20.0f, -20.0f};
    CVector bboxMax{20.0f, 20.0f, 20.0f};
    int32_t pathCursor = 0;  // shared by every instance of the template
    uint8_t pathBackward = 0;

protected:
    // The start delay and the timed restart at the beginning of a step; false while the delay
    // runs. clearCount empties the live count before each restart.
    bool BeginStep(ParticleSystemInstance& instance, float dt, bool clearCount);
    // The emission point: emitRanges sampled at the time (polar or cartesian).
    CVector SampleEmitRanges(float time) const;

private:
    void UpdateParticles(ParticleSystemInstance& instance, float dt, const CMatrix& orientation);
    void EmitParticles(ParticleSystemInstance& instance, float dt, const CMatrix& orientation);
    void ApplyKeyTracks(ParticleSystemInstance& instance, bool scaleColor, float colorScale) const;
    // A pool particle linked at the head with its life drawn; null when the heap is full.
    Particle* StartParticle(ParticleSystemInstance& instance) const;
    // What every emission does once the particle's position and direction are set.
    void FinishParticle(ParticleSystemInstance& instance, Particle& particle, const CMatrix& orientation) const;
};

}  // namespace tkx
