// The fixed records of the effects cache ("data\models\effects.bps"): a particle system is a
// 620-byte record followed by one 216-byte record per attractor. Numbers are little-endian,
// floats IEEE 32-bit, strings 8-bit and NUL-terminated within their fields (a longer name is
// cut to fit); reserved bytes are zero. RecordWriter and RecordReader put and take the fields
// at their offsets; a reader never reads past its record.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/particles/ParticleTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tkx {

inline constexpr size_t kSystemRecordSize = 620;
inline constexpr size_t kAttractorRecordSize = 216;

using ParticleSystemRecord = std::array<uint8_t, kSystemRecordSize>;
using AttractorRecord = std::array<uint8_t, kAttractorRecordSize>;

// Offsets of the system record.
namespace systemrecord {
inline constexpr size_t kName = 0, kClassName = 50, kNameSize = 50;
inline constexpr size_t kSpecific = 100, kTrails = 101, kTrailLen = 104, kOnePerFrame = 108, kPathEnable = 109;
inline constexpr size_t kPathRadius = 112, kPathPoints = 116, kPathStart = 120, kPathEnd = 132, kPathEndMax = 144;
inline constexpr size_t kColorKeys = 156, kSizeKeys = 236, kBlendMode = 316;
inline constexpr size_t kPathForward = 320, kPathBounce = 321, kOrient = 322, kScaleParts = 324;
inline constexpr size_t kUpdateXForm = 328, kSpriteAngle = 332, kTexTiling = 336;
inline constexpr size_t kTextureName = 340, kTextureNameSize = 52, kShaderType = 392;
inline constexpr size_t kEmitAtPeriod = 396, kPhase = 400, kEmitLength = 404, kRepeatPeriod = 408;
inline constexpr size_t kMaxParticles = 412, kParticleAgeMin = 416, kParticleAgeMax = 420, kResetTime = 424;
inline constexpr size_t kLocalStop = 428, kStopTime = 432, kPhaseMax = 436;
inline constexpr size_t kEmitRanges = 440, kEmitSphere = 488, kOffsetRanges = 492, kParentDependency = 540;
inline constexpr size_t kBboxMin = 544, kBboxMax = 556, kModelName = 568, kModelNameSize = 52;
}  // namespace systemrecord

// Offsets of the attractor record.
namespace attractorrecord {
inline constexpr size_t kName = 0, kClassName = 50, kNameSize = 50, kEnabled = 100;
inline constexpr size_t kPhase = 104, kEmitLength = 108, kRepeatPeriod = 112, kTimeMode = 116, kWorkMode = 120;
inline constexpr size_t kState = 124, kEmitterOn = 128, kRanges = 132, kPos = 180, kSystemMode = 192;
inline constexpr size_t kInteraction = 196, kStrength = 200;
}  // namespace attractorrecord

class RecordWriter {
public:
    RecordWriter(uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    void Byte(size_t offset, uint8_t value);
    void Int(size_t offset, int32_t value);
    void UInt(size_t offset, uint32_t value);
    void Float(size_t offset, float value);
    void Vector(size_t offset, const CVector& value);
    // min, max, frequency, mode: 16 bytes.
    void Range(size_t offset, const RandomRange& range);
    // The text cut to field - 1 bytes, the rest of the field zero.
    void Text(size_t offset, size_t field, const CStr& text);

private:
    uint8_t* m_bytes;
    size_t m_size;
};

class RecordReader {
public:
    RecordReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    uint8_t Byte(size_t offset) const;
    int32_t Int(size_t offset) const;
    uint32_t UInt(size_t offset) const;
    float Float(size_t offset) const;
    CVector Vector(size_t offset) const;
    RandomRange Range(size_t offset) const;
    // The text up to its terminator or the end of the field.
    CStr Text(size_t offset, size_t field) const;

private:
    const uint8_t* m_bytes;
    size_t m_size;
};

}  // namespace tkx
