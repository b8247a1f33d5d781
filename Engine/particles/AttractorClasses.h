// The four attractor classes. Each acts in its hooks as its comment says; the rest of its hooks
// do nothing.
#pragma once
#include "Engine/particles/Attractor.h"

namespace tkx {

// A random or oscillating vector field, sampled by systemMode (cartesian, polar or along the
// particle's direction) and rotated by the orientation when the system says so: velocity or
// position at emission, acceleration of living particles, or with emitterOn the emitter's
// velocity at a restart and its acceleration at every step.
class SpaceAttractor final : public Attractor {
public:
    void ReadFromXml(cmn::XmlFile* file, const cmn::XmlNode* attr) override;
    void WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const override;
    void OnEmit(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnReset(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnParticle(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnSystem(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient, float scaleParts) override;

private:
    CVector Sample(float time, const CVector& direction, const CMatrix& orientation, bool orient) const;
};

// A radial push (positive strength) or pull (negative) around pos; a particle closer than 0.1
// to the centre dies. The velocity and acceleration modes act only when both strength bounds
// are non-zero; the acceleration falls with the square of the distance.
class PointAttractor final : public Attractor {
public:
    void ReadFromXml(cmn::XmlFile* file, const cmn::XmlNode* attr) override;
    void WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const override;
    void ReadFromRecord(const AttractorRecord& record) override;
    void WriteToRecord(AttractorRecord& record) const override;
    void OnEmit(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnReset(ParticleSystemInstance&, const CMatrix&, bool, float) override {}
    void OnParticle(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnSystem(ParticleSystemInstance&, const CMatrix&, bool, float) override {}

    RandomRange strength;

private:
    float SampleStrength(float time) const;
    bool HasStrength() const { return strength.min != 0.0f && strength.max != 0.0f; }
};

// Spin: a cartesian sample of the ranges, neither oriented nor scaled, added to a new
// particle's angular velocity or a living one's angular acceleration, or with emitterOn to the
// emitter's rotation at a restart and its angular acceleration at every step.
class RotateAttractor final : public Attractor {
public:
    void ReadFromXml(cmn::XmlFile* file, const cmn::XmlNode* attr) override;
    void WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const override;
    void OnEmit(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnReset(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnParticle(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnSystem(ParticleSystemInstance& instance, const CMatrix& orientation, bool orient, float scaleParts) override;
};

// The weather's wind (ParticleWind.h), whatever the state, while interaction is 0: the emission
// wind at emission and the step wind at every step.
class GameAttractor final : public Attractor {
public:
    void ReadFromXml(cmn::XmlFile* file, const cmn::XmlNode* attr) override;
    void WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const override;
    void OnEmit(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnReset(ParticleSystemInstance&, const CMatrix&, bool, float) override {}
    void OnParticle(Particle& particle, float time, const CMatrix& orientation, bool orient, float scaleParts) override;
    void OnSystem(ParticleSystemInstance&, const CMatrix&, bool, float) override {}
};

}  // namespace tkx
