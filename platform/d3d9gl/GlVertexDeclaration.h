// Vertex declarations of the OpenGL device and the vertex inputs they stand for. Each element
// becomes one generic vertex attribute at a fixed location per usage, which the layer's shaders
// read: POSITION and POSITIONT 0, NORMAL 1, COLOR n 2 + n (n < 2), TEXCOORD n 4 + n (n < 8),
// TANGENT 12. FLOAT1-4 are floats, D3DCOLOR is read as B, G, R, A bytes normalised to [0, 1],
// SHORT2 and SHORT4 as integers. Elements come from streams 0 and 1. The fixed-function vertex
// format codes map to the same inputs (ElementsFromFvf).
#pragma once
#include "platform/d3d9gl/Counted.h"

#include <vector>

namespace d3d9gl {

struct GlVertexInput {
    uint32_t stream;
    uint32_t offset;
    unsigned location;
    int components;  // GL_BGRA for D3DCOLOR
    unsigned type;   // GL component type
    bool normalized;
    bool integer;    // read with the integer attribute format
    bool positionT;  // a pre-transformed screen position
};

// The inputs of an element list ending with D3DDECL_END; false for a usage, index, type or
// stream the layer does not read.
bool InputsFromElements(const D3DVERTEXELEMENT9* elements, std::vector<GlVertexInput>& inputs);

// The elements of a vertex format code made of a position (XYZ or XYZRHW), NORMAL, DIFFUSE and
// up to eight texture sets, in stream 0, ending with D3DDECL_END; false for any other bit.
bool ElementsFromFvf(uint32_t fvf, std::vector<D3DVERTEXELEMENT9>& elements);

class GlVertexDeclaration : public Counted<IDirect3DVertexDeclaration9> {
public:
    // Null with INVALIDCALL when the elements are not readable (see InputsFromElements).
    static GlVertexDeclaration* Create(const D3DVERTEXELEMENT9* elements, HRESULT& result);

    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, uint32_t* count) override;
    const std::vector<GlVertexInput>& Inputs() const { return m_inputs; }

private:
    GlVertexDeclaration() = default;
    ~GlVertexDeclaration() override = default;

    std::vector<D3DVERTEXELEMENT9> m_elements;  // with the end element
    std::vector<GlVertexInput> m_inputs;
};

}  // namespace d3d9gl
