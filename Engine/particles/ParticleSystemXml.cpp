// The particle files: XML with the root "PSEditor" holding one "PS" element, whose children
// "Emitter", "Force", "Mesh", "Keys" ("Color", "Size"), "Render" and any number of "Attr" describe
// the system. All seven elements are required; attributes the tables mark as required keep the
// constructor's value when absent.
#include "Engine/particles/ParticleSystem.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/particles/Attractor.h"
#include "Engine/particles/ColorKeyBaking.h"
#include "Engine/particles/ParticleXml.h"
#include "platform/Truncate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tkx {

namespace {

using cmn::XmlFile;
using cmn::XmlNode;

// "TrailLen" when a file omits it.
constexpr int32_t kFileTrailLen = 10;

// atoi of the attribute; the given value when it is absent.
int32_t DecimalAttribute(const XmlNode* node, const char* name, int32_t absent)
{
    const char* text = ParticleAttribute(node, name);
    // Only a missing attribute gives the absent value. Text that does not start with a number
    // parses as 0, and "12abc" as 12, so a TexTiling of "x" yields 0 while a file without
    // TexTiling yields 1.
    return text ? platform::TruncateToInt(static_cast<double>(std::strtoll(text, nullptr, 10))) : absent;
}

// The children of "PS" the reader needs; every one must exist.
struct PsElements {
    // FindElements fills these. The references keep the nodes alive while ReadFromXml passes plain
    // pointers to the readers.
    ref_ptr<XmlNode> force, emitter, keys, render, mesh, color, size;
};

// Looks the elements up in table order and stops at the first one that fails, leaving its name in
// missing for the log line. The later members of e are then still empty, so e is usable only after
// a true result.
bool FindElements(XmlFile* file, const XmlNode* ps, PsElements& e, CStr& missing)
{
    // The child members are references into e, so the loop fills e directly. A null parent stands
    // for the "Keys" element, whose node does not exist yet when the table is built; "Keys" must
    // therefore stay ahead of "Color" and "Size".
    const struct {
        const XmlNode* parent;
        ref_ptr<XmlNode>& child;
        const char* name;
    } lookups[] = {{ps, e.force, "Force"},  {ps, e.emitter, "Emitter"}, {ps, e.keys, "Keys"}, {ps, e.render, "Render"},
                   {ps, e.mesh, "Mesh"},    {nullptr, e.color, "Color"}, {nullptr, e.size, "Size"}};
    for (const auto& lookup : lookups) {
        const XmlNode* parent = lookup.parent ? lookup.parent : e.keys.get();
        lookup.child = file->CreateNode(cmn::XML_EMPTY);
        // A node that could not be created is reported in the same way as an element the file
        // lacks.
        if (!lookup.child || !parent->FirstChild(lookup.child.get(), lookup.name)) {
            missing = lookup.name;
            return false;
        }
    }
    return true;
}

// The file stores corner vectors while the system stores one range per axis, so the values are
// regrouped: Min (1, 2, 3) and Max (4, 5, 6) become x 1..4, y 2..5 and z 3..6. The vectors start
// from the current ranges, so an absent attribute changes nothing.
void ReadForce(ParticleSystem& ps, const XmlNode* force)
{
    CVector min{ps.emitRanges[0].min, ps.emitRanges[1].min, ps.emitRanges[2].min};
    CVector max{ps.emitRanges[0].max, ps.emitRanges[1].max, ps.emitRanges[2].max};
    ScanVector(force, "Min", min);
    ScanVector(force, "Max", max);
    CVector posMin{ps.offsetRanges[0].min, ps.offsetRanges[1].min, ps.offsetRanges[2].min};
    CVector posMax{ps.offsetRanges[0].max, ps.offsetRanges[1].max, ps.offsetRanges[2].max};
    ScanVector(force, "PosMin", posMin);
    ScanVector(force, "PosMax", posMax);
    const float mins[] = {min.x, min.y, min.z}, maxs[] = {max.x, max.y, max.z};
    const float posMins[] = {posMin.x, posMin.y, posMin.z}, posMaxs[] = {posMax.x, posMax.y, posMax.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The emit ranges are replaced whole, with plain random mode and the frequency of a 2
        // second period. The offset ranges get new bounds only and keep their own frequency and
        // mode.
        ps.emitRanges[axis] = {mins[axis], maxs[axis], kParticlePi / 2.0f, RandomRange::kRandom};
        ps.offsetRanges[axis].min = posMins[axis];
        ps.offsetRanges[axis].max = posMaxs[axis];
    }
    const char* type = ParticleAttribute(force, "Type");
    // Only the exact lower-case word "box" selects the box; a missing Type or any other word means
    // sphere. SampleEmitRanges later picks polar or Cartesian sampling from this flag.
    ps.emitSphere = type && std::strcmp(type, "box") == 0 ? 0 : 1;
}

// Values with limits are scanned into locals and stored at the end, once the limits are applied.
// The remaining ones are scanned straight into e and keep their old value when absent.
void ReadEmitter(EmitterParams& e, const XmlNode* emitter)
{
    ScanFloat(emitter, "ParticleAgeMin", e.particleAgeMin);
    ScanFloat(emitter, "ParticleAgeMax", e.particleAgeMax);
    float maxParticles = static_cast<float>(e.maxParticles);
    ScanFloat(emitter, "MaxParticles", maxParticles);
    ScanFloat(emitter, "EmitAtPeriod", e.emitAtPeriod);
    float phase = e.phase;
    ScanFloat(emitter, "Phase", phase);
    // Without PhaseMax the upper bound equals Phase, so a Phase of 2 alone gives a start delay of
    // exactly 2 seconds. This needs Phase to be scanned first.
    float phaseMax = phase;
    ScanFloat(emitter, "PhaseMax", phaseMax);
    float emitLength = e.emitLength, repeatPeriod = e.repeatPeriod;
    ScanFloat(emitter, "EmitLength", emitLength);
    ScanFloat(emitter, "RepeatPeriod", repeatPeriod);
    ScanFloat(emitter, "ResetTime", e.resetTime);
    // LocalStop and StopTime start from 0 and not from the current values, so a file that omits
    // them turns stopping off.
    float localStop = 0.0f;
    ScanFloat(emitter, "LocalStop", localStop);
    e.stopTime = 0.0f;
    ScanFloat(emitter, "StopTime", e.stopTime);

    // Negative counts compare above the limit as unsigned numbers, as the file format has it.
    const uint32_t count = static_cast<uint32_t>(platform::TruncateToInt(maxParticles));
    // A count of -1 becomes 4294967295 as an unsigned number and is then held to 200. Fractions
    // are cut before that, so 12.7 gives 12.
    e.maxParticles = std::min(count, EmitterParams::kMaxParticles);
    e.phase = std::max(phase, 0.0f);
    e.phaseMax = phaseMax;
    e.emitLength = std::max(emitLength, 0.0f);
    // Uses the already limited e.emitLength, so the order of these two lines matters. An
    // EmitLength of 3 with a RepeatPeriod of 1 gives a period of 3, which keeps the window from
    // outlasting its period.
    e.repeatPeriod = std::max(repeatPeriod, e.emitLength);
    e.localStop = localStop != 0.0f ? 1 : 0;
}

void ReadMesh(ParticleSystem& ps, const XmlNode* mesh)
{
    // What an absent attribute means: path off, forward on, no way back.
    int32_t enable = 0, forward = 1, back = 0;
    ScanInt(mesh, "Enable", enable);
    ScanInt(mesh, "Forv", forward);
    ScanInt(mesh, "Back", back);
    ps.pathEnable = enable != 0;
    ps.pathForward = forward != 0;
    ps.pathBounce = back != 0;
    ScanInt(mesh, "Points", ps.pathPoints);
    ScanFloat(mesh, "Radius", ps.pathRadius);
    ps.pathStart = ps.pathEnd = {0.0f, 0.0f, 0.0f};
    ScanVector(mesh, "Point1", ps.pathStart);
    ScanVector(mesh, "Point2", ps.pathEnd);
    // The far limit starts as a copy of Point2, so it must be set after Point2 is scanned. Without
    // Point2Max both limits agree and Reset draws the same path end each time.
    ps.pathEndMax = ps.pathEnd;
    ScanVector(mesh, "Point2Max", ps.pathEndMax);
}

void ReadKeys(ParticleSystem& ps, const XmlNode* color, const XmlNode* size)
{
    for (int k = 0; k < ParticleSystem::kKeyCount; ++k) {
        // The longest name is "k:19", five bytes with its terminator. WriteKeys builds the names
        // in the same way, and the two must stay alike.
        char name[8];
        std::snprintf(name, sizeof name, "k:%d", k);
        ScanWord(color, name, ps.colorKeys[k]);
        ScanFloat(size, name, ps.sizeKeys[k]);
    }
}

// Returns null, with nothing appended, when the node cannot be created; WriteToXml tests for that
// before it fills any child element.
ref_ptr<XmlNode> AppendElement(XmlFile* file, XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> element = file->CreateNode(cmn::XML_ELEMENT, name);
    if (element)
        parent->AppendChild(element.get());
    return element;
}

void WriteEmitter(const EmitterParams& e, XmlNode* node)
{
    WriteFloat(node, "ParticleAgeMin", e.particleAgeMin);
    WriteFloat(node, "ParticleAgeMax", e.particleAgeMax);
    WriteUInt(node, "MaxParticles", e.maxParticles);
    WriteFloat(node, "EmitAtPeriod", e.emitAtPeriod);
    WriteFloat(node, "Phase", e.phase);
    WriteFloat(node, "EmitLength", e.emitLength);
    WriteFloat(node, "RepeatPeriod", e.repeatPeriod);
    WriteFloat(node, "ResetTime", e.resetTime);
    WriteInt(node, "LocalStop", e.localStop);
    WriteFloat(node, "StopTime", e.stopTime);
    WriteFloat(node, "PhaseMax", e.phaseMax);
}

// Turns the per-axis ranges back into the corner vectors that ReadForce expects. Frequency and
// mode are not written.
void WriteForce(const ParticleSystem& ps, XmlNode* node)
{
    const RandomRange(&r)[3] = ps.emitRanges;
    const RandomRange(&o)[3] = ps.offsetRanges;
    WriteVector(node, "Min", {r[0].min, r[1].min, r[2].min});
    WriteVector(node, "Max", {r[0].max, r[1].max, r[2].max});
    node->SetAttribute("Type", ps.emitSphere ? "sphere" : "box");
    WriteVector(node, "PosMin", {o[0].min, o[1].min, o[2].min});
    WriteVector(node, "PosMax", {o[0].max, o[1].max, o[2].max});
}

void WriteMesh(const ParticleSystem& ps, XmlNode* node)
{
    WriteInt(node, "Enable", ps.pathEnable);
    WriteInt(node, "Points", ps.pathPoints);
    WriteFloat(node, "Radius", ps.pathRadius);
    WriteVector(node, "Point1", ps.pathStart);
    WriteVector(node, "Point2", ps.pathEnd);
    WriteInt(node, "Forv", ps.pathForward);
    WriteInt(node, "Back", ps.pathBounce);
}

void WriteKeys(const ParticleSystem& ps, XmlNode* color, XmlNode* size)
{
    for (int k = 0; k < ParticleSystem::kKeyCount; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "k:%d", k);
        // Colours go out as signed numbers, so the unset key 0xFFFFFFFF is written as -1.
        WriteInt(color, name, static_cast<int32_t>(ps.colorKeys[k]));
        WriteFloat(size, name, ps.sizeKeys[k]);
    }
}

// Writes the same attribute names that ReadRenderSettings looks for; rename one only together with
// the other. TrailLen is the limited value, so a file that asked for 40 gets back 14.
void WriteRender(const ParticleSystem& ps, XmlNode* node)
{
    WriteInt(node, "TrailLen", ps.trailLen);
    WriteFloat(node, "ScaleParts", ps.scaleParts);
    WriteInt(node, "BlendMode", ps.blendMode);
    WriteInt(node, "UpdateXForm", ps.updateXForm);
    WriteFloat(node, "SpriteAngle", ps.spriteAngle);
    WriteInt(node, "Orient", ps.orient);
    node->SetAttribute("Texture", ps.textureName.c_str());
    WriteInt(node, "Specific", ps.specific);
    WriteInt(node, "TexTiling", ps.texTiling);
    WriteFloat(node, "ParentDependency", ps.parentDependency);
    WriteInt(node, "ShaderType", ps.shaderType);
    WriteVector(node, "BBoxMin", ps.bboxMin);
    WriteVector(node, "BBoxMax", ps.bboxMax);
}

// Logs the reason followed by the path and hands back a default base-class system, so after such a
// failure the caller still has an object to work with and must delete it like any other.
ParticleSystem* FailedSystem(const char* line, const CStr& path)
{
    LogLine(LOG_INFO, CStr(line) + path);
    return new ParticleSystem;
}

}  // namespace

// Opens and parses the file, picks the class from the "PS" element, then lets the new object read
// its own settings. The result is a heap object that passes to the caller; a failed open, parse or
// element lookup yields the default system and a log line.
ParticleSystem* ParticleSystem::LoadFromFile(const char* path)
{
    const CStr name(path);
    scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(name.c_str(), FILE_READ) || !file->IsOpen())
        return FailedSystem("Error: PS: Can't open file: ", name);
    ref_ptr<XmlFile> document = g_Kernel->CreateXmlFile();
    document->Load(file.get());
    file->Close();
    // Load's result is judged by the error text it leaves behind: null means that the document
    // parsed.
    if (document->GetErrorText())
        return FailedSystem("Error: PS: Error while reading file: ", name);

    ref_ptr<XmlNode> root = document->CreateNode(cmn::XML_EMPTY);
    ref_ptr<XmlNode> ps = document->CreateNode(cmn::XML_EMPTY);
    if (!root || !ps || !document->FirstChild(root.get(), "PSEditor") || !root->FirstChild(ps.get(), "PS"))
        return FailedSystem("Error: PS: Error while reading file: ", name);
    const char* className = ps->GetAttribute("Class");
    // The class has to be known before construction because New chooses the type by it; a missing
    // attribute is passed on as an empty name.
    ParticleSystem* system = New(className ? className : "");
    if (const char* systemName = ps->GetAttribute("Name"))
        system->name = systemName;
    system->className = className;
    CStr missing;
    if (!system->ReadFromXml(document.get(), ps.get(), missing)) {
        // The system whose elements were incomplete is dropped, and a default one takes its place,
        // so the caller gets no partly loaded object.
        delete system;
        return FailedSystem((CStr("Error: PS: No element ") + missing + " in file: ").c_str(), name);
    }
    return system;
}

// All elements are looked up before any field is touched, so a false result leaves the settings
// and attractors as they were.
bool ParticleSystem::ReadFromXml(XmlFile* file, XmlNode* psNode, CStr& missing)
{
    PsElements e;
    if (!FindElements(file, psNode, e, missing))
        return false;
    ReadForce(*this, e.force.get());
    ReadEmitter(emitter, e.emitter.get());
    ReadRenderSettings(e.render.get());
    ReadMesh(*this, e.mesh.get());
    ReadKeys(*this, e.color.get(), e.size.get());
    if (IsColorKeyBakingOn())
        BakeColorKeys(colorKeys);

    DeleteAttractors();
    ref_ptr<XmlNode> attr = file->CreateNode(cmn::XML_EMPTY);
    // Without a node to walk with, the system is still accepted, only with no attractors.
    if (!attr)
        return true;
    // One node serves as the cursor: NextSibling starts from attr and puts the next element into
    // it, so an attractor must be read completely before the loop advances. Attractors are kept in
    // file order, and elements that yield none are skipped.
    for (bool found = psNode->FirstChild(attr.get(), "Attr"); found; found = attr->NextSibling(attr.get(), "Attr"))
        if (Attractor* attractor = Attractor::CreateFromXml(file, attr.get()))
            attractors.push_back(attractor);
    return true;
}

// Absent attributes fall into two groups. Scale, Specific and ParentDependency keep their current
// values, while sprite angle, tiling, blend mode, the two flags, trail length and bounding box go
// back to the fixed defaults given here.
bool ParticleSystem::ReadRenderSettings(const XmlNode* render)
{
    const char* textureText = ParticleAttribute(render, "Texture");
    SetTexture(CStr(textureText ? textureText : ""));
    if (render && !render->IsNull())
        SetShaderType(DecimalAttribute(render, "ShaderType", 0));
    ScanFloat(render, "ScaleParts", scaleParts);
    spriteAngle = 0.0f;
    ScanFloat(render, "SpriteAngle", spriteAngle);
    texTiling = DecimalAttribute(render, "TexTiling", 1);
    float blend = 2.0f;
    ScanFloat(render, "BlendMode", blend);
    // BlendMode is scanned as a float and cut to a whole number, so 1.9 counts as 1.
    blendMode = platform::TruncateToInt(blend);
    uint8_t flag = 0;
    ScanFlag(render, "UpdateXForm", flag);
    updateXForm = flag;
    // The variable is shared by two attributes, so it must be set to the default of the next one,
    // here 1 for Orient, before each scan.
    flag = 1;
    ScanFlag(render, "Orient", flag);
    orient = flag;
    trailLen = kFileTrailLen;
    ScanInt(render, "TrailLen", trailLen);
    // Only the upper end is limited. A length of 0 or less stays as it is, and RecordTrailPoint
    // then records nothing.
    trailLen = std::min(trailLen, kMaxTrailLen);
    bool isSpecific = specific != 0;
    // specific is written only when ReadBoolWord accepts the attribute; otherwise the value set at
    // construction stands.
    if (ReadBoolWord(ParticleAttribute(render, "Specific"), isSpecific))
        specific = isSpecific ? 1 : 0;
    ScanFloat(render, "ParentDependency", parentDependency);
    bboxMin = {-20.0f, -20.0f, -20.0f};
    bboxMax = {20.0f, 20.0f, 20.0f};
    cmn::ReadXmlVector(bboxMin, render, "BBoxMin");
    cmn::ReadXmlVector(bboxMax, render, "BBoxMax");
    return true;
}

// Creates the whole element skeleton first and fills it only when every part exists. On a false
// result, the elements appended so far stay under parent.
bool ParticleSystem::WriteToXml(XmlFile* file, XmlNode* parent) const
{
    ref_ptr<XmlNode> ps = AppendElement(file, parent, "PS");
    if (!ps)
        return false;
    ps->SetAttribute("Name", name.c_str());
    ps->SetAttribute("Class", className.c_str());
    ref_ptr<XmlNode> emitterNode = AppendElement(file, ps.get(), "Emitter");
    ref_ptr<XmlNode> force = AppendElement(file, ps.get(), "Force");
    ref_ptr<XmlNode> mesh = AppendElement(file, ps.get(), "Mesh");
    ref_ptr<XmlNode> keys = AppendElement(file, ps.get(), "Keys");
    // "Color" and "Size" need "Keys" as their parent. If that is missing both stay null, which is
    // why the check below does not test keys itself.
    ref_ptr<XmlNode> color = keys ? AppendElement(file, keys.get(), "Color") : nullptr;
    ref_ptr<XmlNode> size = keys ? AppendElement(file, keys.get(), "Size") : nullptr;
    ref_ptr<XmlNode> render = AppendElement(file, ps.get(), "Render");
    if (!emitterNode || !force || !mesh || !color || !size || !render)
        return false;
    WriteEmitter(emitter, emitterNode.get());
    WriteForce(*this, force.get());
    WriteMesh(*this, mesh.get());
    WriteKeys(*this, color.get(), size.get());
    WriteRender(*this, render.get());
    // Written in list order, so that a later load rebuilds the attractors in the order in which
    // the simulation calls them.
    for (const Attractor* attractor : attractors)
        attractor->WriteToXml(file, ps.get());
    return true;
}

}  // namespace tkx
