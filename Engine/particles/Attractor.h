// Attractors are the forces of a particle system. Each is active during its own time windows
// (phase, emitLength, repeatPeriod, as UpdateState finds) and then adds to the velocity,
// acceleration, position or spin of new or living particles, or of the emitter itself. A
// ParticleSystem owns an ordered list of them, read from its file's "Attr" elements or from the
// effects cache; the update calls the four hooks at emission, for every living particle, at a
// restart and once per step. The classes (AttractorClasses.h), chosen by name with New:
// "Space" (a random or oscillating vector field), "Point" (radial push or pull), "Rotate"
// (spin) and "Game" (the weather's wind).
#pragma once
#include "Core/Allocate.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/particles/ParticleRecords.h"
#include "Engine/particles/ParticleTypes.h"

#include <cstdint>

class CMatrix;

namespace tkx {

struct Particle;
struct ParticleSystemInstance;

namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn

class Attractor : public KernelHeap {
public:
    enum State : int32_t { kInactive = 0, kAcceleration = 1, kVelocity = 2, kPosition = 3 };
    enum WorkMode : int32_t { kWorkVelocity = 0, kWorkAcceleration = 1, kWorkPosition = 2 };
    enum SystemMode : int32_t { kCartesian = 0, kPolar = 1 };

    Attractor() = default;
    virtual ~Attractor() = default;
    Attractor(const Attractor&) = delete;
    Attractor& operator=(const Attractor&) = delete;

    // A new attractor of the class, or null after the log line "Wrong class name: " + name.
    static Attractor* New(const char* className);
    // The attractor of an "Attr" element ("Class" chooses it), or null for an unknown class.
    static Attractor* CreateFromXml(cmn::XmlFile* file, const cmn::XmlNode* attr);

    virtual void ReadFromXml(cmn::XmlFile* file, const cmn::XmlNode* attr) = 0;
    // Appends an "Attr" element to the parent; nothing when the attractor is disabled.
    virtual void WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const = 0;
    virtual void ReadFromRecord(const AttractorRecord& record);
    virtual void WriteToRecord(AttractorRecord& record) const;

    // The hooks of the update. orientation is the instance's world matrix without translation,
    // orient the system's flag (rotate sampled vectors by it), scaleParts the system's scale.
    virtual void OnEmit(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) = 0;
    virtual void OnReset(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient, float scaleParts) = 0;
    virtual void OnParticle(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) = 0;
    virtual void OnSystem(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient, float scaleParts) = 0;

    // The state at the time: the work mode's state inside an activity window, else inactive.
    void UpdateState(float time);
    // The timing with its clamps: phase and emitLength never negative, repeatPeriod never below
    // emitLength.
    void SetTiming(float phase, float emitLength, float repeatPeriod);

    CStr name;
    CStr className;
    uint8_t enabled = 0;
    float phase = 0.0f;
    float emitLength = 0.5f;
    float repeatPeriod = 4.0f;
    int32_t timeMode = 0;  // 0 "global", 1 "local"; kept, not used by the update
    int32_t workMode = kWorkAcceleration;
    int32_t state = kInactive;
    uint8_t emitterOn = 0;  // acts on the emitter instead of the particles
    RandomRange ranges[3];
    CVector pos{0.0f, 0.0f, 0.0f};
    int32_t systemMode = kCartesian;  // other values sample along the particle's direction
    int32_t interaction = 0;

protected:
    // The timing attributes "Phase", "EmitLength", "RepeatPeriod" of the "Emitter" element, and
    // their writer.
    void ReadTiming(const cmn::XmlNode* emitter);
    void WriteTiming(cmn::XmlNode* emitter) const;
};

}  // namespace tkx
