// The outline of a highlighted model: the mesh pushed out along its normals by the node's
// highlight width (USER_FLOAT_PARAM, hundredths of a unit) and coloured by the fixed-function
// stages, which the highlight pass sets to the texture factor (the node's contour colour).
float4x4 total : TOTAL_MATRIX;
float width : USER_FLOAT_PARAM = 0;

vertex ContourVS {
    in vec4 in_POSITION0;
    in vec4 in_NORMAL0;
    in vec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;

    void ContourVS()
    {
        vec3 normal = in_NORMAL0.xyz * inversesqrt(max(dot(in_NORMAL0.xyz, in_NORMAL0.xyz), 1e-12));
        gl_Position = vec4(in_POSITION0.xyz + normal * width * 0.01, 1.0) * total;
        TEXCOORD0 = in_TEXCOORD0;
    }
}

technique Contour <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; string Description = "The outline of a highlighted model in its contour colour";>
{
    pass { AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZWriteEnable = false; VertexShader = ContourVS; PixelShader = null; }
}
