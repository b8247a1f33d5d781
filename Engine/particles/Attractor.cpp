/*
 * Creates attractors by class name and holds what the classes share: the activity timing and the
 * exchange with fixed-layout records. CreateFromXml picks the class through New and lets the new
 * object read its own element, while ReadFromRecord fills an object that already exists.
 * UpdateState then turns timing and work mode into the state that the hooks of most classes test,
 * so it has to run for the current time before those hooks.
 */
#include "Engine/particles/Attractor.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Engine/particles/AttractorClasses.h"
#include "Engine/particles/ParticleXml.h"

#include <cmath>
#include <cstring>

namespace tkx {

namespace {

struct AttractorClass {
    const char* name;
    Attractor* (*create)();
};

// Gives each class a plain function pointer for the table, which requires a default constructor.
// The caller owns the object.
template <class T> Attractor* Create()
{
    return new T;
}

constexpr AttractorClass kAttractorClasses[] = {
    {"Space", Create<SpaceAttractor>},
    {"Point", Create<PointAttractor>},
    {"Rotate", Create<RotateAttractor>},
    {"Game", Create<GameAttractor>},
};

}  // namespace

// The comparison is exact and case-sensitive, so a new class can be created from files only once
// it has a row in the table.
Attractor* Attractor::New(const char* className)
{
    for (const AttractorClass& entry : kAttractorClasses)
        if (className && std::strcmp(entry.name, className) == 0)
            return entry.create();
    LogLine(LOG_INFO, CStr("Wrong class name: ") + className);
    return nullptr;
}

Attractor* Attractor::CreateFromXml(cmn::XmlFile* file, const cmn::XmlNode* attr)
{
    const char* className = ParticleAttribute(attr, "Class");
    Attractor* attractor = New(className ? className : "");
    if (!attractor)
        return nullptr;
    attractor->ReadFromXml(file, attr);
    // Set after ReadFromXml, so the element's class name stands whatever the reading did to the
    // member.
    attractor->className = className;
    return attractor;
}

void Attractor::UpdateState(float time)
{
    state = kInactive;
    if (!enabled)
        return;
    const float d = time - phase;
    // Takes the remainder of d by the period. With phase 1, emitLength 0.5 and repeatPeriod 4,
    // time 5.25 gives d = 4.25 and remainder 0.25, which is active; time 6 gives remainder 1,
    // which is not. The negated comparison matters for a period of 0: the remainder is then NaN,
    // the comparison fails and the attractor stays inactive.
    if (d < 0.0f || !(emitLength > d - std::trunc(d / repeatPeriod) * repeatPeriod))
        return;
    // The two enums number their values differently (work mode 0 is state 2), so a cast would not
    // do. An unknown work mode leaves the attractor inactive.
    switch (workMode) {
    case kWorkVelocity:
        state = kVelocity;
        break;
    case kWorkAcceleration:
        state = kAcceleration;
        break;
    case kWorkPosition:
        state = kPosition;
        break;
    default:
        break;
    }
}

void Attractor::SetTiming(float newPhase, float newEmitLength, float newRepeatPeriod)
{
    phase = std::max(newPhase, 0.0f);
    emitLength = std::max(newEmitLength, 0.0f);
    // Uses the emitLength just clamped, so this line must come last. Values (-1, 2, 1) become 0, 2
    // and 2, and a period equal to the length means active without a gap once the phase has
    // passed.
    repeatPeriod = std::max(newRepeatPeriod, emitLength);
}

void Attractor::ReadTiming(const cmn::XmlNode* emitter)
{
    // Starting from the current values keeps the timing for attributes that the scan leaves
    // untouched. SetTiming runs once all three are known, because the period's clamp depends on
    // the length.
    float newPhase = phase, newEmitLength = emitLength, newRepeatPeriod = repeatPeriod;
    ScanFloat(emitter, "Phase", newPhase);
    ScanFloat(emitter, "EmitLength", newEmitLength);
    ScanFloat(emitter, "RepeatPeriod", newRepeatPeriod);
    SetTiming(newPhase, newEmitLength, newRepeatPeriod);
}

void Attractor::WriteTiming(cmn::XmlNode* emitter) const
{
    WriteFloat(emitter, "Phase", phase);
    WriteFloat(emitter, "EmitLength", emitLength);
    WriteFloat(emitter, "RepeatPeriod", repeatPeriod);
}

void Attractor::ReadFromRecord(const AttractorRecord& record)
{
    using namespace attractorrecord;
    // Values are taken as stored, without the clamps of SetTiming. The state is restored too, and
    // holds until the next UpdateState.
    const RecordReader in(record.data(), record.size());
    name = in.Text(kName, kNameSize);
    className = in.Text(kClassName, kNameSize);
    enabled = in.Byte(kEnabled);
    phase = in.Float(kPhase);
    emitLength = in.Float(kEmitLength);
    repeatPeriod = in.Float(kRepeatPeriod);
    timeMode = in.Int(kTimeMode);
    workMode = in.Int(kWorkMode);
    state = in.Int(kState);
    emitterOn = in.Byte(kEmitterOn);
    for (int axis = 0; axis < 3; ++axis)
        ranges[axis] = in.Range(kRanges + 16 * axis);
    pos = in.Vector(kPos);
    systemMode = in.Int(kSystemMode);
    interaction = in.Int(kInteraction);
}

void Attractor::WriteToRecord(AttractorRecord& record) const
{
    using namespace attractorrecord;
    // Zeroing first gives bytes that no field covers a fixed value. It also wipes anything an
    // override wrote earlier, so the base version must run before a derived class adds its fields.
    record.fill(0);
    RecordWriter out(record.data(), record.size());
    out.Text(kName, kNameSize, name);
    out.Text(kClassName, kNameSize, className);
    out.Byte(kEnabled, enabled);
    out.Float(kPhase, phase);
    out.Float(kEmitLength, emitLength);
    out.Float(kRepeatPeriod, repeatPeriod);
    out.Int(kTimeMode, timeMode);
    out.Int(kWorkMode, workMode);
    out.Int(kState, state);
    out.Byte(kEmitterOn, emitterOn);
    for (int axis = 0; axis < 3; ++axis)
        out.Range(kRanges + 16 * axis, ranges[axis]);
    out.Vector(kPos, pos);
    out.Int(kSystemMode, systemMode);
    out.Int(kInteraction, interaction);
}

void PointAttractor::ReadFromRecord(const AttractorRecord& record)
{
    Attractor::ReadFromRecord(record);
    strength = RecordReader(record.data(), record.size()).Range(attractorrecord::kStrength);
}

void PointAttractor::WriteToRecord(AttractorRecord& record) const
{
    // The base call clears the whole record, so strength can only be written after it.
    Attractor::WriteToRecord(record);
    RecordWriter(record.data(), record.size()).Range(attractorrecord::kStrength, strength);
}

}  // namespace tkx
