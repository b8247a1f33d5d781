// One material record of a draft model file, read with and without its resources.
#include "Engine/DraftModel/DraftMaterial.h"

#include "Core/file/ChunkReader.h"
#include "Engine/skelModel/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tkx::AnimatedModel;
using tkx::MeshMaterial;
using tkx::TextureBinding;

struct BindingRecord {
    const char* name;
    int32_t texCoords;
    int32_t kind;
};

class RecordBytes {
public:
    // Appends the raw bytes of the value with no padding between calls, so T must be a plain type
    // such as float or uint32_t. Returning the object lets a record be written as one chain in
    // file order.
    template <class T> RecordBytes& Put(const T& value)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
        return *this;
    }
    // The text in a field of size bytes, zero padded.
    RecordBytes& Text(const std::string& text, size_t size)
    {
        // Longer text is cut to the field and then has no terminating zero. The effect name is
        // written that way too, with its own length as the field size.
        std::string field = text.substr(0, size);
        field.resize(size, '\0');
        m_bytes.insert(m_bytes.end(), field.begin(), field.end());
        return *this;
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Colours 1, 2, ... 17, the effect name, the bindings.
std::vector<uint8_t> Record(const std::string& effect, std::initializer_list<BindingRecord> bindings)
{
    // The 17 floats fill bytes 0 to 67, the binding count is at 68, the length of the effect name
    // at 72 and the name itself starts at 76. Each binding then takes 48 bytes: 40 for the name
    // and two integers.
    RecordBytes record;
    for (int i = 1; i <= 17; ++i)
        record.Put(float(i));
    record.Put(uint32_t(bindings.size())).Put(uint32_t(effect.size())).Text(effect, effect.size());
    for (const BindingRecord& binding : bindings)
        record.Text(binding.name, 40).Put(binding.texCoords).Put(binding.kind);
    return record.Bytes();
}

class DraftMaterial : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        tkx::SetGlobalCubeMap(CStr("data/models/textures/lobbycube.dds"));
        m_model.m_FilePath = "models/crate";
        m_model.m_FileName = "crate.sam";
    }
    void TearDown() override
    {
        // Cleared before the base fixture goes down, because the model's materials can hold
        // textures and effects.
        m_model.Clear();
        ModelTest::TearDown();
    }
    bool Read(const std::vector<uint8_t>& bytes, MeshMaterial& material, bool load, size_t* end = nullptr)
    {
        tkx::ChunkReader reader(bytes.data(), bytes.size());
        const bool read = tkx::ReadDraftMaterial(m_model, material, reader, load);
        // The position is reported whether or not the read succeeded.
        if (end)
            *end = reader.Position();
        return read;
    }

    AnimatedModel m_model;
};

TEST_F(DraftMaterial, CubeMapsFollowTheGlobalOneAndBindingsEndSortedByKind)
{
    WriteEffect("crate");
    WriteTexture("models/crate/crate.dds");
    WriteTexture("models/crate/bump.dds");
    WriteTexture("data/models/textures/lobbycube.dds");
    // The kinds come as 3, 0, 1 and must end up as 0, 1, 3. The cube map's own name is replaced by
    // the global one, and Crate.DDS ends up in lower case.
    std::vector<uint8_t> bytes = Record("crate", {{"whatever.dds", 2, 3}, {"Crate.DDS", 0, 0}, {"bump.dds", 1, 1}});
    const size_t size = bytes.size();
    // A byte after the record shows that reading stops at the record's end and does not consume
    // what follows.
    bytes.push_back(0xEE);
    // The material lives in the model's skins, so the Clear in TearDown reaches it.
    m_model.m_Skins = {{MeshMaterial()}};
    MeshMaterial& material = m_model.m_Skins[0][0];
    // Five bindings are already there, so the final count of 3 shows that they are replaced, not
    // added to.
    material.bindings.resize(5);
    size_t end = 0;
    ASSERT_TRUE(Read(bytes, material, true, &end));
    EXPECT_EQ(size, end);

    EXPECT_FLOAT_EQ(1.0f, material.colours.Diffuse.r);
    EXPECT_FLOAT_EQ(17.0f, material.colours.Power);
    EXPECT_STREQ("crate", material.passes[0].effectName.c_str());
    EXPECT_NE(nullptr, material.passes[0].effect);
    ASSERT_EQ(3u, material.bindings.size());
    struct Expected {
        int kind, texCoords;
        const char* name;
    };
    const Expected expected[] = {{0, 0, "crate.dds"}, {1, 1, "bump.dds"}, {3, 2, "lobbycube.dds"}};
    for (size_t i = 0; i < 3; ++i) {
        const TextureBinding& binding = material.bindings[i];
        EXPECT_EQ(expected[i].kind, binding.kind) << i;
        EXPECT_EQ(expected[i].texCoords, binding.texCoords) << i;
        EXPECT_STREQ(expected[i].name, binding.textureName.c_str()) << i;
        EXPECT_NE(nullptr, Texture(binding.texture)) << i;
    }
    // The binding keeps the bare file name, while the texture itself carries the whole path with
    // backslashes.
    EXPECT_STREQ("data\\models\\textures\\lobbycube.dds", Texture(material.bindings[2].texture)->name.c_str());
    EXPECT_TRUE(m_model.m_UsesGlobalCubeMap);
}

TEST_F(DraftMaterial, WithoutResourcesNothingIsLoaded)
{
    // The effect file exists, so the null effects below come from the load flag and not from a
    // missing file.
    WriteEffect("crate");
    MeshMaterial material;
    ASSERT_TRUE(Read(Record("crate", {{"crate.dds", 0, 0}, {"sky.dds", 0, 3}}), material, false));
    for (const tkx::MaterialPass& pass : material.passes)
        EXPECT_EQ(nullptr, pass.effect);
    EXPECT_EQ(-1, material.bindings[0].texture);
    EXPECT_EQ(-1, material.bindings[1].texture);
    EXPECT_TRUE(m_modelDevice->effectLoads.empty());
    // The flag follows from the binding of kind 3 and is set even when no texture is loaded.
    EXPECT_TRUE(m_model.m_UsesGlobalCubeMap);

    MeshMaterial unnamed;
    ASSERT_TRUE(Read(Record("", {}), unnamed, true));
    EXPECT_EQ(nullptr, unnamed.passes[0].effect) << "an empty effect name gives no effects";
    EXPECT_TRUE(m_modelDevice->effectLoads.empty());
}

TEST_F(DraftMaterial, ARecordThatDoesNotFitIsRefused)
{
    std::vector<uint8_t> cut = Record("crate", {{"crate.dds", 0, 0}});
    // Removes the last byte of the binding's kind, so the record ends one byte short.
    cut.pop_back();
    // This record is complete, so it is the length of the name, 100 characters, that gets it
    // refused.
    std::vector<uint8_t> longName = Record(std::string(100, 'a'), {});
    std::vector<uint8_t> manyBindings = Record("crate", {});
    // At 48 bytes a binding this count would need 6442450944 bytes, which does not fit in 32 bits,
    // while the record holds no binding at all.
    const uint32_t count = 0x08000000u;
    std::memcpy(manyBindings.data() + 68, &count, sizeof count);
    for (const std::vector<uint8_t>* bytes : {&cut, &longName, &manyBindings}) {
        MeshMaterial material;
        // A refused record must leave the effect name as it was, so the name may not be assigned
        // before the check.
        material.passes[0].effectName = "kept";
        test::LogCapture log;
        EXPECT_FALSE(Read(*bytes, material, true));
        EXPECT_STREQ("kept", material.passes[0].effectName.c_str());
        ASSERT_EQ(1u, log.texts().size());
        EXPECT_EQ(0u, log.texts()[0].find("[AnimatedModel] : ReadDraftMaterial -- broken material record at byte 0 of crate.sam"));
    }
    // Loading was requested for all three records, so this shows that a refusal comes before any
    // effect or texture is created.
    EXPECT_TRUE(m_modelDevice->effectLoads.empty());
    EXPECT_EQ(0, LiveTextures());
}

}  // namespace
