// The device's shader macro list and its store in shaderMacro0..7, the shared shader objects
// and their binding, and the light slots, on the recording backend.
#include "RecordingDeviceFixture.h"
#include "Core/file/FileServer.h"
#include "dxrender9/DeviceLight.h"
#include "dxrender9/shaders/IAsmShader.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "support/TempFolder.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kGrassSource = "void GrassVS() { gl_Position = vec4(0.0); }\n";

// The index goes unchecked into the engine configuration's array; callers here stay within 0 to 7.
tkx::CVar& MacroVariable(int i)
{
    return tkx::g_Kernel->GetEngineCfg()->shaderMacro[i];
}

// Returns copies of the eight texts in slot order, empty slots included, so a comparison also
// shows where a macro is stored.
std::vector<std::string> MacroVariables()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back(MacroVariable(i).GetS().c_str());
    return texts;
}

}  // namespace

// Bring is left to the tests, because several of them change the profile or the macro variables
// first and the device has to come up with those values.
class DeviceShadersTest : public RecordingDeviceTest {
protected:
    // The device's macro list as "NAME=VALUE", in order.
    std::vector<std::string> Macros() const
    {
        // The array carries no count; it ends at the entry whose Name is null.
        std::vector<std::string> texts;
        for (const D3DXMACRO* macro = m_device->GetShaderMacroArray(); macro->Name; ++macro)
            texts.push_back(std::string(macro->Name) + "=" + macro->Definition);
        return texts;
    }
    // What the device adds by itself with the fixture's profile, in list order. MAX_INSTANCES
    // depends on the vertex shader constants: 26 holds for the profile as it stands, while a test
    // below lowers the constants to 128 and gets 12.
    std::vector<std::string> BuiltIns() const
    {
        return {"SUPPORT_DEPTH_TEXTURES=true", "MAX_ANISOTROPY=" + std::to_string(m_profile.caps.MaxAnisotropy),
                "MAX_INSTANCES=26"};
    }
    // Joins two lists in the order of the arguments, whatever their names say. With(BuiltIns(),
    // {"X=2"}) therefore puts the built-ins first, which is where macros added at run time belong.
    std::vector<std::string> With(std::vector<std::string> users, const std::vector<std::string>& builtIns) const
    {
        users.insert(users.end(), builtIns.begin(), builtIns.end());
        return users;
    }

    // All eight variables start empty, so the lists compared hold nothing but the built-ins and
    // what a test puts in.
    test::CVarOverride m_macros[8] = {{MacroVariable(0), ""}, {MacroVariable(1), ""}, {MacroVariable(2), ""},
                                      {MacroVariable(3), ""}, {MacroVariable(4), ""}, {MacroVariable(5), ""},
                                      {MacroVariable(6), ""}, {MacroVariable(7), ""}};
};

TEST_F(DeviceShadersTest, UserMacrosAreReadFromTheVariablesBeforeTheBuiltIns)
{
    // A text counts as a macro when it splits into exactly two parts. Brackets, blanks, semicolons
    // and tabs separate, so "FOO;\t1" gives FOO and 1. One part, as in "FOO", or three, as in "FOO
    // 1 2", gives no macro.
    const struct {
        const char* text;
        std::vector<std::string> users;
    } cases[] = {
        {"FOO(1)", {"FOO=1"}},
        {"FOO 1", {"FOO=1"}},
        {"FOO;\t1", {"FOO=1"}},
        {"FOO", {}},
        {"FOO 1 2", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Variables 0 and 1 are empty here, so the cases also show that an empty slot does not end
        // the reading.
        test::CVarOverride macro(MacroVariable(2), c.text);
        ASSERT_TRUE(Bring());
        EXPECT_EQ(With(c.users, BuiltIns()), Macros());
        // The variables are read while the device comes up, so each case needs a new device.
        m_device->Release();
        m_device = nullptr;
    }
}

TEST_F(DeviceShadersTest, BuiltInsFollowTheDepthTextureFeatureAndTheConstantCount)
{
    m_profile.caps.MaxVertexShaderConst = 128;
    // Dropping the depth-stencil claims for textures turns the feature off. SUPPORT_DEPTH_TEXTURES
    // then leaves the list altogether; it does not stay with the value false.
    std::erase_if(m_profile.formats, [](const FormatClaim& claim) {
        return claim.resourceType == D3DRTYPE_TEXTURE && (claim.usage & D3DUSAGE_DEPTHSTENCIL);
    });
    ASSERT_TRUE(Bring());
    EXPECT_FALSE(m_device->GetFeature(tkx::FEATURE_DEPTH_TEXTURES));
    EXPECT_EQ(With({}, {"MAX_ANISOTROPY=" + std::to_string(m_profile.caps.MaxAnisotropy), "MAX_INSTANCES=12"}), Macros());
}

TEST_F(DeviceShadersTest, SetAndRemoveStoreTheUserMacrosInTheVariables)
{
    // Set before Bring, so that A is read as a user macro and stands ahead of the built-ins.
    test::CVarOverride first(MacroVariable(0), "A 1");
    ASSERT_TRUE(Bring());

    // A built-in name cannot be set from outside: neither the list nor the variables change.
    // Removing one is ignored in the same way.
    m_device->SetShaderMacro({"MAX_INSTANCES", "3", 1});
    m_device->SetShaderMacro({"SUPPORT_DEPTH_TEXTURES", "false", 1});
    EXPECT_EQ(With({"A=1"}, BuiltIns()), Macros());
    EXPECT_EQ((std::vector<std::string>{"A 1", "", "", "", "", "", "", ""}), MacroVariables());
    m_device->RemoveShaderMacro("MAX_INSTANCES");
    EXPECT_EQ(With({"A=1"}, BuiltIns()), Macros());

    // In the list a new macro goes behind the built-ins, but the variables hold user macros alone
    // and without gaps, so X lands in variable 1, right after A.
    m_device->SetShaderMacro({"X", "2", 1});
    EXPECT_EQ(With({"A=1"}, With(BuiltIns(), {"X=2"})), Macros());
    EXPECT_EQ((std::vector<std::string>{"A 1", "X 2", "", "", "", "", "", ""}), MacroVariables());

    // A known name gets the new value in its old place, so A stays in variable 0.
    m_device->SetShaderMacro({"A", "5", 1});
    EXPECT_EQ("A 5", MacroVariables()[0]);

    // Removal closes the gap: X moves from variable 1 to variable 0, and variable 1 is emptied so
    // that no stale copy is read at the next start.
    m_device->RemoveShaderMacro("A");
    EXPECT_EQ(With({}, With(BuiltIns(), {"X=2"})), Macros());
    EXPECT_EQ((std::vector<std::string>{"X 2", "", "", "", "", "", "", ""}), MacroVariables());
}

TEST_F(DeviceShadersTest, ANinthUserMacroAssertsAndEightAreStored)
{
    ASSERT_TRUE(Bring());
    test::AssertRecorder asserts;
    for (int i = 0; i < 8; ++i)
        m_device->SetShaderMacro({("M" + std::to_string(i)).c_str(), "1", 1});
    EXPECT_TRUE(asserts.texts().empty());
    // The eight slots are taken. The store asserts at the ninth user macro and leaves M0 to M7 as
    // they are.
    m_device->SetShaderMacro({"M8", "1", 1});
    EXPECT_EQ(std::vector<std::string>{"i < SHADERS_MACROS_NUM"}, asserts.texts());
    EXPECT_EQ((std::vector<std::string>{"M0 1", "M1 1", "M2 1", "M3 1", "M4 1", "M5 1", "M6 1", "M7 1"}),
              MacroVariables());
}

TEST_F(DeviceShadersTest, LightIndexesOutsideTheSlotsChangeNothing)
{
    ASSERT_TRUE(Bring());
    tkx::DeviceLight light = {};
    light.kind = 2;
    light.range = 5.0f;
    // Slot 7 is the last valid one. Filling it gives the cache a value that a stray write would
    // visibly change.
    ASSERT_EQ(D3D_OK, m_device->SetLight(7, light));
    std::vector<D3DLIGHT9> before;
    for (int i = 0; i < 8; ++i)
        before.push_back(m_device->GetCachedLight(i));
    // Cleared after the valid SetLight, so that the zero below speaks for the rejected calls
    // alone.
    Calls().Clear();

    D3DLIGHT9 converted = {};
    converted.Type = D3DLIGHT_POINT;
    // The two nearest wrong indexes, one past the end and one before the start, go through each of
    // the three entry points.
    for (int index : {8, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetLight(index, light));
        EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetD3DLight(index, converted));
        EXPECT_EQ(D3DERR_INVALIDCALL, m_device->LightEnable(index, true));
    }
    EXPECT_EQ(0u, Calls().Size());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0, std::memcmp(&before[i], &m_device->GetCachedLight(i), sizeof(D3DLIGHT9))) << i;
}

TEST_F(DeviceShadersTest, MaxLightsVariableCapsTheProfile)
{
    m_profile.caps.MaxActiveLights = 8;
    // The profile offers 8 lights and the variable cuts that to 4. Both are in place before the
    // device comes up.
    const auto maxLights = Set(CVAR(r_maxLights), "4");
    ASSERT_TRUE(Bring());
    EXPECT_EQ(4, m_device->GetMaxActiveLights());
}

// These tests need no special profile, so the device is already up when their bodies start.
class ShaderObjectsTest : public DeviceShadersTest {
protected:
    void SetUp() override { ASSERT_TRUE(Bring()); }

    test::TempFolder m_folder;
};

TEST_F(ShaderObjectsTest, VariantsOfOneRequestShareTheShader)
{
    const std::string path = m_folder.Write("Sub/Grass.vs", kGrassSource);
    std::string variant = path;
    // Turns the path into upper case with backslashes, which has to lead to the same cache entry.
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : variant)
        c = c == '/' ? '\\' : char(std::toupper(static_cast<unsigned char>(c)));
    // The second case varies the switches instead: {3, 1, 3} and {1, 3} name the same set, so
    // order and repetition must not make a second shader.
    const struct {
        std::string second;
        tkx::Vector<int> firstSwitches, secondSwitches;
    } cases[] = {
        {variant, {}, {}},
        {path, {3, 1, 3}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        tkx::IHlslShader* first = m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, c.firstSwitches);
        ASSERT_NE(nullptr, first);
        tkx::IHlslShader* second =
            m_device->LoadHlslShader(c.second.c_str(), "GrassVS", tkx::HLSL_VS_1_1, c.secondSwitches);
        EXPECT_EQ(first, second);
        EXPECT_EQ(2, first->GetRefCount());
        first->Release();
        second->Release();
    }
    // Four loads over the two cases, one creation for each case.
    EXPECT_EQ(2u, Calls().Count("CreateVertexShader"));
}

TEST_F(ShaderObjectsTest, TheLastReleaseRemovesTheEntry)
{
    const std::string path = m_folder.Write("grass.vs", kGrassSource);
    tkx::IHlslShader* first = m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, {});
    ASSERT_NE(nullptr, first);
    // The result is dropped because it is the same object as first; its reference is given back by
    // the second Release below.
    m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, {});
    EXPECT_EQ(1u, Calls().Count("CreateVertexShader"));
    first->Release();
    first->Release();
    EXPECT_EQ(1u, Calls().Count("Shader::Destroy"));

    // If the entry had outlived the last reference, this load would hand out a destroyed shader. A
    // second creation and a count of 1 show a fresh one.
    tkx::IHlslShader* again = m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, {});
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(2u, Calls().Count("CreateVertexShader"));
    EXPECT_EQ(1, again->GetRefCount());
    again->Release();
}

TEST_F(ShaderObjectsTest, AnIncludeUnknownToTheFileServerIsReadUnderTheShaderFolder)
{
    m_folder.Write("data/shaders/wind.h", "uniform vec4 wind;\n");
    const std::string path = m_folder.Write("grass.vs", std::string("#include \"wind.h\"\n") + kGrassSource);
    const std::string asmPath = m_folder.Write("grass.vsa", "#include \"wind.h\"\nvoid main() { gl_Position = wind; }\n");
    const std::string previous = std::filesystem::current_path().string();
    // The fallback path data/shaders/ is relative, so the working directory has to be the
    // temporary folder during the loads.
    std::filesystem::current_path(m_folder.path());
    // The server learns the name with its folder, while the sources include plain "wind.h". The
    // load succeeds because the include code puts data/shaders/ in front.
    tkx::g_Kernel->GetFileServer()->AddFile("data/shaders/wind.h");
    tkx::IHlslShader* shader = m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, {});
    tkx::IAsmShader* assembly = m_device->LoadAsmShader(asmPath.c_str(), 0);
    // Both global changes are undone before the first ASSERT, which returns from the test on
    // failure and would leave them to the tests that follow.
    tkx::g_Kernel->GetFileServer()->RemoveFile("data/shaders/wind.h");
    std::filesystem::current_path(previous);
    ASSERT_NE(nullptr, shader);
    // The uniform is declared in the include file alone, so finding it proves that the text was
    // read.
    EXPECT_NE(nullptr, shader->GetConstantByName("wind"));
    EXPECT_FALSE(shader->IsValid());
    shader->Release();
    ASSERT_NE(nullptr, assembly);
    EXPECT_FALSE(assembly->IsValid());
    assembly->Release();
}

TEST_F(ShaderObjectsTest, AMissingIncludeFailsTheLoad)
{
    const std::string path = m_folder.Write("grass.vs", std::string("#include \"nothere.h\"\n") + kGrassSource);
    test::LogCapture log;
    EXPECT_EQ(nullptr, m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, {}));
    EXPECT_TRUE(Logged(log, "auxShaderInclude: could not open include file 'data/shaders/nothere.h'"));
    // Kept in a local so that begin and end belong to one vector.
    const std::vector<std::string> texts = log.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.starts_with("HlslShaderImpl: failed to load shader file '" + path + "' with: ");
    }));
    EXPECT_EQ(0u, Calls().Count("CreateVertexShader"));
}

TEST_F(ShaderObjectsTest, BindingTheBoundShaderAgainMakesNoLayerCall)
{
    const std::string path = m_folder.Write("grass.vs", kGrassSource);
    tkx::IHlslShader* shader = m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, {});
    ASSERT_NE(nullptr, shader);
    // Loading has made calls of its own; the record and the statistics both start from zero before
    // the shader is bound.
    Calls().Clear();
    m_device->ResetFrameStatistics();
    shader->Apply();
    shader->Apply();
    EXPECT_EQ(1u, Calls().Count("SetVertexShader"));
    tkx::FrameStatistics statistics = {};
    m_device->GetFrameStatistics(&statistics);
    // The statistics follow the calls that reach the layer, so the repeated Apply is not counted
    // as a change.
    EXPECT_EQ(1u, statistics.vertexShaderChanges);
    // Unbinds the shader before its last reference goes, so the device does not keep a destroyed
    // one bound.
    m_device->SetVertexShader(nullptr);
    shader->Release();
}

TEST_F(ShaderObjectsTest, ReloadKeepsAShaderWhoseFileBreaks)
{
    const std::string path = m_folder.Write("grass.vs", kGrassSource);
    tkx::IHlslShader* shader = m_device->LoadHlslShader(path.c_str(), "GrassVS", tkx::HLSL_VS_1_1, {});
    ASSERT_NE(nullptr, shader);
    // The file now asks for an include that does not exist, which makes the reload fail. No layer
    // shader is destroyed, so the old one stays usable.
    m_folder.Write("grass.vs", std::string("#include \"gone.h\"\n") + kGrassSource);
    {
        test::LogCapture log;
        EXPECT_FALSE(m_device->ReloadShaders());
        EXPECT_FALSE(Logged(log, "d3d: Reloaded shaders ok"));
        EXPECT_EQ(0u, Calls().Count("Shader::Destroy"));
    }
    m_folder.Write("grass.vs", kGrassSource);
    test::LogCapture log;
    EXPECT_TRUE(m_device->ReloadShaders());
    EXPECT_TRUE(Logged(log, "d3d: Reloaded shaders ok"));
    // The reload swaps the layer shader behind the same IHlslShader. The pointer from the first
    // load stays valid and still owes its one Release.
    EXPECT_EQ(1u, Calls().Count("Shader::Destroy"));
    shader->Release();
}
