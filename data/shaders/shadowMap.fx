// Shadow casters written into a shadow map: the light-space depth as colour, in every channel
// (the caller's colour mask picks blue for splits 1 and 2, alpha for split 3; Tech1 also opens
// red and green). A cleared channel holds 0: no caster there. The caster's diffuse map
// (DIFFUSE_MAP_0) cuts its shape out, unless USER_FLOAT_PARAM is 1 (no usable texture), which
// makes the caster solid.
float4x4 total : TOTAL_MATRIX;
float solid : USER_FLOAT_PARAM = 1;
texture casterMap : DIFFUSE_MAP_0;
sampler2D casterSampler = sampler_state { Texture = casterMap; MinFilter = Linear; MagFilter = Linear; AddressU = Wrap; AddressV = Wrap; };

vertex CasterVS {
    in vec4 in_POSITION0;
    in vec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;

    void CasterVS()
    {
        gl_Position = vec4(in_POSITION0.xyz, 1.0) * total;
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, gl_Position.z / max(gl_Position.w, 1e-6), 0.0);
    }
}

pixel CasterPS {
    in vec4 TEXCOORD0;
    out vec4 color;

    void CasterPS()
    {
        if (max(texture(casterSampler, TEXCOORD0.xy).a, solid) < 0.125)
            discard;
        color = vec4(TEXCOORD0.z);
    }
}

technique Tech1 <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; string Description = "Shadow casters: depth";>
{
    pass { AlphaBlendEnable = false; ZWriteEnable = true; VertexShader = CasterVS; PixelShader = CasterPS; }
}

technique Tech2 <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; bool IsPs20 = true; string Description = "Shadow casters: depth, pixel shader 2.0";>
{
    pass { AlphaBlendEnable = false; ZWriteEnable = true; VertexShader = CasterVS; PixelShader = CasterPS; }
}
