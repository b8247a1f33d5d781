// The "Attr" elements of the particle files: each class's parameters sit in the children
// "Force" and "Emitter"; "Game" has only the attribute "Interaction".
#include "Engine/particles/AttractorClasses.h"

#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/particles/ParticleXml.h"
#include "platform/Truncate.h"

#include <cstdlib>
#include <cstring>

namespace tkx {

namespace {

using cmn::XmlFile;
using cmn::XmlNode;

// Applies where no period is read; as pi / 2.0 it gives a frequency of about 1.57.
constexpr float kDefaultPeriod = 2.0f;

// A null text compares as the empty string, so a missing attribute matches none of the words
// tested here. The comparison is exact, including case.
bool TextIs(const char* text, const char* word)
{
    return std::strcmp(text ? text : "", word) == 0;
}

// Velocity is the fallback: a missing attribute, "vel" and an unknown word all give it, so "vel"
// needs no test of its own.
int32_t ReadWorkMode(const XmlNode* emitter)
{
    const char* text = ParticleAttribute(emitter, "WorkMode");
    if (TextIs(text, "accel"))
        return Attractor::kWorkAcceleration;
    if (TextIs(text, "pos"))
        return Attractor::kWorkPosition;
    return Attractor::kWorkVelocity;
}

// The inverse of ReadWorkMode. Values other than the two tested are written as "vel", which is
// read back as velocity.
const char* WorkModeText(int32_t mode)
{
    return mode == Attractor::kWorkAcceleration ? "accel" : mode == Attractor::kWorkPosition ? "pos" : "vel";
}

// "EmitterOn", when present: "1" turns it on, anything else off.
void ReadEmitterOn(const XmlNode* emitter, uint8_t& emitterOn)
{
    if (const char* text = ParticleAttribute(emitter, "EmitterOn"))
        emitterOn = TextIs(text, "1") ? 1 : 0;
}

// Only the exact word "global" gives 0; a missing attribute counts as local, 1. The writers use
// the same coding.
int32_t ReadTimeMode(const XmlNode* emitter)
{
    return TextIs(ParticleAttribute(emitter, "TimeMode"), "global") ? 0 : 1;
}

// The "Min" and "Max" vectors of the element into the three ranges.
void ReadRanges(const XmlNode* force, RandomRange (&ranges)[3])
{
    // Seeded from the present ranges, so that a component ScanVector leaves unwritten keeps its
    // value.
    CVector min{ranges[0].min, ranges[1].min, ranges[2].min};
    CVector max{ranges[0].max, ranges[1].max, ranges[2].max};
    ScanVector(force, "Min", min);
    ScanVector(force, "Max", max);
    // The file groups by bound, the ranges by axis: Min (1, 2, 3) and Max (4, 5, 6) become the
    // pairs 1..4, 2..5 and 3..6. Frequency and mode are not touched; the callers set them.
    const float mins[] = {min.x, min.y, min.z}, maxs[] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        ranges[axis].min = mins[axis];
        ranges[axis].max = maxs[axis];
    }
}

void WriteRanges(XmlNode* force, const RandomRange (&ranges)[3])
{
    WriteVector(force, "Min", {ranges[0].min, ranges[1].min, ranges[2].min});
    WriteVector(force, "Max", {ranges[0].max, ranges[1].max, ranges[2].max});
}

// The children "Force" and "Emitter" of an "Attr" element; empty handles when absent.
struct AttrChildren {
    ref_ptr<XmlNode> force;
    ref_ptr<XmlNode> emitter;
};

// FirstChild fills nodes that must exist beforehand, hence the two empty ones. A handle is null
// when its node could not be created, and the readers pass it on unchecked to the attribute
// helpers.
AttrChildren FindChildren(XmlFile* file, const XmlNode* attr)
{
    AttrChildren children{file->CreateNode(cmn::XML_EMPTY), file->CreateNode(cmn::XML_EMPTY)};
    if (attr && children.force && children.emitter) {
        attr->FirstChild(children.force.get(), "Force");
        attr->FirstChild(children.emitter.get(), "Emitter");
    }
    return children;
}

// A new "Attr" element under the parent with the name and class; null when it can't be made.
ref_ptr<XmlNode> AppendAttr(XmlFile* file, XmlNode* parent, const Attractor& attractor)
{
    ref_ptr<XmlNode> attr = file->CreateNode(cmn::XML_ELEMENT, "Attr");
    if (!attr)
        return nullptr;
    attr->SetAttribute("Name", attractor.name.c_str());
    attr->SetAttribute("Class", attractor.className.c_str());
    // Attached before its children exist: the callers go on filling it through the returned
    // handle, and it stays under the parent even if a child can't be made.
    parent->AppendChild(attr.get());
    return attr;
}

// Null when the node can't be made; the callers then leave out that one element and write the
// rest.
ref_ptr<XmlNode> AppendChild(XmlFile* file, XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> child = file->CreateNode(cmn::XML_ELEMENT, name);
    if (child)
        parent->AppendChild(child.get());
    return child;
}

// Reading an element is what enables the attractor, even without a "Name", in which case the name
// it had stays. WriteToXml depends on this flag.
void ReadName(const XmlNode* attr, Attractor& attractor)
{
    attractor.enabled = 1;
    if (const char* name = ParticleAttribute(attr, "Name"))
        attractor.name = name;
}

}  // namespace

// Fields without an attribute differ in what they get: the modes fall back to fixed defaults,
// while emitterOn keeps its earlier value.
void SpaceAttractor::ReadFromXml(XmlFile* file, const XmlNode* attr)
{
    ReadName(attr, *this);
    const AttrChildren children = FindChildren(file, attr);
    ReadRanges(children.force.get(), ranges);
    // A borrowed pointer: children holds the reference and has to outlive its uses.
    const XmlNode* emitter = children.emitter.get();
    const char* funcMode = ParticleAttribute(emitter, "FuncMode");
    // Random applies when "FuncMode" is missing or "rnd"; other texts, even an empty one, select
    // the sine.
    const int32_t mode = !funcMode || TextIs(funcMode, "rnd") ? RandomRange::kRandom : RandomRange::kSine;
    // The periods count only with a function mode; a missing one repeats the one before it.
    float period = kDefaultPeriod;
    // The period is declared outside the loop so that it carries over: PeriodX 4, no PeriodY and
    // PeriodZ 1 give the frequencies pi/4, pi/4 and pi.
    const char* periodNames[] = {"PeriodX", "PeriodY", "PeriodZ"};
    for (int axis = 0; axis < 3; ++axis) {
        // A present but empty "FuncMode" selects the sine yet skips the periods, so all three axes
        // then use the default.
        if (funcMode && *funcMode)
            ScanFloat(emitter, periodNames[axis], period);
        ranges[axis].frequency = kParticlePi / period;
        ranges[axis].mode = mode;
    }
    workMode = ReadWorkMode(emitter);
    // Polar is the default; only "cart" selects Cartesian.
    systemMode = TextIs(ParticleAttribute(emitter, "SystemMode"), "cart") ? kCartesian : kPolar;
    ReadEmitterOn(emitter, emitterOn);
    timeMode = ReadTimeMode(emitter);
    ReadTiming(emitter);
}

// Writes what ReadFromXml can take back. "FuncMode" is never empty here, so the periods written
// beside it count when the element is read again.
void SpaceAttractor::WriteToXml(XmlFile* file, XmlNode* parent) const
{
    // A disabled attractor leaves no element at all, so its settings are not kept in the file.
    if (!enabled)
        return;
    ref_ptr<XmlNode> attr = AppendAttr(file, parent, *this);
    if (!attr)
        return;
    if (ref_ptr<XmlNode> emitter = AppendChild(file, attr.get(), "Emitter")) {
        emitter->SetAttribute("SystemMode", systemMode == kCartesian ? "cart" : "polar");
        // One attribute stands for all three axes, taken from the first. That loses nothing after
        // ReadFromXml, which gives them the same mode; modes set differently per axis would not
        // survive.
        emitter->SetAttribute("FuncMode", ranges[0].mode == RandomRange::kSine ? "sin" : "rnd");
        emitter->SetAttribute("WorkMode", WorkModeText(workMode));
        // Undoes the conversion made on reading: a period of 4 is held as pi/4, and pi / (pi/4)
        // gives 4 again.
        WriteFloat(emitter.get(), "PeriodX", kParticlePi / ranges[0].frequency);
        WriteFloat(emitter.get(), "PeriodY", kParticlePi / ranges[1].frequency);
        WriteFloat(emitter.get(), "PeriodZ", kParticlePi / ranges[2].frequency);
        WriteTiming(emitter.get());
        emitter->SetAttribute("TimeMode", timeMode == 0 ? "global" : "local");
        emitter->SetAttribute("EmitterOn", emitterOn ? "1" : "0");
    }
    // "Force" comes after "Emitter" here and before it in the other classes; reading looks
    // children up by name, so the order does not matter.
    if (ref_ptr<XmlNode> force = AppendChild(file, attr.get(), "Force"))
        WriteRanges(force.get(), ranges);
}

// The strength is a single range, so "Min" and "Max" are plain numbers here, not vectors.
void PointAttractor::ReadFromXml(XmlFile* file, const XmlNode* attr)
{
    ReadName(attr, *this);
    const AttrChildren children = FindChildren(file, attr);
    const XmlNode* force = children.force.get();
    ScanFloat(force, "Min", strength.min);
    ScanFloat(force, "Max", strength.max);
    // Frequency and mode are fixed for this class and not taken from the file, which is why
    // WriteToXml leaves them out.
    strength.frequency = kParticlePi / kDefaultPeriod;
    strength.mode = RandomRange::kRandom;
    ScanVector(force, "Pos", pos);
    workMode = ReadWorkMode(children.emitter.get());
    ReadTiming(children.emitter.get());
}

void PointAttractor::WriteToXml(XmlFile* file, XmlNode* parent) const
{
    if (!enabled)
        return;
    ref_ptr<XmlNode> attr = AppendAttr(file, parent, *this);
    if (!attr)
        return;
    if (ref_ptr<XmlNode> force = AppendChild(file, attr.get(), "Force")) {
        WriteFloat(force.get(), "Min", strength.min);
        WriteFloat(force.get(), "Max", strength.max);
        WriteVector(force.get(), "Pos", pos);
    }
    if (ref_ptr<XmlNode> emitter = AppendChild(file, attr.get(), "Emitter")) {
        emitter->SetAttribute("WorkMode", WorkModeText(workMode));
        WriteTiming(emitter.get());
        emitter->SetAttribute("TimeMode", timeMode == 0 ? "global" : "local");
    }
}

// Takes its ranges as vectors like SpaceAttractor, but ignores "FuncMode" and the periods.
void RotateAttractor::ReadFromXml(XmlFile* file, const XmlNode* attr)
{
    ReadName(attr, *this);
    const AttrChildren children = FindChildren(file, attr);
    ReadRanges(children.force.get(), ranges);
    // ReadRanges sets just the bounds, so the other two fields get their fixed values here.
    for (RandomRange& range : ranges) {
        range.frequency = kParticlePi / kDefaultPeriod;
        range.mode = RandomRange::kRandom;
    }
    workMode = ReadWorkMode(children.emitter.get());
    ReadEmitterOn(children.emitter.get(), emitterOn);
    ReadTiming(children.emitter.get());
}

void RotateAttractor::WriteToXml(XmlFile* file, XmlNode* parent) const
{
    if (!enabled)
        return;
    ref_ptr<XmlNode> attr = AppendAttr(file, parent, *this);
    if (!attr)
        return;
    if (ref_ptr<XmlNode> force = AppendChild(file, attr.get(), "Force"))
        WriteRanges(force.get(), ranges);
    if (ref_ptr<XmlNode> emitter = AppendChild(file, attr.get(), "Emitter")) {
        emitter->SetAttribute("WorkMode", WorkModeText(workMode));
        WriteTiming(emitter.get());
        emitter->SetAttribute("TimeMode", timeMode == 0 ? "global" : "local");
        emitter->SetAttribute("EmitterOn", emitterOn ? "1" : "0");
    }
}

// The value sits on the element itself, so no children are looked up and the file argument stays
// unused.
void GameAttractor::ReadFromXml(XmlFile*, const XmlNode* attr)
{
    ReadName(attr, *this);
    // Reset first, so that an object read a second time does not keep an old value when the
    // attribute is missing.
    interaction = 0;
    if (const char* text = ParticleAttribute(attr, "Interaction"))
        interaction = platform::TruncateToInt(static_cast<double>(std::strtoll(text, nullptr, 10)));
}

void GameAttractor::WriteToXml(XmlFile* file, XmlNode* parent) const
{
    if (!enabled)
        return;
    if (ref_ptr<XmlNode> attr = AppendAttr(file, parent, *this))
        WriteInt(attr.get(), "Interaction", interaction);
}

}  // namespace tkx
