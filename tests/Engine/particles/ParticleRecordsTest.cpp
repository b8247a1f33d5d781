// The effects-cache records of particle systems: the layout, what a round trip keeps, and the
// model name of the model classes.
#include "Engine/particles/AttractorClasses.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleFilesTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

namespace particlerecordstest {

using namespace tkx;

// Runs particle systems through WriteToRecord and ReadFromRecord and compares the results byte by
// byte and field by field. Write fills a Written, which keeps the fixed-size system record
// together with its attractor records, because reading back needs both. FloatAt and TextAt then
// decode single fields at absolute offsets, so a moved field fails here even when writer and
// reader still agree with each other. Some tests patch bytes between the two halves to feed the
// reader values that the writer did not produce.
struct Written {
    ParticleSystemRecord record{};
    Vector<AttractorRecord> attractors;
};

Written Write(const ParticleSystem& system)
{
    Written written;
    // The non-zero fill makes a byte that WriteToRecord leaves untouched show up as 0xAB; with a
    // zeroed record the reserved-byte checks would pass without proving anything.
    written.record.fill(0xAB);
    system.WriteToRecord(written.record, written.attractors);
    return written;
}

float FloatAt(const ParticleSystemRecord& record, size_t offset)
{
    uint32_t word = 0;
    // Builds the word lowest byte first, so the result depends neither on the alignment of the
    // offset nor on the host's byte order.
    for (int i = 0; i < 4; ++i)
        word |= uint32_t(record[offset + i]) << (8 * i);
    return std::bit_cast<float>(word);
}

std::string TextAt(const ParticleSystemRecord& record, size_t offset)
{
    // Reads up to the first zero byte, so the field must hold its terminator; without one the text
    // would run on into the next field.
    return std::string(reinterpret_cast<const char*>(record.data() + offset));
}


TEST(ParticleRecords, FieldsSitAtTheirOffsetsAndReservedBytesAreZero)
{
    StripAllParticleSystem system;
    system.name = "sparks";
    system.className = "StripAll";
    system.trailLen = 12;
    system.emitter.maxParticles = 77;
    system.bboxMax = {1.0f, 2.0f, 3.5f};
    system.textureName = "data/textures/particles/spark.tga";
    system.offsetRanges[2].mode = 5;
    const Written written = Write(system);
    const ParticleSystemRecord& r = written.record;
    EXPECT_EQ("sparks", TextAt(r, 0));
    EXPECT_EQ("StripAll", TextAt(r, 50));
    EXPECT_EQ(1, r[101]);
    // Checks just the lowest byte of the number, which is enough while the test values stay below
    // 256; the same goes for the 77 at 412.
    EXPECT_EQ(12, r[104]);
    EXPECT_EQ(77, r[412]);
    EXPECT_EQ(0xFF, r[156]) << "unset colour key";
    EXPECT_FLOAT_EQ(3.5f, FloatAt(r, 564));
    EXPECT_EQ("data/textures/particles/spark.tga", TextAt(r, 340));
    // Each offset range takes 16 bytes with its mode at byte 12, so range 2 has its mode at 492 +
    // 2 * 16 + 12 = 536.
    EXPECT_EQ(5, r[492 + 32 + 12]);
    for (size_t offset : {102, 103, 110, 111, 323, 329, 330, 331, 429, 430, 431, 489, 490, 491})
        EXPECT_EQ(0, r[offset]) << offset;
    // The tail from 568 on holds the model name in the model classes; for a class without a model
    // it has to be written as zeros.
    for (size_t offset = 568; offset < 620; ++offset)
        EXPECT_EQ(0, r[offset]) << offset;
}

TEST(ParticleRecords, RoundTripKeepsThePathsSecondEndAndBakesTheKeys)
{
    test::TempFolder folder;
    particlefiles::PsFile file;
    file.mesh = "<Mesh Points='5' Radius='0' Point2='1 1 1' Point2Max='2 3 4'/>";
    file.extra = "<Attr Class='Point' Name='a'><Force Min='1' Max='2'/></Attr><Attr Class='Game' Name='b'/>"
                 "<Attr Class='Rotate' Name='c'/>";
    const auto original = particlefiles::Load(folder, file);
    Written written = Write(*original);
    ASSERT_EQ(3u, written.attractors.size());
    // The count is already known to be 3, so this pins the size of one attractor record at 216
    // bytes.
    EXPECT_EQ(3 * 216u, written.attractors.size() * sizeof(AttractorRecord));
    // Every colour key unset but key 0 (opaque black) and key 19 (opaque red).
    std::fill(written.record.begin() + 156, written.record.begin() + 236, 0xFF);
    // The bytes lie in the order blue, green, red, alpha, so 00 00 00 FF reads back as 0xFF000000.
    // The explicit length matters because the literal contains zero bytes.
    std::memcpy(written.record.data() + 156, "\x00\x00\x00\xFF", 4);
    // Key 19 is the last of 20 four-byte keys: 19 * 4 = 76 bytes past the first.
    std::memcpy(written.record.data() + 156 + 76, "\x00\x00\xFF\xFF", 4);

    std::unique_ptr<ParticleSystem> copy(ParticleSystem::New("Quad"));
    copy->ReadFromRecord(written.record, written.attractors);
    EXPECT_FLOAT_EQ(4.0f, copy->pathEndMax.z);
    EXPECT_FLOAT_EQ(3.0f, copy->pathEndMax.y);
    EXPECT_EQ(0xFF000000u, copy->colorKeys[0]);
    EXPECT_EQ(0xFFFF0000u, copy->colorKeys[19]);
    // Unset keys are interpolated between their set neighbours: red at key 10 is 255 * 10 / 19 =
    // 134.2, stored as 134 = 0x86.
    EXPECT_EQ(0xFF860000u, copy->colorKeys[10]) << "baked at 10/19";
    ASSERT_EQ(3u, copy->attractors.size());
    // Dereferencing gives the dynamic type, so this shows that the reader built the class named in
    // the record and not just a base attractor.
    EXPECT_EQ(typeid(PointAttractor), typeid(*copy->attractors[0]));
    EXPECT_FLOAT_EQ(2.0f, static_cast<PointAttractor&>(*copy->attractors[0]).strength.max);
    EXPECT_STREQ("c", copy->attractors[2]->name.c_str());

    // The first baked key: 255 / 19 = 13.4, stored as 13 = 0x0D.
    EXPECT_EQ(0xFF0D0000u, copy->colorKeys[1]);
}

TEST(ParticleRecords, LongNamesAreCutLongTrailsBoundedAndUnknownAttractorsSkipped)
{
    ParticleSystem system;
    system.trailLen = 1000;
    system.name = std::string(60, 'n').c_str();
    system.textureName = std::string(80, 't').c_str();
    Written written = Write(system);
    // The name field is 50 bytes wide and its last byte is kept for the terminator, so 60
    // characters become 49.
    EXPECT_EQ(49u, TextAt(written.record, 0).size());
    EXPECT_EQ(0, written.record[49]);
    // The texture name is cut the same way, to 51 characters.
    EXPECT_EQ(51u, TextAt(written.record, 340).size());

    written.attractors.resize(2);
    // An attractor's class name starts at byte 50 of its record. The lengths 7 and 5 include the
    // terminators.
    std::memcpy(written.attractors[0].data() + 50, "Magnet", 7);
    std::memcpy(written.attractors[1].data() + 50, "Game", 5);
    ParticleSystem copy;
    copy.ReadFromRecord(written.record, written.attractors);
    EXPECT_EQ(std::string(49, 'n'), copy.name.c_str());
    EXPECT_EQ(14, copy.trailLen);
    // The record with the unknown class leaves no empty slot behind: the second record becomes
    // attractor 0.
    ASSERT_EQ(1u, copy.attractors.size());
    EXPECT_STREQ("Game", copy.attractors[0]->className.c_str());
}

TEST(ParticleRecords, ModelClassesKeepTheirModelNameAtTheEnd)
{
    PhysicModelParticleSystem physic;
    physic.modelName = "data/models/splinter.sam";
    const Written written = Write(physic);
    // The name starts right after the bounding box, whose last float occupies bytes 564 to 567.
    EXPECT_EQ("data/models/splinter.sam", TextAt(written.record, 568));
    PhysicModelParticleSystem copy;
    copy.ReadFromRecord(written.record, written.attractors);
    EXPECT_STREQ("data/models/splinter.sam", copy.modelName.c_str());

    ModelParticleSystem model;
    model.modelName = "debris.sam";
    EXPECT_EQ("debris.sam", TextAt(Write(model).record, 568));
}

}  // namespace particlerecordstest
