/*
 * Builds vertex declarations from Direct3D element lists and checks the GL attribute data they
 * yield, the error for lists they refuse, and the lists made from FVF codes. A good list goes in
 * through Create, is compared input by input and is then read back through GetDeclaration. A bad
 * one must give both a null declaration and an error code.
 */
#include "platform/d3d9gl/GlVertexDeclaration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// GL's numbers for the component types and the BGRA size.
constexpr unsigned kGlUnsignedByte = 0x1401, kGlShort = 0x1402, kGlFloat = 0x1406, kGlBgra = 0x80E1;

// The method is fixed to the default one; the usage index matters for colours and texture
// coordinates.
D3DVERTEXELEMENT9 E(uint16_t stream, uint16_t offset, uint8_t type, uint8_t usage, uint8_t index = 0)
{
    return {stream, offset, type, D3DDECLMETHOD_DEFAULT, usage, index};
}

TEST(GlVertexDeclaration, ElementsBecomeAttributesAtTheLocationOfTheirUsage)
{
    // Stream 0 is packed: 12 + 12 + 4 + 8 bytes put the tangent at offset 36. Offsets start again
    // at 0 in stream 1.
    const D3DVERTEXELEMENT9 elements[] = {
        E(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION),  E(0, 12, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL),
        E(0, 24, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR),  E(0, 28, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 3),
        E(0, 36, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_TANGENT),  E(1, 0, D3DDECLTYPE_SHORT2, D3DDECLUSAGE_COLOR, 1),
        E(1, 4, D3DDECLTYPE_SHORT4, D3DDECLUSAGE_POSITIONT), D3DDECL_END,
    };
    // Starts as a failure, so D3D_OK has to come from Create.
    HRESULT result = E_FAIL;
    IDirect3DVertexDeclaration9* declaration = d3d9gl::GlVertexDeclaration::Create(elements, result);
    ASSERT_EQ(D3D_OK, result);
    const auto& inputs = static_cast<d3d9gl::GlVertexDeclaration*>(declaration)->Inputs();
    struct Expected {
        uint32_t stream, offset;
        unsigned location;
        int components;
        unsigned type;
        bool normalized, integer;
    };
    // Plain and transformed positions share location 0. Colours 0 and 1 go to 2 and 3, texture
    // coordinate 3 to 7. A D3DCOLOR passes GL_BGRA where the component count goes and is
    // normalized from bytes, while the shorts stay integers.
    const Expected expected[] = {
        {0, 0, 0, 3, kGlFloat, false, false},          {0, 12, 1, 3, kGlFloat, false, false},
        {0, 24, 2, int(kGlBgra), kGlUnsignedByte, true, false}, {0, 28, 7, 2, kGlFloat, false, false},
        {0, 36, 12, 4, kGlFloat, false, false},        {1, 0, 3, 2, kGlShort, false, true},
        {1, 4, 0, 4, kGlShort, false, true},
    };
    ASSERT_EQ(std::size(expected), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(expected[i].stream, inputs[i].stream) << i;
        EXPECT_EQ(expected[i].offset, inputs[i].offset) << i;
        EXPECT_EQ(expected[i].location, inputs[i].location) << i;
        EXPECT_EQ(expected[i].components, inputs[i].components) << i;
        EXPECT_EQ(expected[i].type, inputs[i].type) << i;
        EXPECT_EQ(expected[i].normalized, inputs[i].normalized) << i;
        EXPECT_EQ(expected[i].integer, inputs[i].integer) << i;
    }

    // With a null array the call gives just the count: seven elements plus the end marker make 8.
    // The second call fills an array of that size.
    uint32_t count = 0;
    ASSERT_EQ(D3D_OK, declaration->GetDeclaration(nullptr, &count));
    ASSERT_EQ(8u, count);
    std::vector<D3DVERTEXELEMENT9> back(count);
    declaration->GetDeclaration(back.data(), &count);
    EXPECT_EQ(36, back[4].Offset);
    EXPECT_TRUE(IsDeclarationEnd(back[7]));
    declaration->Release();
}

TEST(GlVertexDeclaration, ElementsTheLayerCannotReadAreRefused)
{
    const D3DVERTEXELEMENT9 refused[] = {
        E(2, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION),       // stream 2
        E(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BLENDWEIGHT),    // usage
        E(0, 0, D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_POSITION),       // type
        E(0, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 8),    // usage index
        E(0, 0, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 2),
    };
    for (const D3DVERTEXELEMENT9& element : refused) {
        const D3DVERTEXELEMENT9 elements[] = {element, D3DDECL_END};
        // Starts as success, so a refusal that leaves the code unset is noticed.
        HRESULT result = D3D_OK;
        EXPECT_EQ(nullptr, d3d9gl::GlVertexDeclaration::Create(elements, result));
        EXPECT_EQ(D3DERR_INVALIDCALL, result);
    }
}

TEST(GlVertexDeclaration, FormatCodesGiveTheirElementsInOrder)
{
    std::vector<D3DVERTEXELEMENT9> elements;
    // The transformed position takes 16 bytes and the diffuse colour 4, so the first texture pair
    // sits at 20 and the second set, widened to three floats, at 20 + 8 = 28. The end marker is
    // the fifth element.
    ASSERT_TRUE(d3d9gl::ElementsFromFvf(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1), elements));
    ASSERT_EQ(5u, elements.size());
    EXPECT_EQ(D3DDECLUSAGE_POSITIONT, elements[0].Usage);
    EXPECT_EQ(16, elements[1].Offset);
    EXPECT_EQ(D3DDECLTYPE_FLOAT2, elements[2].Type);
    EXPECT_EQ(D3DDECLTYPE_FLOAT3, elements[3].Type);
    EXPECT_EQ(1, elements[3].UsageIndex);
    EXPECT_EQ(28, elements[3].Offset);
    EXPECT_TRUE(IsDeclarationEnd(elements[4]));
    for (uint32_t fvf : {D3DFVF_XYZ | D3DFVF_SPECULAR, D3DFVF_XYZB1, D3DFVF_PSIZE | D3DFVF_XYZ, 0x900u})
        EXPECT_FALSE(d3d9gl::ElementsFromFvf(fvf, elements)) << fvf;
}

}  // namespace
