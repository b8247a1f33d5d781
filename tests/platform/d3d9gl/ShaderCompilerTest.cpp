/*
 * Compiles GLSL text through the D3DX entry point and checks what comes back: the decoded shader
 * code and its constant table on success, the error text on failure. Include files come from an
 * in-memory map, so no test touches the disk. The buffers and the table are reference counted, and
 * the tests release what they receive.
 */
#include "platform/d3d9gl/ShaderCode.h"
#include "platform/d3d9gl/ShaderCompiler.h"

#include "support/d3d9gl/MapInclude.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using testsupport::MapInclude;

// Takes over the caller's reference: the text is copied out before the buffer is released, so the
// pointer must not be used afterwards. A null buffer gives an empty string.
std::string Errors(ID3DXBuffer* errors)
{
    std::string text = errors ? static_cast<const char*>(errors->GetBufferPointer()) : "";
    if (errors)
        errors->Release();
    return text;
}

}  // namespace

TEST(ShaderCompiler, MacrosIncludesAndRegistersMakeTheCode)
{
    MapInclude include;
    include.files["common.h"] = "uniform vec4 tint = vec4(0.5, 0.25, 1.0, 1.0);\n";
    const std::string source = "#include \"common.h\"\nuniform mat4 total;\nlayout(location = 10) uniform float fade;\n"
                               "uniform vec4 bones[MAX_INSTANCES];\nvoid GrassVS() { gl_Position = tint; }\n";
    // The pair of null pointers ends the list; the compiler is given no count.
    const D3DXMACRO macros[] = {{"COMPILE_SUPPORT_SHADOWMAP", "true"}, {"MAX_INSTANCES", "3"}, {nullptr, nullptr}};
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* table = nullptr;
    ASSERT_EQ(D3D_OK, D3DXCompileShader(source.data(), uint32_t(source.size()), macros, &include, "GrassVS", "vs_1_1",
                                        0, &code, &errors, &table))
        << Errors(errors);
    d3d9gl::ShaderCode decoded;
    ASSERT_TRUE(d3d9gl::DecodeShaderCode(static_cast<const uint32_t*>(code->GetBufferPointer()), decoded));
    EXPECT_EQ(d3d9gl::ShaderStage::Vertex, decoded.stage);
    // The macros must appear as defines in the order of the list.
    const size_t shadow = decoded.source.find("#define COMPILE_SUPPORT_SHADOWMAP true");
    EXPECT_NE(std::string::npos, shadow);
    EXPECT_LT(shadow, decoded.source.find("#define MAX_INSTANCES 3"));
    EXPECT_NE(std::string::npos, decoded.source.find("GrassVS();"));
    D3DXCONSTANTTABLE_DESC desc;
    table->GetDesc(&desc);
    EXPECT_EQ(4u, desc.Constants);
    struct Case {
        const char* name;
        uint32_t index, count;
    };
    // The included file comes first, so tint gets register 0. The matrix takes four registers, 1
    // to 4, and the array of MAX_INSTANCES = 3 vectors follows at 5 to 7. The explicit location
    // puts fade at 10 without moving the others.
    for (const Case& c : {Case{"tint", 0, 1}, Case{"total", 1, 4}, Case{"fade", 10, 1}, Case{"bones", 5, 3}}) {
        D3DXCONSTANT_DESC constant;
        ASSERT_EQ(D3D_OK, table->GetConstantDesc(table->GetConstantByName(nullptr, c.name), &constant, nullptr)) << c.name;
        EXPECT_EQ(c.index, constant.RegisterIndex) << c.name;
        EXPECT_EQ(c.count, constant.RegisterCount) << c.name;
    }
    EXPECT_EQ(nullptr, table->GetConstantByName(nullptr, "missing"));
    code->Release();
    table->Release();
}

TEST(ShaderCompiler, FailuresGiveTheirText)
{
    MapInclude include;
    include.files["self.h"] = "#include \"self.h\"\n";
    for (int i = 0; i < 9; ++i)
        for (int line = 0; line < 4; ++line)
            include.files["f" + std::to_string(i) + ".h"] += "#include \"f" + std::to_string(i + 1) + ".h\"\n";
    include.files["f9.h"] = "\n";
    struct Case {
        std::string source;
        const char* profile;
        const char* text;
    };
    for (const Case& c : {Case{"#include \"gone.h\"\nvoid main() {}\n", "ps_2_0", "cannot open include file 'gone.h'"},
                          Case{"#include \"self.h\"\nvoid main() {}\n", "ps_2_0", "includes nest deeper than 16"},
                          Case{"#include \"f0.h\"\nvoid main() {}\n", "ps_2_0",
                               "line 4: more than 256 include files at 'f8.h'"},
                          Case{"void main() {}\n", "unsupported", "unsupported profile"},
                          Case{"void other() {}\n", "ps_2_0", "entry point 'void main()' not found"}}) {
        // Both start as null: a failed compile must leave the code so and still supply the error
        // text, which Errors releases.
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        EXPECT_EQ(E_FAIL, D3DXCompileShader(c.source.data(), uint32_t(c.source.size()), nullptr, &include, "main",
                                            c.profile, 0, &code, &errors, nullptr));
        EXPECT_EQ(nullptr, code);
        EXPECT_NE(std::string::npos, Errors(errors).find(c.text)) << c.text;
    }
}
