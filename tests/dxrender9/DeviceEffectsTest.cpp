// The device's effects on the recording backend: the registry, the technique scan, parameters
// by semantic with their cache, the engine parameters, the pass loop through the state manager
// and reload. Constants are read back from the recording device's registers.
#include "RecordingDeviceFixture.h"
#include "dxrender9/effects/EffectImpl.h"
#include "dxrender9/effects/EffectStateManager.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Semantic numbers as the effect's parameter calls take them; kUserFloat4, for instance, reaches
// the parameter marked USER_FLOAT4_PARAM. They have to match the device's own numbering.
constexpr int kUserFloat4 = 45, kUserFloat = 40, kDiffuseMap = 7, kLight0 = 39, kViewPos = 6;

// BrokenPS has no function of its own name, so a technique that uses it parses but fails
// validation.
constexpr const char* kStages = R"(
vertex PlainVS { in vec4 in_POSITION0; void PlainVS() { gl_Position = in_POSITION0; } }
pixel PlainPS { out vec4 color; void PlainPS() { color = vec4(1.0); } }
pixel BrokenPS { out vec4 color; void Other() { color = vec4(1.0); } }
)";

// Builds a technique of one pass. The annotations go between the angle brackets as they are, so
// each needs its own semicolon.
std::string Technique(const std::string& name, const std::string& annotations, const std::string& pixel = "PlainPS")
{
    return "technique " + name + " <" + annotations + "> { pass { VertexShader = PlainVS; PixelShader = " + pixel +
           "; } }\n";
}

// Ends in a semicolon so that further annotations can be appended directly.
const std::string kXyz = "string VertexFormat = \"VERTEX_XYZ\";";

// Tests write an effect text with Load, set parameters, run one pass without drawing and then read
// the constants back. What Load returns stays owned by the fixture, which gives back one reference
// for each successful load.
class DeviceEffectsTest : public RecordingDeviceTest {
protected:
    void SetUp() override { ASSERT_TRUE(Bring()); }
    void TearDown() override
    {
        for (tkx::IEffect* effect : m_loaded)
            effect->Release();
    }
    // Returns null without failing the test when the effect does not load, because some tests
    // expect exactly that.
    tkx::EffectImpl* Load(const std::string& name, const std::string& text, const tkx::Vector<int>& switches = {})
    {
        const std::string path = m_folder.Write(name, text);
        auto* effect = static_cast<tkx::EffectImpl*>(m_device->LoadEffect(path.c_str(), true, switches));
        if (effect)
            m_loaded.push_back(effect);
        return effect;
    }
    std::vector<float> VertexRegisters(uint32_t start, uint32_t count)
    {
        // A constant register holds four floats, so register r starts at values[(r - start) * 4].
        std::vector<float> values(count * 4);
        m_device->GetD3DDevice()->GetVertexShaderConstantF(start, values.data(), count);
        return values;
    }
    // Sends the current parameters to the device. Nothing is drawn; the constants stay in the
    // registers after End, so tests read them once this has returned.
    void RunPass(tkx::EffectImpl* effect)
    {
        // Begin returns the number of passes. The assertion leaves only this helper on failure,
        // and the calling test carries on.
        ASSERT_EQ(1, effect->Begin());
        effect->BeginPass(0);
        effect->EndPass();
        effect->End();
    }

    test::TempFolder m_folder;
    std::vector<tkx::IEffect*> m_loaded;
};

// Lists a matrix column by column, the order in which its constants lie in the registers. Column 1
// takes m[1], m[5], m[9] and m[13], which are m12, m22, m32 and m42.
std::vector<float> Columns(const CMatrix& matrix)
{
    const float* m = &matrix.m11;
    std::vector<float> columns;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            columns.push_back(m[row * 4 + column]);
    return columns;
}

}  // namespace

TEST_F(DeviceEffectsTest, OneRequestSharesOneEffect)
{
    const std::string text = std::string(kStages) + Technique("T", kXyz);
    // Switches 3, 1, 3 and the later 1, 3 are the same request: neither order nor repeats count.
    tkx::EffectImpl* first = Load("Sub/Water.fx", text, {3, 1, 3});
    ASSERT_NE(nullptr, first);
    std::string variant = m_folder / "Sub/Water.fx";
    // Turns slashes into backslashes and letters into capitals, so the second request differs in
    // spelling alone. The cast matters because toupper is undefined for negative char values.
    for (char& c : variant)
        c = c == '/' ? '\\' : char(std::toupper(static_cast<unsigned char>(c)));
    tkx::IEffect* second = m_device->LoadEffect(variant.c_str(), true, {1, 3});
    EXPECT_EQ(first, second);
    // One reference per request: the second load added to the count and made no new object.
    EXPECT_EQ(2, first->GetRefCount());
    // A different switch set is a different effect, even from the same file.
    tkx::IEffect* other = m_device->LoadEffect((m_folder / "Sub/Water.fx").c_str(), true, {1});
    EXPECT_NE(first, other);
    other->Release();
    // Returns only the second request's reference; the first belongs to m_loaded and goes in
    // TearDown.
    second->Release();

    const auto key = [](const char* name, tkx::Vector<int> switches) { return tkx::EffectKey{name, switches}; };
    // Already in ascending order. The name decides first, then the first differing switch and not
    // the length: 1, 2, 0 comes before 2. A list that is the beginning of another comes before it.
    const tkx::EffectKey order[] = {key("a.fx", {1, 2}), key("a.fx", {1, 2, 0}), key("a.fx", {2}), key("b.fx", {})};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        // Neighbours are compared both ways, since a registry key needs a strict order.
        EXPECT_TRUE(order[i] < order[i + 1]) << i;
        EXPECT_FALSE(order[i + 1] < order[i]) << i;
    }
}

TEST_F(DeviceEffectsTest, TheScanKeepsDrawableTechniquesAndReadsTheirAnnotations)
{
    test::LogCapture log;
    // Five techniques. The first has a pixel shader that cannot validate and the second names no
    // vertex format; both are dropped with a message. The other three are kept and vary in their
    // annotations.
    const std::string text = std::string(kStages) + Technique("Invalid", kXyz + "bool Default = true;", "BrokenPS") +
                             Technique("NoFormat", "bool Default = true;") +
                             Technique("First", kXyz + "bool Default = 2; string UserParams = \"a VECTOR4, b\tFLOAT, c, d QUATERNION\";") +
                             Technique("Second", kXyz + "bool Default = true; int MaxInstances = 12; bool UseAlpha = false; string Description = \"two\";") +
                             Technique("Third", kXyz + "bool Default = true;");
    tkx::EffectImpl* effect = Load("scan.fx", text);
    ASSERT_NE(nullptr, effect);
    const std::string path = m_folder / "scan.fx";
    EXPECT_TRUE(Logged(log, "EffectImpl() error: effect = '" + path + "', could not validate technique 'Invalid', skipping it..."));
    EXPECT_TRUE(Logged(log, "EffectImpl() error: effect = '" + path +
                                "', unsupported vertex format '' in technique 'NoFormat', skipping it..."));
    // The message quotes the entry with its leading space, so the list is cut at the commas and
    // nothing is trimmed beforehand.
    EXPECT_TRUE(Logged(log, "EffectImpl() error: effect = '" + path + "', technique 'First': user parameter ' d QUATERNION' "
                                "needs a name and MATRIX, VECTOR4, VECTOR or FLOAT, skipping it..."));
    // Indices count kept techniques only, so 'First' is number 0 although it stands third in the
    // file.
    ASSERT_EQ(3, effect->GetTechniqueCount());
    const tkx::EffectTechniqueInfo& first = effect->GetTechnique(0);
    EXPECT_STREQ("First", first.name.c_str());
    // Default = 2 does not make a technique the default.
    EXPECT_FALSE(first.isDefault);
    // The values of a technique that leaves these annotations out: description "N/A" and alpha in
    // use.
    EXPECT_STREQ("N/A", first.description.c_str());
    EXPECT_TRUE(first.useAlpha);
    // Of four entries two remain. Space and tab both separate name and type; c has no type and
    // QUATERNION is not a known one.
    ASSERT_EQ(2u, first.userParams.size());
    EXPECT_STREQ("a", first.userParams[0].name.c_str());
    EXPECT_EQ(tkx::EFFECT_USER_VECTOR4, first.userParams[0].kind);
    EXPECT_STREQ("b", first.userParams[1].name.c_str());
    EXPECT_EQ(tkx::EFFECT_USER_FLOAT, first.userParams[1].kind);
    const tkx::EffectTechniqueInfo& second = effect->GetTechnique(1);
    EXPECT_EQ(12, second.maxInstances);
    EXPECT_FALSE(second.useAlpha);
    EXPECT_STREQ("two", second.description.c_str());
    EXPECT_EQ(0, second.vertexType);
    // Two defaults: the later one.
    EXPECT_STREQ("", effect->GetTechniqueName().c_str());
    // Loading alone selects nothing, which is why the name was empty until this call.
    effect->SelectTechnique(false);
    EXPECT_STREQ("Third", effect->GetTechniqueName().c_str());
    EXPECT_TRUE(effect->IsValid());
}

TEST_F(DeviceEffectsTest, PixelShader20TechniquesFollowTheSettingsAndTheAdapter)
{
    const std::string text = std::string(kStages) + Technique("Plain", kXyz + "bool Default = true;") +
                             Technique("Fancy", kXyz + "bool Default = true; bool IsPs20 = true;");
    // One combination of settings and adapter. The expected count is 2 when the technique marked
    // IsPs20 is kept beside the plain one, and 1 when it is dropped.
    struct Case {
        const char* allow;
        const char* allowNv30;
        bool nv3x;
        bool ps20;
        int expected;
    };
    // The marked technique needs r_allowPS20 and pixel shader 2.0 or later in the caps, and on an
    // NV3x also r_allowPS20ForNV30. Cases two to four each take away one of these, and the last
    // adds the extra permission.
    for (const Case& c : {Case{"yes", "no", false, true, 2}, Case{"no", "no", false, true, 1},
                          Case{"yes", "no", false, false, 1}, Case{"yes", "no", true, true, 1},
                          Case{"yes", "yes", true, true, 2}}) {
        SCOPED_TRACE(std::string(c.allow) + c.allowNv30 + (c.nv3x ? " nv3x" : "") + (c.ps20 ? " ps20" : ""));
        // The adapter and its caps are set before the device starts, so each case needs a new
        // device. The pointer is cleared because the old one is gone.
        m_device->Release();
        m_device = nullptr;
        m_profile.adapters[0].VendorId = c.nv3x ? 0x10DE : 0x1234;
        // 0x330 + 0x10 is device id 0x340; the assertion on IsNV3x below confirms that the device
        // takes these ids for an NV3x.
        m_profile.adapters[0].DeviceId = c.nv3x ? 0x330 + 0x10 : 0x5678;
        // Version 1.4 lies below 2.0 and 3.0 above it, so the pair covers both sides of the limit.
        m_profile.caps.PixelShaderVersion = c.ps20 ? PixelShaderVersion(3, 0) : PixelShaderVersion(1, 4);
        // Both overrides are in place before the device starts and the effect loads, and end with
        // this round of the loop.
        test::CVarOverride allow(CVAR(r_allowPS20), c.allow);
        test::CVarOverride allowNv30(CVAR(r_allowPS20ForNV30), c.allowNv30);
        ASSERT_TRUE(Bring());
        ASSERT_EQ(c.nv3x, m_device->IsNV3x());
        tkx::IEffect* effect = m_device->LoadEffect(m_folder.Write("ps20.fx", text).c_str(), true, {});
        ASSERT_NE(nullptr, effect);
        EXPECT_EQ(c.expected, effect->GetTechniqueCount());
        // The alternative when it was kept, else the plain default.
        effect->SelectTechnique(true);
        EXPECT_STREQ(c.expected == 2 ? "Fancy" : "Plain",
                     static_cast<tkx::EffectImpl*>(effect)->GetTechniqueName().c_str());
        // Released here and not through m_loaded, since the next round releases the device that
        // the effect was made on.
        effect->Release();
    }
}

TEST_F(DeviceEffectsTest, EffectsWithoutADefaultOrWithoutTechniques)
{
    test::LogCapture log;
    tkx::EffectImpl* effect = Load("nodefault.fx", std::string(kStages) + Technique("A", kXyz) + Technique("B", kXyz));
    ASSERT_NE(nullptr, effect);
    EXPECT_TRUE(Logged(log, "EffectImpl() warning: effect = '" + (m_folder / "nodefault.fx") +
                                "', no technique found as default, setting first one ('A')..."));
    // With no default marked, the first kept technique takes that place, hence index 0.
    effect->SelectTechnique(false);
    EXPECT_EQ(0, effect->GetTechniqueIndex());

    // The only technique has no vertex format and is dropped. An effect with nothing left to draw
    // with is not loaded at all.
    EXPECT_EQ(nullptr, Load("none.fx", std::string(kStages) + Technique("A", "")));
    EXPECT_TRUE(Logged(log, "EffectImpl() error: effect = '" + (m_folder / "none.fx") +
                                "', no technique can be drawn with, the effect is not loaded"));
    // A parse error, here a state name that does not exist, also gives null, and the log names the
    // line in the effect.
    EXPECT_EQ(nullptr, Load("broken.fx", "technique T { pass { ZEnabled = true; } }\n"));
    EXPECT_TRUE(Logged(log, "EffectImpl: failed to load fx file '" + (m_folder / "broken.fx") +
                                "' with: effect line 1: unknown state 'ZEnabled'"));
    // This file was never written, so the load fails on opening it.
    EXPECT_EQ(nullptr, m_device->LoadEffect((m_folder / "missing.fx").c_str(), true, {}));
    EXPECT_TRUE(Logged(log, "EffectImpl: could not open shader file '" + (m_folder / "missing.fx") + "'"));
}

TEST_F(DeviceEffectsTest, EngineParametersComeFromTheDeviceAtBegin)
{
    // The shader uses every parameter. They take registers in the order of declaration: six
    // matrices of 4 fill 0 to 23, light0 is 24 and viewPos 25. SPACE is a placeholder for the loop
    // below, and the odd spelling sPaCe checks that the annotation's name is matched without
    // regard to case.
    const std::string text = std::string(R"(
float4x4 world : WORLD_MATRIX;
float4x4 invWorld : INV_WORLD_MATRIX;
float4x4 view : VIEW_MATRIX;
float4x4 modelView : MODEL_VIEW_MATRIX;
float4x4 projection : PROJECTION_MATRIX;
float4x4 total : TOTAL_MATRIX;
float3 light0 : TMP_LIGHT0_DIR <int Space = SPACE;>;
float4 viewPos : VIEW_POS <int sPaCe = 1;>;
vertex EngineVS { in vec4 in_POSITION0; void EngineVS() {
    gl_Position = in_POSITION0 * world * invWorld * view * modelView * projection * total + vec4(light0, 0.0) + viewPos; } }
pixel PlainPS { out vec4 color; void PlainPS() { color = vec4(1.0); } }
technique T <string VertexFormat = "VERTEX_XYZ";> { pass { AlphaTestEnable = true; VertexShader = EngineVS; PixelShader = PlainPS; } }
)");
    // A rotation with a translation is not symmetric, so swapped rows and columns or a wrong
    // inverse would show.
    CMatrix world = CMatrix::RotationZ(0.5f);
    world.m41 = 3.0f;
    CMatrix camera = CMatrix::RotationY(0.25f);
    camera.m41 = 1.0f;
    camera.m42 = 2.0f;
    camera.m43 = -4.0f;
    CMatrix projection = CMatrix::Identity();
    projection.m11 = 2.0f;
    projection.m34 = 1.0f;
    m_device->SetWorldMatrix(&world);
    m_device->SetCameraMatrix(&camera);
    m_device->SetProjectionMatrix(&projection);
    D3DLIGHT9 light;
    light.Direction = {0.0f, -1.0f, 0.0f};
    m_device->SetD3DLight(0, light);

    for (int space : {0, 1, 2}) {
        SCOPED_TRACE(space);
        std::string source = text;
        // The search respects case and so finds the placeholder, not the annotation name Space
        // before it.
        source.replace(source.find("SPACE"), 5, std::to_string(space));
        // A name of its own for each value, because a repeated request for one file would share
        // the effect already loaded.
        tkx::EffectImpl* effect = Load("engine" + std::to_string(space) + ".fx", source);
        ASSERT_NE(nullptr, effect);
        effect->SetTechnique(0);
        EXPECT_EQ(space, effect->GetSpace(kLight0));
        EXPECT_EQ(1, effect->GetSpace(kViewPos));
        // The pass sets the alpha test as well, so the check after the pop covers the device's
        // stack and the effect's restore together.
        m_device->PushAndSetAlphaTest(100);
        RunPass(effect);
        m_device->PopAlphaTest();
        // Begin and End leave the stacks as they were, and End undid the pass's alpha test.
        EXPECT_EQ(0u, m_device->GetCachedRenderState(D3DRS_ALPHATESTENABLE));

        const CMatrix* effectWorld = m_device->GetEffectWorldMatrix();
        // Registers 0 to 25, 104 floats, are read at once; matrixAt(n) cuts out the 16 floats that
        // begin at register n.
        const std::vector<float> registers = VertexRegisters(0, 26);
        auto matrixAt = [&](int first) { return std::vector<float>(registers.begin() + first * 4, registers.begin() + first * 4 + 16); };
        EXPECT_EQ(Columns(*effectWorld), matrixAt(0));
        const std::vector<float> inverse = Columns(effectWorld->Inverse());
        // The inverse is computed, so it is compared within a tolerance, while the plain copies
        // above and below must match exactly.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(inverse[i], matrixAt(4)[i], 1e-5f) << i;
        EXPECT_EQ(Columns(*m_device->GetViewMatrix()), matrixAt(8));
        // Model-view is the device's world matrix times the view, not the effect world matrix that
        // WORLD_MATRIX delivers.
        EXPECT_EQ(Columns(CMatrix::Multiply(*m_device->GetWorldMatrix(), *m_device->GetViewMatrix())), matrixAt(12));
        EXPECT_EQ(Columns(projection), matrixAt(16));
        EXPECT_EQ(Columns(*m_device->GetTotalMatrix()), matrixAt(20));

        // Space 1 works with the device's world matrix, space 2 with the effect's. Space 0 passes
        // the direction through and uses neither.
        const CMatrix* m = space == 1 ? m_device->GetWorldMatrix() : effectWorld;
        // Space 1: the world's upper 3x3 times the column vector; space 2: the row vector
        // times the effect world's.
        const float expected[3][3] = {{0.0f, -1.0f, 0.0f}, {-m->m12, -m->m22, -m->m32}, {-m->m21, -m->m22, -m->m23}};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(expected[space][i], registers[24 * 4 + i], 1e-5f) << i;

        // The camera position goes as a row vector with w = 1 through the inverse of the effect's
        // world, so the translation row m41 to m43 is added.
        const CMatrix eyeToObject = effectWorld->Inverse();
        const CVector* eye = m_device->GetCameraPosition();
        const float viewPos[4] = {eye->x * eyeToObject.m11 + eye->y * eyeToObject.m21 + eye->z * eyeToObject.m31 + eyeToObject.m41,
                                  eye->x * eyeToObject.m12 + eye->y * eyeToObject.m22 + eye->z * eyeToObject.m32 + eyeToObject.m42,
                                  eye->x * eyeToObject.m13 + eye->y * eyeToObject.m23 + eye->z * eyeToObject.m33 + eyeToObject.m43,
                                  1.0f};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(viewPos[i], registers[25 * 4 + i], 1e-4f) << i;
    }
}

TEST_F(DeviceEffectsTest, ParameterCacheAndBlocks)
{
    const std::string text = std::string(R"(
float4 tint : USER_FLOAT4_PARAM;
float fade : USER_FLOAT_PARAM;
texture diffuse : DIFFUSE_MAP_0;
sampler2D diffuseSampler = sampler_state { Texture = diffuse; };
vertex TintVS { in vec4 in_POSITION0; void TintVS() { gl_Position = in_POSITION0 * tint * fade; } }
pixel TexturePS { out vec4 color; void TexturePS() { color = texture(diffuseSampler, vec2(0.0)); } }
technique T <string VertexFormat = "VERTEX_XYZ";> { pass { VertexShader = TintVS; PixelShader = TexturePS; } }
)");
    tkx::EffectImpl* effect = Load("params.fx", text);
    ASSERT_NE(nullptr, effect);
    effect->SetTechnique(0);
    EXPECT_TRUE(effect->HasParam(kUserFloat4));
    // No parameter of this effect carries semantic 0.
    EXPECT_FALSE(effect->HasParam(0));

    tkx::EffectParamBlock block;
    block.SetVector(kUserFloat4, 1.0f, 2.0f, 3.0f, 4.0f);
    block.SetFloat(kUserFloat, 0.5f);
    // The block only changes the effect's parameters; the registers follow when a pass runs.
    effect->ApplyParamBlock(block);
    RunPass(effect);
    // A single float still takes a whole register, so fade reads back as 0.5 followed by three
    // zeros.
    EXPECT_EQ(std::vector<float>({1, 2, 3, 4, 0.5f, 0, 0, 0}), VertexRegisters(0, 2));

    // The same block again sets nothing: a value set past the cache stays.
    effect->SetVectorDirect(kUserFloat4, 9.0f, 9.0f, 9.0f, 9.0f);
    // The direct set bypassed the cache, which still holds 1, 2, 3, 4. The block's value equals it
    // and is skipped, so the 9 stays in the register.
    effect->ApplyParamBlock(block);
    RunPass(effect);
    EXPECT_EQ(9.0f, VertexRegisters(0, 1)[0]);
    // A cached set of the cached value is skipped too; another value goes through.
    effect->SetVector(kUserFloat4, 1.0f, 2.0f, 3.0f, 4.0f);
    RunPass(effect);
    EXPECT_EQ(9.0f, VertexRegisters(0, 1)[0]);
    // The cache holds 0.5 from the block, so 0.25 is a change and gets through.
    effect->SetFloat(kUserFloat, 0.25f);
    RunPass(effect);
    EXPECT_EQ(0.25f, VertexRegisters(1, 1)[0]);
    EXPECT_EQ(tkx::EFFECT_VALUE_FLOAT, effect->CachedValue(kUserFloat).kind);

    // An invalid texture handle sets no texture.
    Calls().Clear();
    effect->SetTexture(kDiffuseMap, 12345);
    RunPass(effect);
    EXPECT_EQ(0u, Calls().Count("SetTexture"));
}

// Equality is float by float: a NaN never equals, the two zeros do, and every float of the
// kind counts.
TEST(EffectValueTest, EqualityByKind)
{
    const float nan = std::nanf("");
    // A matrix value of 0 to 14 with a chosen last float, to show that the comparison reaches
    // element 15.
    const auto matrix = [](float last) {
        tkx::EffectValue value;
        value.kind = tkx::EFFECT_VALUE_MATRIX;
        for (int i = 0; i < 16; ++i)
            value.data.f[i] = float(i);
        value.data.f[15] = last;
        return value;
    };
    // Writes all 32 bits of the value whatever its kind, so a bool can be given bytes beyond its
    // own.
    const auto typed = [](uint32_t kind, int32_t i) {
        tkx::EffectValue value;
        value.kind = kind;
        value.data.i = i;
        return value;
    };
    // The bools 0x101 and 0x201 share their low byte and are equal, so the upper bytes do not
    // count. Int 3 and texture 3 have the same bits but differ in kind. A comparison of bytes
    // would fail on both float rules: identical NaN bits must differ, and 0 and -0 must be equal.
    const struct {
        tkx::EffectValue a, b;
        bool equal;
    } cases[] = {
        {tkx::EffectValue(), tkx::EffectValue(), true},
        {typed(tkx::EFFECT_VALUE_BOOL, 0x101), typed(tkx::EFFECT_VALUE_BOOL, 0x201), true},
        {typed(tkx::EFFECT_VALUE_BOOL, 1), typed(tkx::EFFECT_VALUE_BOOL, 0), false},
        {typed(tkx::EFFECT_VALUE_TEXTURE, 7), typed(tkx::EFFECT_VALUE_TEXTURE, 8), false},
        {tkx::EffectValue::Int(3), typed(tkx::EFFECT_VALUE_TEXTURE, 3), false},
        {tkx::EffectValue::Float(0.0f), tkx::EffectValue::Float(-0.0f), true},
        {tkx::EffectValue::Float(nan), tkx::EffectValue::Float(nan), false},
        {tkx::EffectValue::Vector(1, 2, 3, 4), tkx::EffectValue::Vector(1, 2, 3, 4), true},
        {tkx::EffectValue::Vector(1, 2, 3, 4), tkx::EffectValue::Vector(1, 2, 3, 5), false},
        {tkx::EffectValue::Vector(1, 2, nan, 4), tkx::EffectValue::Vector(1, 2, nan, 4), false},
        {tkx::EffectValue::Vector(0, 0, 0, 0), tkx::EffectValue::Vector(-0.0f, 0, 0, -0.0f), true},
        {matrix(15), matrix(15), true},
        {matrix(15), matrix(16), false},
        {matrix(nan), matrix(nan), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.equal, c.a == c.b) << c.a.kind << " " << c.b.kind << " " << c.b.data.f[0];
        // Inequality has to be the exact opposite, for NaN as well.
        EXPECT_EQ(!c.equal, c.a != c.b);
    }
}

// Every semantic's flag counts when it is not 0, the last semantic included, and a matrix that
// differs in its last float is a change.
TEST_F(DeviceEffectsTest, BlocksSeeEverySetFlag)
{
    const std::string text = std::string(kStages) + R"(
float4x4 shape : USER_FLOAT4x4_PARAM2;
float4 tint : USER_FLOAT4_PARAM;
vertex ShapeVS { in vec4 in_POSITION0; void ShapeVS() { gl_Position = shape * in_POSITION0 * tint; } }
technique T <string VertexFormat = "VERTEX_XYZ";> { pass { VertexShader = ShapeVS; PixelShader = PlainPS; } }
)";
    tkx::EffectImpl* effect = Load("flags.fx", text);
    ASSERT_NE(nullptr, effect);
    effect->SetTechnique(0);
    // The highest valid index, so a loop over the flags that stops one short would miss this
    // parameter.
    constexpr int kShape = tkx::kEffectParamCount - 1;
    // Filled with 1 to 16, so the largest value is also the last float.
    tkx::EffectValue shape;
    shape.kind = tkx::EFFECT_VALUE_MATRIX;
    for (int i = 0; i < 16; ++i)
        shape.data.f[i] = float(i + 1);
    tkx::EffectParamBlock block;
    block.SetValue(kShape, shape);
    block.SetVector(kUserFloat4, 5.0f, 6.0f, 7.0f, 8.0f);
    // Replaces the flag that SetVector left with one whose low bit is clear: a test for 1 or for
    // the lowest bit would overlook it.
    block.set[kUserFloat4] = 0x80;
    effect->ApplyParamBlock(block);
    RunPass(effect);
    std::vector<float> registers = VertexRegisters(0, 5);
    // Looking for the largest value finds the last float wherever the register layout puts it.
    EXPECT_EQ(16.0f, *std::max_element(registers.begin(), registers.begin() + 16));
    // The matrix fills registers 0 to 3, so tint is register 4, floats 16 to 19.
    EXPECT_EQ(std::vector<float>({5, 6, 7, 8}), std::vector<float>(registers.begin() + 16, registers.end()));

    // Only this float changes. The flags stay set, so the second apply depends on the comparison
    // with the cache to notice it.
    block.values[kShape].data.f[15] = 99.0f;
    effect->ApplyParamBlock(block);
    RunPass(effect);
    registers = VertexRegisters(0, 4);
    EXPECT_EQ(99.0f, *std::max_element(registers.begin(), registers.end()));
    EXPECT_EQ(99.0f, effect->CachedValue(kShape).data.f[15]);
}

TEST_F(DeviceEffectsTest, PassStatesGoThroughTheDeviceCaches)
{
    const std::string text = std::string(kStages) +
                             "technique T <" + kXyz + "> { pass { AlphaBlendEnable = true; LightEnable[7] = true; "
                             "VertexShader = PlainVS; PixelShader = PlainPS; } }\n";
    tkx::EffectImpl* effect = Load("states.fx", text);
    ASSERT_NE(nullptr, effect);
    effect->SetTechnique(0);
    // The device already has the state that the pass asks for, so the pass's own set must end in
    // the cache.
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    ASSERT_EQ(1, effect->Begin());
    // Reset after Begin, so that only what BeginPass does is counted.
    m_device->ResetFrameStatistics();
    Calls().Clear();
    effect->BeginPass(0);
    EXPECT_EQ(0u, Calls().Count("SetRenderState")) << testing::PrintToString(Calls().Texts());
    EXPECT_EQ(1u, Calls().Count("SetPixelShader"));
    // The light has no such earlier set, so its call goes through to the layer.
    EXPECT_EQ(1u, Calls().Count("LightEnable"));
    tkx::FrameStatistics statistics = {};
    m_device->GetFrameStatistics(&statistics);
    EXPECT_EQ(0u, statistics.renderStateChanges);
    effect->EndPass();
    effect->End();

    // The device's own set of the shader the pass set is a cache hit.
    IDirect3DPixelShader9* shader = nullptr;
    // Takes the shader's pointer from the recorded call, because the test has no other hold on it.
    for (size_t i = 0; i < Calls().Size(); ++i)
        if (std::string(Calls().At(i).name) == "SetPixelShader")
            shader = reinterpret_cast<IDirect3DPixelShader9*>(Calls().At(i).arguments[0]);
    ASSERT_NE(nullptr, shader);
    m_device->SetPixelShader(shader);
    // Still the one call from the pass: the state manager and the device share one cache, so
    // neither sends a shader the other has set.
    EXPECT_EQ(1u, Calls().Count("SetPixelShader"));

    tkx::EffectStateManager& manager = m_device->GetEffectStateManager();
    Calls().Clear();
    // Light 7 went through in the pass; index 8 is answered with S_OK, but nothing is sent.
    EXPECT_EQ(S_OK, manager.LightEnable(8, 1));
    EXPECT_EQ(0u, Calls().Size());
    // Starts out non-null so that the clearing by QueryInterface can be seen.
    void* object = &manager;
    EXPECT_EQ(E_UNEXPECTED, manager.QueryInterface(nullptr, &object));
    EXPECT_EQ(nullptr, object);
    const uint32_t count = manager.RefCount();
    EXPECT_EQ(count + 1, manager.AddRef());
    EXPECT_EQ(count, manager.Release());
    // This takes away a reference that the test did not add; the AddRef further down puts it back.
    EXPECT_EQ(count - 1, manager.Release());
    // Still the device's: it goes on working.
    EXPECT_EQ(S_OK, manager.SetNPatchMode(4.0f));
    manager.AddRef();
    // Both shaders are unbound before TearDown releases the effect they belong to.
    m_device->SetPixelShader(nullptr);
    m_device->SetVertexShader(nullptr);
}

TEST_F(DeviceEffectsTest, ReloadKeepsTheObjectItsEntryAndItsTechnique)
{
    const std::string text = std::string(kStages) + Technique("A", kXyz) + Technique("B", kXyz + "bool Default = true;");
    tkx::EffectImpl* effect = Load("reload.fx", text);
    ASSERT_NE(nullptr, effect);
    // Selects 'B' by hand, so the checks after each reload can tell a kept choice from a reset to
    // index 0.
    effect->SetTechnique(1);
    // The added technique is never closed, so the file no longer parses.
    m_folder.Write("reload.fx", text + "technique C { pass {\n");
    {
        test::LogCapture log;
        EXPECT_FALSE(m_device->ReloadShaders());
        EXPECT_FALSE(Logged(log, "d3d: Reloaded shaders ok"));
    }
    // After the failed reload the effect is as it was: valid, with two techniques and 'B'
    // selected.
    EXPECT_TRUE(effect->IsValid());
    EXPECT_EQ(1, effect->GetTechniqueIndex());
    EXPECT_EQ(2, effect->GetTechniqueCount());

    m_folder.Write("reload.fx", text + Technique("C", kXyz));
    // A fresh capture, so the success message can only come from this second reload.
    test::LogCapture log;
    EXPECT_TRUE(m_device->ReloadShaders());
    EXPECT_TRUE(Logged(log, "d3d: Reloaded shaders ok"));
    EXPECT_TRUE(effect->IsValid());
    // The same object now has the third technique, so pointers held by callers stay good across a
    // reload.
    EXPECT_EQ(3, effect->GetTechniqueCount());
    EXPECT_EQ(1, effect->GetTechniqueIndex());
    EXPECT_STREQ("B", effect->GetTechniqueName().c_str());
    // The registry entry survived as well: a new request finds the same object and adds a
    // reference, which the next line returns.
    EXPECT_EQ(effect, m_device->LoadEffect((m_folder / "reload.fx").c_str(), true, {}));
    effect->Release();
}
