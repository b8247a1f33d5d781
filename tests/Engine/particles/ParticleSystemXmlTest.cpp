// Reading and writing particle files: the attribute tables with their clamps and defaults, the
// colour-key baking, attractors, the failure paths and the round trip.
#include "Engine/particles/Attractor.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleFilesTest.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <typeinfo>

namespace particlesystemxmltest {

using namespace tkx;
using particlefiles::Load;
using particlefiles::PsFile;

// The system's record bytes, with or without the straight path's second end.
std::vector<uint8_t> RecordBytes(const ParticleSystem& system, bool withPathEndMax)
{
    // Both systems in a comparison go through the same record, so a field that the record holds is
    // compared without being named in the test.
    ParticleSystemRecord record;
    Vector<AttractorRecord> attractors;
    system.WriteToRecord(record, attractors);
    // The second end is three floats of 4 bytes, hence 12. Zeroing them on both sides takes just
    // this field out of the comparison.
    if (!withPathEndMax)
        std::fill(record.begin() + systemrecord::kPathEndMax, record.begin() + systemrecord::kPathEndMax + 12, 0);
    std::vector<uint8_t> bytes(record.begin(), record.end());
    // Appended in list order, so a missing, additional or reordered attractor changes the bytes as
    // well.
    for (const AttractorRecord& attractor : attractors)
        bytes.insert(bytes.end(), attractor.begin(), attractor.end());
    return bytes;
}


TEST(ParticleSystemXml, AttributesFollowTheirTable)
{
    // One row replaces an element of the file, loads it and reads back a single value as float, so
    // integer, flag and float fields share one table.
    struct Case {
        const char* what;
        std::function<void(PsFile&)> edit;
        std::function<float(const ParticleSystem&)> field;
        float expected;
    };
    // The text is captured by value, because the returned function runs later in the loop, when
    // the argument no longer exists. The whole element is replaced, so an attribute that is not
    // named here is absent.
    const auto emitter = [](const std::string& attributes) {
        return [attributes](PsFile& f) { f.emitter = "<Emitter " + attributes + "/>"; };
    };
    const auto render = [](const std::string& attributes) {
        return [attributes](PsFile& f) { f.render = "<Render ScaleParts='1' " + attributes + "/>"; };
    };
    const auto force = [](const std::string& attributes) {
        return [attributes](PsFile& f) { f.force = "<Force Min='0 0 0' Max='1 1 1' " + attributes + "/>"; };
    };
    // A count outside the limit becomes 200, and that includes -1, which does not turn into 0.
    // Fractions are cut: 12.9 gives 12.
    const auto maxParticles = [](const ParticleSystem& s) { return float(s.emitter.maxParticles); };
    // The period is never shorter than the emission window: 1 is raised to the EmitLength of 3.
    const auto repeat = [](const ParticleSystem& s) { return s.emitter.repeatPeriod; };
    const auto length = [](const ParticleSystem& s) { return s.emitter.emitLength; };
    // A written length is held to 14, while an absent one gives 10 and not the constructor's 15.
    const auto trail = [](const ParticleSystem& s) { return float(s.trailLen); };
    // A missing Type means a sphere, as does 'Sphere'; the 'box' row reads as 0.
    const auto sphere = [](const ParticleSystem& s) { return float(s.emitSphere); };
    // Absent, short and out-of-range values follow different rules. PhaseMax takes Phase as it was
    // written, so it is -1 although Phase itself is raised to 0. The BBoxMin of two numbers gets 0
    // for the third, not the default -20. ShaderType 7 falls back to 0. The mesh row packs three
    // defaults into one number: 20 points * 100 + forward 1 * 10 + bounce 0 = 2010. Without
    // Point2Max the second end copies Point2, so z is 3.
    const Case cases[] = {
        {"MaxParticles 500", emitter("MaxParticles='500'"), maxParticles, 200},
        {"MaxParticles -1", emitter("MaxParticles='-1'"), maxParticles, 200},
        {"MaxParticles 12.9", emitter("MaxParticles='12.9'"), maxParticles, 12},
        {"MaxParticles 1e30", emitter("MaxParticles='1e30'"), maxParticles, 200},
        {"RepeatPeriod below EmitLength", emitter("EmitLength='3' RepeatPeriod='1'"), repeat, 3},
        {"EmitLength -2", emitter("EmitLength='-2' RepeatPeriod='1'"), length, 0},
        {"Phase -1", emitter("Phase='-1'"), [](const ParticleSystem& s) { return s.emitter.phase; }, 0},
        {"PhaseMax absent", emitter("Phase='-1'"), [](const ParticleSystem& s) { return s.emitter.phaseMax; }, -1},
        {"LocalStop 2", emitter("LocalStop='2'"), [](const ParticleSystem& s) { return float(s.emitter.localStop); }, 1},
        {"required ages absent", emitter(""), [](const ParticleSystem& s) { return s.emitter.particleAgeMax; }, 0},
        {"TrailLen 20", render("TrailLen='20'"), trail, 14},
        {"TrailLen absent", render(""), trail, 10},
        {"TexTiling absent", render(""), [](const ParticleSystem& s) { return float(s.texTiling); }, 1},
        {"Orient absent", render(""), [](const ParticleSystem& s) { return float(s.orient); }, 1},
        {"BlendMode 1.7", render("BlendMode='1.7'"), [](const ParticleSystem& s) { return float(s.blendMode); }, 1},
        {"Specific yes", render("Specific='yes'"), [](const ParticleSystem& s) { return float(s.specific); }, 1},
        {"BBoxMin", render("BBoxMin='1 2'"), [](const ParticleSystem& s) { return s.bboxMin.z; }, 0},
        {"ScaleParts absent", [](PsFile& f) { f.render = "<Render/>"; },
         [](const ParticleSystem& s) { return s.scaleParts; }, 1},
        {"ShaderType 7", render("ShaderType='7'"), [](const ParticleSystem& s) { return float(s.shaderType); }, 0},
        {"Type absent", force(""), sphere, 1},
        {"Type Sphere", force("Type='Sphere'"), sphere, 1},
        {"Type box", force("Type='box'"), sphere, 0},
        {"PosMax", force("PosMax='4 5 6'"), [](const ParticleSystem& s) { return s.offsetRanges[2].max; }, 6},
        {"Mesh defaults", [](PsFile& f) { f.mesh = "<Mesh/>"; },
         [](const ParticleSystem& s) { return float(s.pathPoints * 100 + s.pathForward * 10 + s.pathBounce); }, 2010},
        {"Point2Max absent", [](PsFile& f) { f.mesh = "<Mesh Points='3' Radius='0' Point2='1 2 3'/>"; },
         [](const ParticleSystem& s) { return s.pathEndMax.z; }, 3},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new description for each row, so that an edit cannot carry over into the next one.
        PsFile file;
        c.edit(file);
        const auto system = Load(folder, file);
        // The type comes first: a failed load returns a base system whose defaults could equal the
        // expected value, as with ScaleParts 1.
        ASSERT_EQ(typeid(QuadParticleSystem), typeid(*system));
        EXPECT_FLOAT_EQ(c.expected, c.field(*system));
    }
}

TEST(ParticleSystemXml, ClassNameAndNameComeFromThePsElement)
{
    test::TempFolder folder;
    PsFile file;
    file.className = "Sprite";
    const auto system = Load(folder, file);
    EXPECT_EQ(typeid(SpriteParticleSystem), typeid(*system));
    EXPECT_STREQ("Sprite", system->className.c_str());
    // The name comes from the description's unchanged default, while the class was set above.
    EXPECT_STREQ("test", system->name.c_str());
}

TEST(ParticleSystemXml, UnsetColourKeysAreBakedFromTheirNeighbours)
{
    test::TempFolder folder;
    PsFile file;
    // Values may be signed decimal or hex: -1 reads as 0xFFFFFFFF, the same bits that an untouched
    // key holds.
    file.keys = "<Keys><Color k:0='-1' k:19='0xff00ff00'/><Size k:3='2.5'/></Keys>";
    const auto system = Load(folder, file);
    EXPECT_FLOAT_EQ(2.5f, system->sizeKeys[3]);
    // Baking concerns the colours only; the size key next to the one that was set keeps its
    // default.
    EXPECT_FLOAT_EQ(0.3f, system->sizeKeys[4]);
    EXPECT_EQ(0xFFFFFFFFu, system->colorKeys[0]);
    EXPECT_EQ(0xFF00FF00u, system->colorKeys[19]);
    // Alpha and green stay 0xFF; red and blue fall from 0xFF to 0 along the line at k/19.
    for (int k = 1; k < 19; ++k) {
        // For k = 1 this is 255 - 255 / 19 = 241.58, cut to 241 or 0xF1, and the key becomes
        // 0xFFF1FFF1. The cut makes the result depend on float rounding, so the order of the
        // operations matters.
        const uint32_t blue = uint32_t(float(k) / 19.0f * (0.0f - 255.0f) + 255.0f);
        EXPECT_EQ(0xFF00FF00u | blue << 16 | blue, system->colorKeys[k]) << k;
    }
}

TEST(ParticleSystemXml, MissingEndKeysHoldOrStartFromKeyZero)
{
    test::TempFolder folder;
    PsFile file;
    file.keys = "<Keys><Color k:5='0x80402010'/><Size/></Keys>";
    const auto system = Load(folder, file);
    EXPECT_EQ(0xFFFFFFFFu, system->colorKeys[0]);
    // No key is set after key 5, so its colour holds to the end instead of fading towards white.
    for (int k = 6; k < 20; ++k)
        EXPECT_EQ(0x80402010u, system->colorKeys[k]) << k;
    EXPECT_EQ(0x80402010u, system->colorKeys[5]);
    // Key 3 lies between the white key 0 and key 5 and has to move off white.
    EXPECT_NE(0xFFFFFFFFu, system->colorKeys[3]);

    // The switch is static and applies to later loads of any system, so it is turned on again
    // straight after the load and before the check.
    ParticleSystem::SetColorKeyBaking(false);
    const auto unbaked = Load(folder, file);
    ParticleSystem::SetColorKeyBaking(true);
    EXPECT_EQ(0xFFFFFFFFu, unbaked->colorKeys[3]);
}

TEST(ParticleSystemXml, AttractorsKeepTheirOrderAndUnknownClassesAreSkipped)
{
    test::TempFolder folder;
    PsFile file;
    // The unknown class stands between two known ones, so the reader has to go on after it and
    // close the gap.
    file.extra = "<Attr Class='Game' Name='wind'/><Attr Class='Magnet' Name='odd'/>"
                 "<Attr Class='Point' Name='push'><Force Min='1' Max='2' Pos='0 1 0'/></Attr>";
    test::LogCapture log;
    const auto system = Load(folder, file);
    EXPECT_TRUE(test::Logged(log, "Wrong class name: Magnet"));
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(2u, system->attractors.size());
    EXPECT_STREQ("wind", system->attractors[0]->name.c_str());
    EXPECT_STREQ("Point", system->attractors[1]->className.c_str());
}

TEST(ParticleSystemXml, BrokenFilesGiveABaseSystemAndOneLogLine)
{
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    // Cuts one element out of a complete file. Keys is not self-closing, so its cut runs to the
    // end of its closing tag, and "</Keys>" has 7 characters. The others end at the next "/>".
    // Removing Color, for example, leaves "<Keys><Size/></Keys>".
    const auto without = [](const std::string& element) {
        PsFile file;
        file.keys = "<Keys><Color/><Size/></Keys>";
        std::string text = file.Text();
        const std::string open = "<" + element;
        const size_t begin = text.find(open);
        const size_t selfClose = text.find("/>", begin), close = text.find("</" + element + ">", begin);
        const size_t end = element == "Keys" ? close + 7 : selfClose + 2;
        return text.erase(begin, end - begin);
    };
    // Broken XML and a missing PSEditor or PS share one message; only the elements below PS are
    // named in the log.
    std::vector<Case> cases = {
        {"not XML", "<PSEditor><PS", "Error: PS: Error while reading file: "},
        {"no PSEditor", "<Other/>", "Error: PS: Error while reading file: "},
        {"no PS", "<PSEditor/>", "Error: PS: Error while reading file: "},
    };
    for (const char* element : {"Force", "Emitter", "Keys", "Render", "Mesh", "Color", "Size"})
        cases.push_back({element, without(element), std::string("Error: PS: No element ") + element + " in file: "});
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        const auto system = Load(folder, c.text);
        EXPECT_EQ(typeid(ParticleSystem), typeid(*system));
        // Nothing of a partly read file shows in the result: it has the base class and no name.
        EXPECT_TRUE(system->name.IsEmpty());
        // Comparing the whole log also catches a second line, which a search for the text would
        // miss.
        EXPECT_EQ(std::vector<std::string>{c.line + (folder / "ps.xml")}, log.texts());
    }
    test::LogCapture log;
    // This path is never written, so the load fails on opening and logs a different message from
    // the one for unreadable content.
    const std::string missing = folder / "none.xml";
    const std::unique_ptr<ParticleSystem> system(ParticleSystem::LoadFromFile(missing.c_str()));
    EXPECT_EQ(typeid(ParticleSystem), typeid(*system));
    EXPECT_EQ(std::vector<std::string>{"Error: PS: Can't open file: " + missing}, log.texts());
}

TEST(ParticleSystemXml, WritingAndReadingBackKeepsAllButThePathsSecondEnd)
{
    test::TempFolder folder;
    PsFile file;
    file.className = "StripAll";
    // The values lie inside the reader's limits, such as 80 particles and a period of 3 above a
    // window of 2, so reading does not alter them. Fractions such as 0.25 and 1.25 are exact in
    // binary, and the byte comparison does not hinge on decimal rounding.
    file.emitter = "<Emitter ParticleAgeMin='0.5' ParticleAgeMax='1.25' MaxParticles='80' EmitAtPeriod='12' Phase='0.25' "
                   "PhaseMax='0.75' EmitLength='2' RepeatPeriod='3' ResetTime='9' LocalStop='1' StopTime='4'/>";
    file.force = "<Force Min='1 2 3' Max='4 5 6' PosMin='-1 -2 -3' PosMax='1 2 3'/>";
    file.mesh = "<Mesh Enable='1' Forv='0' Back='1' Points='7' Radius='2.5' Point1='1 0 0' Point2='0 0 4' "
                "Point2Max='0 0 8'/>";
    // -16777216 is the signed form of 0xFF000000, so both notations take part in the round trip.
    file.keys = "<Keys><Color k:0='0x10203040' k:19='-16777216'/><Size k:0='1.5' k:19='0.125'/></Keys>";
    file.render = "<Render ScaleParts='2' SpriteAngle='0.5' TexTiling='0' BlendMode='3' UpdateXForm='1' Orient='0' "
                  "TrailLen='12' Specific='1' ParentDependency='0.25' BBoxMin='-1 -2 -3' BBoxMax='4 5 6'/>";
    // Three classes with different attributes, with their order kept by the record comparison
    // below.
    file.extra = "<Attr Class='Space' Name='gust'><Force Min='1 0 0' Max='2 0 0'/><Emitter FuncMode='sin' "
                 "PeriodX='4' WorkMode='vel' SystemMode='cart' EmitterOn='1' TimeMode='global' Phase='1' "
                 "EmitLength='2' RepeatPeriod='5'/></Attr><Attr Class='Game' Name='wind' Interaction='3'/>"
                 "<Attr Class='Rotate' Name='spin'><Force Min='0 1 0' Max='0 2 0'/><Emitter WorkMode='accel'/></Attr>";
    const auto original = Load(folder, file);
    ASSERT_EQ(3u, original->attractors.size());

    auto document = test::NewDocument();
    auto root = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "PSEditor");
    // The root has to hang in the document before saving, and it has to be a PSEditor, without
    // which the reader gives up.
    document->AppendChild(root.get());
    ASSERT_TRUE(original->WriteToXml(document.get(), root.get()));
    const auto copy = Load(folder, test::SaveToString(*document));

    EXPECT_EQ(RecordBytes(*original, false), RecordBytes(*copy, false));
    EXPECT_FLOAT_EQ(8.0f, original->pathEndMax.z);
    // The second end comes back as Point2, z 4 instead of 8, which is the reader's rule for an
    // absent Point2Max.
    EXPECT_FLOAT_EQ(4.0f, copy->pathEndMax.z);
}

}  // namespace particlesystemxmltest
