// The model classes: "Model" loads its model (through the installed reader) and draws it per
// particle; "PhysicModel" only names the model of its splinter objects. Both keep the name in
// their file's "Model" element and in the cache record.
#include "Engine/particles/ParticleClasses.h"

#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/particles/ParticleXml.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/IModelFileReader.h"

namespace tkx {

namespace {

// Shared by the model systems and not owned: nothing here deletes it. It has to be installed
// before systems are read, because without it LoadModel keeps just the name.
IModelFileReader* g_particleModelReader = nullptr;

// Gives an empty name both when the "Model" element is absent and when it has no "Name" attribute,
// so callers cannot tell the two apart.
CStr ReadModelName(cmn::XmlFile* file, const cmn::XmlNode* ps)
{
    ref_ptr<cmn::XmlNode> model = file->CreateNode(cmn::XML_EMPTY);
    if (!model || !ps->FirstChild(model.get(), "Model"))
        return CStr();
    const char* name = model->GetAttribute("Name");
    return CStr(name ? name : "");
}

// Attaches the element to the last "PS" child of parent, so it must run right after the base class
// has written this system; with a later "PS" sibling in place, the name would land there.
bool WriteModelName(cmn::XmlFile* file, cmn::XmlNode* parent, const CStr& name)
{
    ref_ptr<cmn::XmlNode> ps = file->CreateNode(cmn::XML_EMPTY);
    ref_ptr<cmn::XmlNode> model = file->CreateNode(cmn::XML_ELEMENT, "Model");
    if (!ps || !model || !parent->LastChild(ps.get(), "PS"))
        return false;
    model->SetAttribute("Name", name.c_str());
    return ps->AppendChild(model.get());
}

CStr RecordModelName(const ParticleSystemRecord& record)
{
    return RecordReader(record.data(), record.size()).Text(systemrecord::kModelName, systemrecord::kModelNameSize);
}

// The terminator takes one of the field's 52 bytes, so a name keeps at most 51 characters in the
// cache.
void WriteRecordModelName(ParticleSystemRecord& record, const CStr& name)
{
    RecordWriter(record.data(), record.size()).Text(systemrecord::kModelName, systemrecord::kModelNameSize, name);
}

}  // namespace

void SetParticleModelReader(IModelFileReader* reader)
{
    g_particleModelReader = reader;
}

ModelParticleSystem::~ModelParticleSystem()
{
    DropModel();
}

// Deletes the instance before the model it was bound to, and nulls both pointers, so a repeated
// call does nothing and Render skips the system.
void ModelParticleSystem::DropModel()
{
    delete modelInstance;
    modelInstance = nullptr;
    delete model;
    model = nullptr;
}

// Replaces the current model and its instance. An empty name changes nothing: the earlier name and
// model stay.
void ModelParticleSystem::LoadModel(const CStr& fileName)
{
    if (fileName.IsEmpty())
        return;
    // Stored ahead of the failure exits, so writing the system out again keeps the name even when
    // its model could not be loaded.
    modelName = fileName;
    DropModel();
    if (!g_particleModelReader) {
        LogLine(LOG_WARNING, CStr("Warning: PS: no model reader for ") + fileName);
        return;
    }
    model = new AnimatedModel;
    if (!g_particleModelReader->Load(*model, fileName.c_str())) {
        LogLine(LOG_WARNING, CStr("Warning: PS: Can't load model: ") + fileName);
        // Discards the model that failed to load, so that model and modelInstance are either both
        // set or both null on return.
        DropModel();
        return;
    }
    modelInstance = new AnimatedModelInstance;
    modelInstance->SetModel(model);
}

bool ModelParticleSystem::ReadFromXml(cmn::XmlFile* file, cmn::XmlNode* psNode, CStr& missing)
{
    if (!ParticleSystem::ReadFromXml(file, psNode, missing))
        return false;
    // A missing name or a failed load does not fail the read: the system is kept and simply draws
    // no model.
    LoadModel(ReadModelName(file, psNode));
    return true;
}

bool ModelParticleSystem::WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const
{
    return ParticleSystem::WriteToXml(file, parent) && WriteModelName(file, parent, modelName);
}

void ModelParticleSystem::ReadFromRecord(const ParticleSystemRecord& record, const Vector<AttractorRecord>& attractorRecords)
{
    ParticleSystem::ReadFromRecord(record, attractorRecords);
    LoadModel(RecordModelName(record));
}

void ModelParticleSystem::WriteToRecord(ParticleSystemRecord& record, Vector<AttractorRecord>& attractorRecords) const
{
    ParticleSystem::WriteToRecord(record, attractorRecords);
    WriteRecordModelName(record, modelName);
}

bool PhysicModelParticleSystem::ReadFromXml(cmn::XmlFile* file, cmn::XmlNode* psNode, CStr& missing)
{
    if (!ParticleSystem::ReadFromXml(file, psNode, missing))
        return false;
    // Differs from LoadModel in that an empty name is stored too, replacing an earlier one.
    modelName = ReadModelName(file, psNode);
    return true;
}

bool PhysicModelParticleSystem::WriteToXml(cmn::XmlFile* file, cmn::XmlNode* parent) const
{
    return ParticleSystem::WriteToXml(file, parent) && WriteModelName(file, parent, modelName);
}

void PhysicModelParticleSystem::ReadFromRecord(const ParticleSystemRecord& record,
                                               const Vector<AttractorRecord>& attractorRecords)
{
    ParticleSystem::ReadFromRecord(record, attractorRecords);
    modelName = RecordModelName(record);
}

void PhysicModelParticleSystem::WriteToRecord(ParticleSystemRecord& record, Vector<AttractorRecord>& attractorRecords) const
{
    ParticleSystem::WriteToRecord(record, attractorRecords);
    WriteRecordModelName(record, modelName);
}

}  // namespace tkx
