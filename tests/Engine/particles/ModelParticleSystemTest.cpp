// The "Model" class loads its model through the installed reader, from its file's "Model"
// element or from its record; "PhysicModel" only keeps the name.
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleFilesTest.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/IModelFileReader.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace modelparticlesystemtest {

using namespace tkx;

class ListedModels final : public IModelFileReader {
public:
    bool Load(AnimatedModel& model, const char* file) override
    {
        // Noted before the check, so refused names count as loads too.
        loads.push_back(file);
        if (!readable.count(file))
            return false;
        model.m_BoundsMax = {1.0f, 1.0f, 1.0f};
        return true;
    }
    std::set<std::string> readable;
    std::vector<std::string> loads;
};

// Installs the reader while it lives.
class InstalledReader {
public:
    // Just a pointer is handed over, and the destructor installs null rather than an earlier
    // reader, so two of these must not be nested.
    explicit InstalledReader(IModelFileReader& reader) { SetParticleModelReader(&reader); }
    ~InstalledReader() { SetParticleModelReader(nullptr); }
};

particlefiles::PsFile ModelFile(const std::string& className, const std::string& model)
{
    particlefiles::PsFile file;
    file.className = className;
    // The name is pasted into a single-quoted attribute as it is, so it must not contain quotes or
    // markup characters.
    file.extra = "<Model Name='" + model + "'/>";
    return file;
}


TEST(ModelParticleSystem, LoadsItsModelAndBindsAnInstance)
{
    ListedModels reader;
    reader.readable = {"debris.sam"};
    InstalledReader installed(reader);
    test::TempFolder folder;
    const auto system = particlefiles::Load(folder, ModelFile("Model", "debris.sam"));
    // The cast to a reference throws if the class name in the file led to another class, which
    // fails the test.
    auto& model = dynamic_cast<ModelParticleSystem&>(*system);
    EXPECT_EQ(std::vector<std::string>{"debris.sam"}, reader.loads);
    ASSERT_NE(nullptr, model.model);
    ASSERT_NE(nullptr, model.modelInstance);
    EXPECT_STREQ("debris.sam", model.modelName.c_str());

    ParticleSystemRecord record;
    Vector<AttractorRecord> attractors;
    model.WriteToRecord(record, attractors);
    // The copy gets no model from the original: it reads the name from the record and asks the
    // reader itself, which makes the second load.
    ModelParticleSystem copy;
    copy.ReadFromRecord(record, attractors);
    EXPECT_NE(nullptr, copy.model);
    EXPECT_EQ(2u, reader.loads.size());
}

TEST(ModelParticleSystem, WithoutAReadableModelItHasNone)
{
    test::TempFolder folder;
    {
        // No reader is installed in this block. The block also ends this log capture before the
        // next one begins.
        test::LogCapture log;
        const auto system = particlefiles::Load(folder, ModelFile("Model", "debris.sam"));
        EXPECT_EQ(nullptr, dynamic_cast<ModelParticleSystem&>(*system).model);
        EXPECT_TRUE(test::Logged(log, "Warning: PS: no model reader for debris.sam"));
    }
    // Its list is empty, so it refuses every name.
    ListedModels reader;
    InstalledReader installed(reader);
    test::LogCapture log;
    const auto system = particlefiles::Load(folder, ModelFile("Model", "broken.sam"));
    const auto& model = dynamic_cast<ModelParticleSystem&>(*system);
    EXPECT_EQ(nullptr, model.model);
    EXPECT_EQ(nullptr, model.modelInstance);
    EXPECT_STREQ("broken.sam", model.modelName.c_str());
    EXPECT_TRUE(test::Logged(log, "Warning: PS: Can't load model: broken.sam"));
    const auto empty = particlefiles::Load(folder, ModelFile("Model", ""));
    // The one load is the failed try for broken.sam.
    EXPECT_EQ(1u, reader.loads.size()) << "an empty name loads nothing";
}

TEST(ModelParticleSystem, BothModelClassesWriteTheirModelElement)
{
    // The reader refuses the model, yet the name must still be kept and written.
    ListedModels reader;
    InstalledReader installed(reader);
    test::TempFolder folder;
    for (const char* className : {"Model", "PhysicModel"}) {
        SCOPED_TRACE(className);
        const auto system = particlefiles::Load(folder, ModelFile(className, "splinter.sam"));
        auto document = test::NewDocument();
        auto root = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "PSEditor");
        document->AppendChild(root.get());
        ASSERT_TRUE(system->WriteToXml(document.get(), root.get()));
        // The searched text contains the line break and tabs, so it is tied to the writer's
        // indentation as well as to the name.
        EXPECT_NE(std::string::npos, test::SaveToString(*document).find("<Model\n\t\t\tName=\"splinter.sam\""))
            << test::SaveToString(*document);
        const auto copy = particlefiles::Load(folder, test::SaveToString(*document));
        const CStr& name = std::string(className) == "Model" ? dynamic_cast<ModelParticleSystem&>(*copy).modelName
                                                              : dynamic_cast<PhysicModelParticleSystem&>(*copy).modelName;
        EXPECT_STREQ("splinter.sam", name.c_str());
    }
    // The two loads come from "Model", once for the source and once for the copy.
    EXPECT_EQ(2u, reader.loads.size()) << "PhysicModel loads no model";
}

}  // namespace modelparticlesystemtest
