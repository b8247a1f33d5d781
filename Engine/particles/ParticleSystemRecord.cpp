// The effects-cache form of a particle system (layout in ParticleRecords.h). The record keeps
// names, not device objects: reading it loads the texture, the effect and, for "Model", the
// model again.
#include "Engine/particles/Attractor.h"
#include "Engine/particles/ColorKeyBaking.h"
#include "Engine/particles/ParticleSystem.h"

#include <algorithm>

namespace tkx {

// Fills the system from one fixed-layout record plus one record per attractor. It mirrors
// WriteToRecord: both address a field by the same systemrecord offset, so a field added to one
// needs the same offset and type in the other.
void ParticleSystem::ReadFromRecord(const ParticleSystemRecord& record, const Vector<AttractorRecord>& attractorRecords)
{
    using namespace systemrecord;
    const RecordReader in(record.data(), record.size());
    name = in.Text(kName, kNameSize);
    className = in.Text(kClassName, kNameSize);
    specific = in.Byte(kSpecific);
    trails = in.Byte(kTrails);
    // A trail buffer holds kMaxTrailLen + 1 points, whatever the record says.
    trailLen = std::min(in.Int(kTrailLen), kMaxTrailLen);
    onePerFrame = in.Byte(kOnePerFrame);
    pathEnable = in.Byte(kPathEnable);
    pathRadius = in.Float(kPathRadius);
    pathPoints = in.Int(kPathPoints);
    pathStart = in.Vector(kPathStart);
    pathEnd = in.Vector(kPathEnd);
    pathEndMax = in.Vector(kPathEndMax);
    // Colour and size keys are four bytes each in two separate tables, so key 3 is read from
    // kColorKeys + 12 and kSizeKeys + 12.
    for (int k = 0; k < kKeyCount; ++k) {
        colorKeys[k] = in.UInt(kColorKeys + 4 * k);
        sizeKeys[k] = in.Float(kSizeKeys + 4 * k);
    }
    blendMode = in.Int(kBlendMode);
    pathForward = in.Byte(kPathForward);
    pathBounce = in.Byte(kPathBounce);
    orient = in.Byte(kOrient);
    scaleParts = in.Float(kScaleParts);
    updateXForm = in.Byte(kUpdateXForm);
    spriteAngle = in.Float(kSpriteAngle);
    texTiling = in.Int(kTexTiling);
    emitter.emitAtPeriod = in.Float(kEmitAtPeriod);
    emitter.phase = in.Float(kPhase);
    emitter.emitLength = in.Float(kEmitLength);
    emitter.repeatPeriod = in.Float(kRepeatPeriod);
    emitter.maxParticles = in.UInt(kMaxParticles);
    emitter.particleAgeMin = in.Float(kParticleAgeMin);
    emitter.particleAgeMax = in.Float(kParticleAgeMax);
    emitter.resetTime = in.Float(kResetTime);
    emitter.localStop = in.Byte(kLocalStop);
    emitter.stopTime = in.Float(kStopTime);
    emitter.phaseMax = in.Float(kPhaseMax);
    // Baking takes the whole key array, so it has to come after the loop that fills it;
    // ReadFromXml keeps the same order after ReadKeys.
    if (IsColorKeyBakingOn())
        BakeColorKeys(colorKeys);

    SetTexture(in.Text(kTextureName, kTextureNameSize));
    SetShaderType(in.Int(kShaderType));

    // The stride of 16 is one RandomRange: min, max, frequency and mode at four bytes each. Axis 2
    // therefore starts 32 bytes into its table.
    for (int axis = 0; axis < 3; ++axis) {
        emitRanges[axis] = in.Range(kEmitRanges + 16 * axis);
        offsetRanges[axis] = in.Range(kOffsetRanges + 16 * axis);
    }
    emitSphere = in.Byte(kEmitSphere);
    parentDependency = in.Float(kParentDependency);
    bboxMin = in.Vector(kBboxMin);
    bboxMax = in.Vector(kBboxMax);

    // The old attractors go first, so reading into a system that already has some replaces the
    // list and does not extend it.
    DeleteAttractors();
    for (const AttractorRecord& attractorRecord : attractorRecords) {
        // The class name is read out of the record before any object exists, because it decides
        // which kind of attractor New creates. That object then reads the same record again for
        // its own fields.
        const CStr attractorClass =
            RecordReader(attractorRecord.data(), attractorRecord.size()).Text(attractorrecord::kClassName, attractorrecord::kNameSize);
        // A record for which New returns null is skipped, so the system can end up with fewer
        // attractors than records. The others keep their order, which matters because the
        // simulation calls them, and lets them draw random numbers, in list order.
        if (Attractor* attractor = Attractor::New(attractorClass.c_str())) {
            attractor->ReadFromRecord(attractorRecord);
            attractors.push_back(attractor);
        }
    }
}

// Stores the values as they stand now, including limits applied while loading. The texture goes in
// as its name and the shader as its type number, which is what ReadFromRecord hands to SetTexture
// and SetShaderType.
void ParticleSystem::WriteToRecord(ParticleSystemRecord& record, Vector<AttractorRecord>& attractorRecords) const
{
    using namespace systemrecord;
    // Clearing first means that bytes no write below covers hold 0 and not leftovers from an
    // earlier use of the record.
    record.fill(0);
    RecordWriter out(record.data(), record.size());
    out.Text(kName, kNameSize, name);
    out.Text(kClassName, kNameSize, className);
    out.Byte(kSpecific, specific);
    out.Byte(kTrails, trails);
    out.Int(kTrailLen, trailLen);
    out.Byte(kOnePerFrame, onePerFrame);
    out.Byte(kPathEnable, pathEnable);
    out.Float(kPathRadius, pathRadius);
    out.Int(kPathPoints, pathPoints);
    out.Vector(kPathStart, pathStart);
    out.Vector(kPathEnd, pathEnd);
    out.Vector(kPathEndMax, pathEndMax);
    for (int k = 0; k < kKeyCount; ++k) {
        out.UInt(kColorKeys + 4 * k, colorKeys[k]);
        out.Float(kSizeKeys + 4 * k, sizeKeys[k]);
    }
    out.Int(kBlendMode, blendMode);
    out.Byte(kPathForward, pathForward);
    out.Byte(kPathBounce, pathBounce);
    out.Byte(kOrient, orient);
    out.Float(kScaleParts, scaleParts);
    out.Byte(kUpdateXForm, updateXForm);
    out.Float(kSpriteAngle, spriteAngle);
    out.Int(kTexTiling, texTiling);
    out.Text(kTextureName, kTextureNameSize, textureName);
    out.Int(kShaderType, shaderType);
    out.Float(kEmitAtPeriod, emitter.emitAtPeriod);
    out.Float(kPhase, emitter.phase);
    out.Float(kEmitLength, emitter.emitLength);
    out.Float(kRepeatPeriod, emitter.repeatPeriod);
    out.UInt(kMaxParticles, emitter.maxParticles);
    out.Float(kParticleAgeMin, emitter.particleAgeMin);
    out.Float(kParticleAgeMax, emitter.particleAgeMax);
    out.Float(kResetTime, emitter.resetTime);
    out.Byte(kLocalStop, emitter.localStop);
    out.Float(kStopTime, emitter.stopTime);
    out.Float(kPhaseMax, emitter.phaseMax);
    for (int axis = 0; axis < 3; ++axis) {
        out.Range(kEmitRanges + 16 * axis, emitRanges[axis]);
        out.Range(kOffsetRanges + 16 * axis, offsetRanges[axis]);
    }
    out.Byte(kEmitSphere, emitSphere);
    out.Float(kParentDependency, parentDependency);
    out.Vector(kBboxMin, bboxMin);
    out.Vector(kBboxMax, bboxMax);

    // Whatever the caller's vector held is dropped and it gets exactly one blank record per
    // attractor, so index i below is in range and record i belongs to attractor i.
    attractorRecords.assign(attractors.size(), AttractorRecord{});
    for (size_t i = 0; i < attractors.size(); ++i)
        attractors[i]->WriteToRecord(attractorRecords[i]);
}

}  // namespace tkx
