// The blur of the shadow textures: Tech1 for the projected detail texture, Tech2 for shadow
// maps. Both draw the full-target quad (clip-space corners with texture coordinates) and average
// five taps of the copy of the texture (DIFFUSE_MAP_0) USER_FLOAT_PARAM apart; under shadow maps
// the caller's colour mask keeps the split's channel.

texture blurSource : DIFFUSE_MAP_0;
float blurStep : USER_FLOAT_PARAM = 0.00015;
sampler2D blurSampler = sampler_state { Texture = blurSource; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };

vertex QuadVS {
    in vec4 in_POSITION0;
    in vec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;
    void QuadVS()
    {
        gl_Position = vec4(in_POSITION0.xyz, 1.0);
        TEXCOORD0 = in_TEXCOORD0;
    }
}

pixel BlurPS {
    in vec4 TEXCOORD0;
    out vec4 color;
    void BlurPS()
    {
        vec2 uv = TEXCOORD0.xy;
        color = (texture(blurSampler, uv) + texture(blurSampler, uv + vec2(blurStep, 0.0)) +
                 texture(blurSampler, uv - vec2(blurStep, 0.0)) + texture(blurSampler, uv + vec2(0.0, blurStep)) +
                 texture(blurSampler, uv - vec2(0.0, blurStep))) * 0.2;
    }
}

technique Tech1 <string VertexFormat = "VERTEX_XYZT1"; bool Default = true; string Description = "Blur of the projected shadow textures";>
{
    pass { AlphaBlendEnable = false; ZEnable = false; VertexShader = QuadVS; PixelShader = BlurPS; }
}

technique Tech2 <string VertexFormat = "VERTEX_XYZT1"; string Description = "Blur of the shadow maps";>
{
    pass { AlphaBlendEnable = false; ZEnable = false; VertexShader = QuadVS; PixelShader = BlurPS; }
}
